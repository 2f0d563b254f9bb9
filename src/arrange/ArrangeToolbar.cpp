/*
 * Builds the arrange toolbar and turns its clicks, scrolling and drags into new tilings. The
 * handlers exchange values with the arranger through the settings file: they store the sort kind,
 * start and toolbar place, then tileAgain calls the Tiling interface, whose implementation reads
 * the kind and place back. Storing must therefore come before tiling. A drag is collected in Drag
 * between press and release, and refit then settles size and direction. Turning the toolbar means
 * hiding one grip and showing the other.
 */
#include "arrange/ArrangeToolbar.h"

#include <algorithm>
#include <array>
#include <string>

#include "arrange/BarPictures.h"
#include "arrange/Tiling.h"
#include "platform/profile/Profile.h"
#include "platform/text/Numbers.h"

namespace zelpa {
namespace {

constexpr int kGripEdge = 4;  // the sizing zone at each end of the toolbar

}  // namespace

ArrangeToolbar::ArrangeToolbar(ui::Toolkit& toolkit, DeskCore& desk)
    : ui::Form(toolkit), desk_(desk) {
    // These bounds are provisional: the horizontalLayout call at the end of the constructor sets
    // the thickness and places the controls, keeping the width of 560.
    setBounds({0, 0, 560, 44});
    setColour(ui::colours::Grey);
    setAccessibleName(jp("整列ツールバー"));
    hide();
    barPanel.setBounds({0, 0, 501, 33});
    barPanel.setColour(ui::colours::Silver);
    barPanel.setBevelOuter(ui::BevelStyle::Raised);
    barPanel.setAccessibleName(jp("整列ツールバー"));
    horizontalGrip.setAccessibleName(jp("ツールバーのつまみ"));
    verticalGrip.setAccessibleName(jp("ツールバーのつまみ"));
    horizontalGrip.setBounds({1, 1, 114, 28});
    horizontalGrip.setPicture(barpictures::horizontalGrip());
    verticalGrip.setBounds({1, 1, 35, 105});
    verticalGrip.setPicture(barpictures::verticalGrip());
    verticalGrip.hide();
    foldArea.setBounds({2, 2, 27, 28});
    foldArea.setCursor(ui::Cursor::Arrow);
    foldArea.setHint(jp("ツールバーの形状が変化します"));
    foldArea.setShowHint(true);

    struct ButtonText {
        ui::SpeedButton* button;
        const char* hint;
        barpictures::Glyph glyph;
    };
    const std::array<ButtonText, 5> buttons{{
        {&ascendingButton, "付箋番号でソート（昇順）", barpictures::Glyph::Ascending},
        {&descendingButton, "付箋番号でソート（降順）", barpictures::Glyph::Descending},
        {&byColourButton, "付箋色でソート", barpictures::Glyph::Colour},
        {&keywordFirstButton, "ｷｰﾜｰﾄﾞを含む付箋を前に", barpictures::Glyph::Keyword},
        {&removeButton, "バーを消し、整列解除", barpictures::Glyph::Remove},
    }};
    for (const ButtonText& b : buttons) {
        b.button->setBounds({0, 0, 25, 25});
        b.button->setHint(jp(b.hint));
        b.button->setShowHint(true);
        b.button->setGlyph(barpictures::glyph(b.glyph));
        b.button->setGlyphCount(3);
        // The four sort buttons share one group, so pressing one releases the others. The remove
        // button is a plain command and stays outside it.
        if (b.button != &removeButton) b.button->setGroupIndex(1);
    }
    // This holds until windowShow presses the button of the stored sort kind.
    ascendingButton.setDown(true);

    startScroll.setBounds({0, 0, 163, 16});
    startScroll.setMin(1);
    startScroll.setPosition(1);
    startScroll.setAccessibleName(jp("先頭に並べる付箋"));
    firstNotePanel.setAccessibleName(jp("先頭の付箋番号"));
    countPanel.setAccessibleName(jp("貼り付け中の付箋数"));
    for (ui::CaptionPanel* p : {&firstNotePanel, &countPanel}) {
        p->setBounds({0, 0, 25, 19});
        p->setBevelOuter(ui::BevelStyle::Lowered);
        p->setFont(ui::pixelFont("Arial", 13));
        // A placeholder: each tiling writes the first note's number and the note count here.
        p->setCaption("100");
    }

    OnShow = [this] { windowShow(); };
    OnCloseQuery = [this](bool& canClose) { windowCloseQuery(canClose); };
    // Closing only hides the form, so the arranger's reference to it stays valid and a later
    // tiling can show it again.
    OnClose = [](ui::CloseAction& action) { action = ui::CloseAction::Hide; };
    foldArea.OnClick = [this] { foldAreaClick(); };
    startScroll.OnChange = [this] { startScrollChange(); };
    removeButton.OnClick = [this] { removeButtonClick(); };
    ascendingButton.OnClick = [this] { ascendingButtonClick(); };
    descendingButton.OnClick = [this] { descendingButtonClick(); };
    byColourButton.OnClick = [this] { byColourButtonClick(); };
    keywordFirstButton.OnClick = [this] { keywordFirstButtonClick(); };
    // The press point in toolbar coordinates: the grips report theirs shifted.
    struct Offset {
        ui::Control* control;
        int dx, dy;
    };
    for (const Offset o :
         {Offset{&barPanel, 0, 0}, Offset{&horizontalGrip, 2, 3}, Offset{&verticalGrip, 1, 2}}) {
        // The offset is captured by value because the handler outlives the loop. A press at (5,
        // 10) on the horizontal grip is recorded as (7, 13).
        o.control->OnMouseDown = [this, o](ui::MouseButton, ui::Shift, int x, int y) {
            barMouseDown(x + o.dx, y + o.dy);
        };
        // Moves are passed on unshifted: these coordinates only choose the cursor shape, while the
        // drag itself follows the screen cursor.
        o.control->OnMouseMove = [this](ui::Shift, int x, int y) { barMouseMove(x, y); };
        o.control->OnMouseUp = [this](ui::MouseButton, ui::Shift, int, int) { barMouseUp(); };
    }
    horizontalLayout(0, 0);
}

// Folding has no flag of its own; it is read from the thickness, which is the height of a
// horizontal toolbar and the width of a vertical one. Code that changes the thickness changes this
// answer too.
bool ArrangeToolbar::folded() const {
    return horizontal() ? height() == kFoldedThickness : width() == kFoldedThickness;
}

// ---- the layouts

void ArrangeToolbar::showButtons(bool v) {
    for (ui::SpeedButton* b : {&ascendingButton, &descendingButton, &byColourButton,
                               &keywordFirstButton, &removeButton}) {
        b->setVisible(v);
    }
}

// A folded toolbar's panel is a thin lined strip; the normal one is raised.
void ArrangeToolbar::setPanelBorder(bool single) {
    barPanel.setBevelOuter(single ? ui::BevelStyle::Lowered : ui::BevelStyle::Raised);
}

// Lays the controls out from left to right and moves the toolbar to x, y. A folded toolbar stays
// folded, and the width is kept.
void ArrangeToolbar::horizontalLayout(std::int16_t x, std::int16_t y) {
    // Read before the height is set, since the fold state is derived from it.
    const bool isFolded = height() == kFoldedThickness;
    setHeight(isFolded ? kFoldedThickness : kThickness);
    horizontalGrip.setHeight(isFolded ? 1 : 27);
    setPanelBorder(isFolded);
    showButtons(!isFolded);
    barPanel.setBounds({0, 0, width(), height()});
    verticalGrip.hide();
    horizontalGrip.setBounds({1, 1, horizontalGrip.width(), horizontalGrip.height()});
    horizontalGrip.show();
    foldArea.setBounds({2, 1, foldArea.width(), foldArea.height()});
    // The sort buttons are 25 wide but stand 24 apart (116, 140, 164, 188), so neighbours share a
    // one-pixel edge. The remove button is set off by a gap.
    ascendingButton.setBounds({116, 3, 25, 25});
    descendingButton.setBounds({140, 3, 25, 25});
    byColourButton.setBounds({164, 3, 25, 25});
    keywordFirstButton.setBounds({188, 3, 25, 25});
    removeButton.setBounds({220, 3, 25, 25});
    startScroll.setKind(ui::ScrollBarKind::Horizontal);
    startScroll.setBounds({255, 10, startScroll.width(), startScroll.height()});
    firstNotePanel.setBounds({422, 8, firstNotePanel.width(), firstNotePanel.height()});
    countPanel.setBounds({451, 8, countPanel.width(), countPanel.height()});
    setBounds({x, y, width(), height()});
}

// The upright counterpart of horizontalLayout, with the width as the thickness. A toolbar that was
// lying flat is far too short for the buttons, so its height grows to that of the screen.
void ArrangeToolbar::verticalLayout(std::int16_t x, std::int16_t y) {
    const bool isFolded = width() == kFoldedThickness;
    setWidth(isFolded ? kFoldedThickness : kThickness);
    verticalGrip.setWidth(isFolded ? 1 : 27);
    setPanelBorder(isFolded);
    showButtons(!isFolded);
    // 239, not 241: a toolbar of 239 or 240 keeps its height.
    if (height() < 239) setHeight(toolkit().system().screenSize().height);
    barPanel.setBounds({0, 0, width(), height()});
    horizontalGrip.hide();
    verticalGrip.setBounds({1, 1, verticalGrip.width(), verticalGrip.height()});
    verticalGrip.show();
    foldArea.setBounds({1, 2, foldArea.width(), foldArea.height()});
    ascendingButton.setBounds({3, 108, 25, 25});
    descendingButton.setBounds({3, 132, 25, 25});
    byColourButton.setBounds({3, 156, 25, 25});
    keywordFirstButton.setBounds({3, 180, 25, 25});
    removeButton.setBounds({3, 210, 25, 25});
    startScroll.setKind(ui::ScrollBarKind::Vertical);
    startScroll.setBounds({11, 242, startScroll.width(), 161});
    firstNotePanel.setBounds({4, 406, firstNotePanel.width(), firstNotePanel.height()});
    countPanel.setBounds({4, 426, countPanel.width(), countPanel.height()});
    setBounds({x, y, width(), height()});
}

// Switches between the thin strip and the full toolbar without tiling the notes again. Folding
// moves the toolbar 25 pixels towards the notes and unfolding moves it back: top 40 becomes 65,
// then 40 again.
void ArrangeToolbar::foldAreaClick() {
    if (horizontal()) {
        // Decided before the bounds change, as the test would give the opposite answer afterwards.
        // The grip, panel and buttons below all follow this one value.
        const bool fold = height() == kThickness;
        // Unfolding never takes it past the screen's top: a toolbar tiled again while
        // folded may lie at 0 already, and its buttons would be out of reach.
        setBounds({left(), std::max(0, top() + (fold ? 25 : -25)), width(),
                   fold ? kFoldedThickness : kThickness});
        horizontalGrip.setHeight(fold ? 1 : 27);
        barPanel.setBounds({0, 0, width(), height()});
        setPanelBorder(fold);
        showButtons(!fold);
    } else if (vertical()) {
        // The same for an upright toolbar, where the width shrinks and the left edge moves.
        const bool fold = width() == kThickness;
        setBounds({std::max(0, left() + (fold ? 25 : -25)), top(),
                   fold ? kFoldedThickness : kThickness, height()});
        verticalGrip.setWidth(fold ? 1 : 27);
        barPanel.setBounds({0, 0, width(), height()});
        setPanelBorder(fold);
        showButtons(!fold);
    }
}

// Maps the number stored under "Sort" to its button. An unknown number gives null, and
// pressSortButton then leaves the buttons as they are.
ui::SpeedButton* ArrangeToolbar::sortButton(int kind) {
    switch (kind) {
        case 0:
            return &ascendingButton;
        case 1:
            return &descendingButton;
        case 2:
            return &byColourButton;
        case 3:
            return &keywordFirstButton;
        default:
            return nullptr;
    }
}

// ---- settings

void ArrangeToolbar::buildIniPath() {
    // The handlers call this before their first readInt or writeInt, which use IniPath as it
    // stands. A separator is added only if the directory does not end in one.
    IniPath = toolkit().system().settingsDirectory();
    if (IniPath.empty() || IniPath.back() != '/') IniPath += '/';
    IniPath += kSettingsFileName;
}

std::int16_t ArrangeToolbar::readInt(const char* key, std::int16_t def) const {
    return profile::readProfileInt(IniPath, kSettingsSection, key, def);
}

// Each value goes to the file at once, so a tiling started right afterwards reads the new one.
void ArrangeToolbar::writeInt(const char* key, int value) {
    profile::writeProfileString(IniPath, kSettingsSection, key, std::to_string(value));
}

// NotesOnScreen must be refreshed first, because the maximum is worked out from it.
void ArrangeToolbar::setScrollRange(int cardsPerLine) {
    startScroll.setMin(1);
    startScroll.setMax(arrange::scrollMaximum(NotesOnScreen, cardsPerLine, 1));
}

void ArrangeToolbar::pressSortButton() {
    if (ui::SpeedButton* b = sortButton(SortKind)) b->setDown(true);
}

// ---- showing, scrolling, sorting, closing

void ArrangeToolbar::windowShow() {
    buildIniPath();
    // When a tiling shows the toolbar, the file still holds the count of the tiling before;
    // Arranger::tile sets the maximum again once it has finished.
    const std::int16_t cardsPerLine = readInt("Card Per Line", 100);
    NotesOnScreen = desk_.deskState().NotesOnScreen;
    setScrollRange(cardsPerLine);
    startScroll.setSmallChange(1);
    startScroll.setLargeChange(1);
    SortKind = readInt("Sort", 0);
    pressSortButton();
}

// RowHeight and ColumnWidth must have been read from the settings first. The notes are made equal
// with the same step that then spaces the lines. Without an arranger nothing happens.
void ArrangeToolbar::tileAgain(std::int16_t start) {
    if (!Tiling) return;
    const DeskState d = desk_.deskState();
    if (horizontal()) {
        const auto height = numbers::clamp16(arrange::tilingStep(
            RowHeight, arrange::Direction::Rows, desk_.NoteTable, d.CurrentNote));
        Tiling->EqualizeHeights(height);
        Tiling->TileInRows(height, start);
    } else {
        const auto width = numbers::clamp16(arrange::tilingStep(
            ColumnWidth, arrange::Direction::Columns, desk_.NoteTable, d.CurrentNote));
        Tiling->EqualizeWidths(width);
        Tiling->TileInColumns(width, start);
    }
}

// Also used by sortButtonClick to start a tiling, so it reads everything it needs from the
// settings and the desk instead of relying on earlier values.
void ArrangeToolbar::startScrollChange() {
    buildIniPath();
    RowHeight = readInt("Sort Height", 0);
    ColumnWidth = readInt("Sort Width", 0);
    SortKind = readInt("Sort", 0);
    const std::int16_t cardsPerLine = readInt("Card Per Line", 100);
    NotesOnScreen = desk_.deskState().NotesOnScreen;
    setScrollRange(cardsPerLine);
    StartPosition = numbers::clamp16(startScroll.position());
    writeInt("Sort Start", StartPosition);
    // The arranger takes the toolbar's place from the file. Without these two writes, a toolbar
    // that had been moved would jump back to its old place.
    writeInt("ToolBar X", left());
    writeInt("ToolBar Y", top());
    tileAgain(StartPosition);
    // Pressed after the tiling because PRE may have pressed the ascending button meanwhile.
    pressSortButton();
}

void ArrangeToolbar::sortButtonClick(int kind) {
    // The dialog has to finish before the tiling, during which PRE reads the keyword from the
    // settings.
    if (kind == 3 && keywordDialog) keywordDialog->showModal();
    buildIniPath();
    SortKind = static_cast<std::int16_t>(kind);
    // startScrollChange reads the kind back from the file, so it must be stored by now.
    writeInt("Sort", SortKind);
    startScroll.setPosition(startScroll.min());
    // Called directly so that a new order is tiled even if the scroll bar already stood at its
    // start.
    startScrollChange();
}

// Both grips are hidden here; whichever layout the next tiling calls shows the right one again.
void ArrangeToolbar::removeButtonClick() {
    horizontalGrip.hide();
    verticalGrip.hide();
    close();
}

// The toolbar never refuses to close, and it is already out of sight when the query returns.
void ArrangeToolbar::windowCloseQuery(bool& canClose) {
    hide();
    canClose = true;
}

// ---- dragging and the re-fit

void ArrangeToolbar::barMouseDown(int x, int y) {
    // A second mouse button pressed during a drag must not replace the first press point.
    if (Drag.active == 1) return;
    Drag.pressX = numbers::clamp16(x);
    Drag.pressY = numbers::clamp16(y);
    Drag.left = numbers::clamp16(left());
    Drag.top = numbers::clamp16(top());
    Drag.width = numbers::clamp16(width());
    Drag.height = numbers::clamp16(height());
    // The size at the press is kept apart from the running size: barMouseMove needs it to know
    // which zone was pressed, even after the toolbar has changed length.
    Drag.pressWidth = Drag.width;
    Drag.pressHeight = Drag.height;
    Drag.active = 1;
}

void ArrangeToolbar::barMouseMove(int x, int y) {
    ui::Cursor shape = ui::Cursor::Arrow;
    // With a width of 500, x up to 4 and x from 496 on count as the ends.
    if (horizontal() && (x >= width() - kGripEdge || x <= kGripEdge)) shape = ui::Cursor::SizeWE;
    if (vertical() && (y >= height() - kGripEdge || y <= kGripEdge)) shape = ui::Cursor::SizeNS;
    barPanel.setCursor(shape);
    if (Drag.active != 1) return;
    const ui::Point c = toolkit().cursorPos();
    const int px = Drag.pressX, py = Drag.pressY;
    const int pw = Drag.pressWidth, ph = Drag.pressHeight;
    const bool h = horizontal(), v = vertical();
    // A press between the ends moves the whole toolbar, keeping the pressed point under the
    // cursor.
    if ((h && px > kGripEdge && px < pw - kGripEdge) ||
        (v && py > kGripEdge && py < ph - kGripEdge)) {
        Drag.left = numbers::clamp16(c.x - px);
        Drag.top = numbers::clamp16(c.y - py);
    }
    if (h && px >= pw - kGripEdge) Drag.width = numbers::clamp16(c.x - Drag.left);
    if (h && px <= kGripEdge) {
        // The width must be worked out before left is replaced, so that the right end stays put:
        // left 100 and width 500 with the cursor at 80 give width 520 and left 80, with the right
        // end still at 600.
        Drag.width = numbers::clamp16(Drag.width + Drag.left - c.x);
        Drag.left = numbers::clamp16(c.x);
    }
    if (v && py <= kGripEdge) {
        // As above, the height comes first, which keeps the bottom end in place.
        Drag.height = numbers::clamp16(Drag.height + Drag.top - c.y);
        Drag.top = numbers::clamp16(c.y);
    }
    if (v && py >= ph - kGripEdge) Drag.height = numbers::clamp16(c.y - Drag.top);
    // An end dragged past the other leaves a size below 1: the window keeps one pixel
    // until the re-fit.
    setBounds({Drag.left, Drag.top, std::max<int>(Drag.width, 1), std::max<int>(Drag.height, 1)});
}

void ArrangeToolbar::barMouseUp() {
    Drag.active = 0;
    // A press without any movement ends here too, so it also fits the toolbar and tiles the notes
    // again.
    refit();
}

// Brings the toolbar back onto the screen, turns it if it was dropped against an edge across its
// direction, rounds its length, and tiles the notes from the start of the scroll range.
void ArrangeToolbar::refit() {
    const ScreenSize screen = toolkit().system().screenSize();
    const int W = screen.width, H = screen.height;
    if (left() < 0) {
        // A horizontal toolbar turns upright only if the cursor itself reached the left edge;
        // otherwise it is just pushed back to 0.
        if (horizontal() && toolkit().cursorPos().x == 0) {
            horizontalGrip.hide();
            verticalGrip.show();
        }
        setLeft(0);
    }
    if (left() + width() > W) {
        // An upright toolbar at the right leaves space for one column beyond it: with a screen of
        // 1920, a width of 30 and a column of 200, left becomes 1690.
        if (vertical()) setLeft(W - width() - ColumnWidth);
        if (horizontal() && toolkit().cursorPos().x >= W - kGripEdge) {
            horizontalGrip.hide();
            verticalGrip.show();
            setLeft(W - width());
        }
    }
    if (top() < 0) {
        if (vertical() && toolkit().cursorPos().y == 0) {
            verticalGrip.hide();
            horizontalGrip.show();
        }
        setTop(0);
    }
    if (top() + height() > H) {
        // Likewise, a horizontal toolbar at the bottom leaves space for one row below it.
        if (horizontal()) setTop(H - height() - RowHeight);
        if (vertical() && toolkit().cursorPos().y >= H - kGripEdge) {
            verticalGrip.hide();
            horizontalGrip.show();
            setTop(H - height());
        }
    }
    barPanel.setBounds({0, 0, barPanel.width(), barPanel.height()});
    if (horizontal()) {
        // A size below 0 (an end dragged past the other) counts as the smallest.
        const int w = Drag.width;
        // Lengths round up to a layout step: 255 ends where the scroll bar begins, and 484 covers
        // the last panel, which ends at 476. So 300 becomes 484, while 600 stays.
        setWidth(w <= 255 ? 255 : w <= 484 ? 484 : w);
    } else {
        const int h = Drag.height;
        // The upright steps work alike: 241 ends just before the scroll bar at 242, and 450 covers
        // the last panel, which ends at 445. A toolbar that has just been turned brings its old
        // thickness as height and so gets 241.
        setHeight(h <= 241 ? 241 : h <= 450 ? 450 : h);
    }
    // Drag follows the rounded size, not the one the cursor left behind.
    Drag.width = numbers::clamp16(width());
    Drag.height = numbers::clamp16(height());
    barPanel.setBounds({0, 0, width(), height()});

    buildIniPath();
    RowHeight = readInt("Sort Height", 0);
    ColumnWidth = readInt("Sort Width", 0);
    const std::int16_t cardsPerLine = readInt("Card Per Line", 100);
    NotesOnScreen = desk_.deskState().NotesOnScreen;
    startScroll.setMax(arrange::scrollMaximum(NotesOnScreen, cardsPerLine, startScroll.min()));
    // Stored before tileAgain, as the arranger lays the toolbar out from these values.
    writeInt("ToolBar X", left());
    writeInt("ToolBar Y", top());
    tileAgain(numbers::clamp16(startScroll.min()));
    startScroll.setPosition(startScroll.min());
}

}  // namespace zelpa

/*
 * Builds the arrange toolbar, keeps its settings in the ini file and has the notes tiled again
 * after a scroll, a sort or a drag. The visible grip is the orientation: layouts, folding,
 * dragging and the re-fit all go by it. A sort click stores its kind and goes on through the
 * scroll handler, which reads the settings back and calls tileAgain. A drag runs from barMouseDown
 * through barMouseMove to barMouseUp, whose Res call snaps the size and tiles. IniPath must be
 * built before a setting is read or written.
 */
#include "arrange/Bar.h"

#include <algorithm>
#include <array>
#include <string>

#include "arrange/BarPictures.h"
#include "arrange/Tiling.h"
#include "platform/profile/Profile.h"

namespace zelpa {
namespace {

constexpr int kGripEdge = 4;  // the sizing zone at each end of the toolbar

}  // namespace

// The control sizes set here outlast the constructor: the closing horizontalLayout call places the
// grip, scroll bar and number panels but keeps their widths. It also turns the starting height of
// 44 into the normal 31, since only a height of exactly 6 counts as folded.
TForm8::TForm8(ui::Toolkit& toolkit, DeskCore& desk) : ui::Form(toolkit), desk_(desk) {
    setBounds({0, 0, 560, 44});
    setColour(ui::colours::Grey);
    setAccessibleName(jp("整列ツールバー"));
    hide();
    Panel1.setBounds({0, 0, 501, 33});
    Panel1.setColour(ui::colours::Silver);
    Panel1.setBevelOuter(ui::BevelStyle::Raised);
    Panel1.setAccessibleName(jp("整列ツールバー"));
    Image1.setAccessibleName(jp("ツールバーのつまみ"));
    Image2.setAccessibleName(jp("ツールバーのつまみ"));
    Image1.setBounds({1, 1, 114, 28});
    Image1.setPicture(barpictures::horizontalGrip());
    Image2.setBounds({1, 1, 35, 105});
    Image2.setPicture(barpictures::verticalGrip());
    Image2.hide();
    Image3.setBounds({2, 2, 27, 28});
    Image3.setCursor(ui::Cursor::Arrow);
    Image3.setHint(jp("ツールバーの形状が変化します"));
    Image3.setShowHint(true);

    struct ButtonText {
        ui::SpeedButton* button;
        const char* hint;
        barpictures::Glyph glyph;
    };
    const std::array<ButtonText, 5> buttons{{
        {&SpeedButton2, "付箋番号でソート（昇順）", barpictures::Glyph::Ascending},
        {&SpeedButton3, "付箋番号でソート（降順）", barpictures::Glyph::Descending},
        {&SpeedButton4, "付箋色でソート", barpictures::Glyph::Colour},
        {&SpeedButton5, "ｷｰﾜｰﾄﾞを含む付箋を前に", barpictures::Glyph::Keyword},
        {&SpeedButton1, "バーを消し、整列解除", barpictures::Glyph::Remove},
    }};
    for (const ButtonText& b : buttons) {
        b.button->setBounds({0, 0, 25, 25});
        b.button->setHint(jp(b.hint));
        b.button->setShowHint(true);
        b.button->setGlyph(barpictures::glyph(b.glyph));
        b.button->setGlyphCount(3);
        // The four sort buttons share a group, so pressing one releases the others. The remove
        // button stays outside it, so a click there leaves the chosen sort pressed.
        if (b.button != &SpeedButton1) b.button->setGroupIndex(1);
    }
    SpeedButton2.setDown(true);

    ScrollBar1.setBounds({0, 0, 163, 16});
    ScrollBar1.setMin(1);
    ScrollBar1.setPosition(1);
    ScrollBar1.setAccessibleName(jp("先頭に並べる付箋"));
    Panel2.setAccessibleName(jp("先頭の付箋番号"));
    Panel3.setAccessibleName(jp("貼り付け中の付箋数"));
    for (ui::CaptionPanel* p : {&Panel2, &Panel3}) {
        p->setBounds({0, 0, 25, 19});
        p->setBevelOuter(ui::BevelStyle::Lowered);
        p->setFont(ui::pixelFont("Arial", 13));
        p->setCaption("100");
    }

    OnShow = [this] { FormShow(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    OnClose = [](ui::CloseAction& action) { action = ui::CloseAction::Hide; };
    Image3.OnClick = [this] { Image3Click(); };
    ScrollBar1.OnChange = [this] { ScrollBar1Change(); };
    SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
    SpeedButton2.OnClick = [this] { SpeedButton2Click(); };
    SpeedButton3.OnClick = [this] { SpeedButton3Click(); };
    SpeedButton4.OnClick = [this] { SpeedButton4Click(); };
    SpeedButton5.OnClick = [this] { SpeedButton5Click(); };
    // The press point in toolbar coordinates: the grips report theirs shifted.
    struct Offset {
        ui::Control* control;
        int dx, dy;
    };
    for (const Offset o : {Offset{&Panel1, 0, 0}, Offset{&Image1, 2, 3}, Offset{&Image2, 1, 2}}) {
        // The offset is captured by copy because the loop variable is gone by the time a press
        // arrives. A press at (10, 5) on Image1 is recorded as (12, 8).
        o.control->OnMouseDown = [this, o](ui::MouseButton, ui::Shift, int x, int y) {
            barMouseDown(x + o.dx, y + o.dy);
        };
        o.control->OnMouseMove = [this](ui::Shift, int x, int y) { barMouseMove(x, y); };
        o.control->OnMouseUp = [this](ui::MouseButton, ui::Shift, int, int) { barMouseUp(); };
    }
    horizontalLayout(0, 0);
}

bool TForm8::folded() const {
    return horizontal() ? height() == kFoldedThickness : width() == kFoldedThickness;
}

// ---- the layouts

void TForm8::showButtons(bool v) {
    for (ui::SpeedButton* b :
         {&SpeedButton2, &SpeedButton3, &SpeedButton4, &SpeedButton5, &SpeedButton1}) {
        b->setVisible(v);
    }
}

// A folded toolbar's panel is a thin lined strip; the normal one is raised.
void TForm8::setPanelBorder(bool single) {
    Panel1.setBevelOuter(single ? ui::BevelStyle::Lowered : ui::BevelStyle::Raised);
}

// The folded state is read from the height before anything is resized, so a folded bar that is
// tiled again stays folded. Image1's height is set early because the later setBounds call passes
// it on. The bar's width is left as it was.
void TForm8::horizontalLayout(std::int16_t x, std::int16_t y) {
    const bool isFolded = height() == kFoldedThickness;
    setHeight(isFolded ? kFoldedThickness : kThickness);
    Image1.setHeight(isFolded ? 1 : 27);
    setPanelBorder(isFolded);
    showButtons(!isFolded);
    Panel1.setBounds({0, 0, width(), height()});
    Image2.hide();
    Image1.setBounds({1, 1, Image1.width(), Image1.height()});
    Image1.show();
    Image3.setBounds({2, 1, Image3.width(), Image3.height()});
    SpeedButton2.setBounds({116, 3, 25, 25});
    SpeedButton3.setBounds({140, 3, 25, 25});
    SpeedButton4.setBounds({164, 3, 25, 25});
    SpeedButton5.setBounds({188, 3, 25, 25});
    SpeedButton1.setBounds({220, 3, 25, 25});
    ScrollBar1.setKind(ui::ScrollBarKind::Horizontal);
    ScrollBar1.setBounds({255, 10, ScrollBar1.width(), ScrollBar1.height()});
    Panel2.setBounds({422, 8, Panel2.width(), Panel2.height()});
    Panel3.setBounds({451, 8, Panel3.width(), Panel3.height()});
    setBounds({x, y, width(), height()});
}

// Here the width is the thickness. Unlike horizontalLayout, this may also change the length: a bar
// of height 31 turned without a re-fit becomes as tall as the screen, while one that Res has
// already set to 241 keeps that height.
void TForm8::verticalLayout(std::int16_t x, std::int16_t y) {
    const bool isFolded = width() == kFoldedThickness;
    setWidth(isFolded ? kFoldedThickness : kThickness);
    Image2.setWidth(isFolded ? 1 : 27);
    setPanelBorder(isFolded);
    showButtons(!isFolded);
    // 239, not 241: a toolbar of 239 or 240 keeps its height.
    if (height() < 239) setHeight(toolkit().system().screenSize().height);
    Panel1.setBounds({0, 0, width(), height()});
    Image1.hide();
    Image2.setBounds({1, 1, Image2.width(), Image2.height()});
    Image2.show();
    Image3.setBounds({1, 2, Image3.width(), Image3.height()});
    SpeedButton2.setBounds({3, 108, 25, 25});
    SpeedButton3.setBounds({3, 132, 25, 25});
    SpeedButton4.setBounds({3, 156, 25, 25});
    SpeedButton5.setBounds({3, 180, 25, 25});
    SpeedButton1.setBounds({3, 210, 25, 25});
    ScrollBar1.setKind(ui::ScrollBarKind::Vertical);
    ScrollBar1.setBounds({11, 242, ScrollBar1.width(), 161});
    Panel2.setBounds({4, 406, Panel2.width(), Panel2.height()});
    Panel3.setBounds({4, 426, Panel3.width(), Panel3.height()});
    setBounds({x, y, width(), height()});
}

// The top or left moves by 25, the difference between 31 and 6, so the side next to the notes
// stays put. A horizontal bar at top 100 ends at 131; folded, it lies at 125 with height 6 and
// still ends at 131. A thickness other than 31 is taken as folded and opens to 31.
void TForm8::Image3Click() {
    if (horizontal()) {
        const bool fold = height() == kThickness;
        // Unfolding never takes it past the screen's top: a toolbar tiled again while
        // folded may lie at 0 already, and its buttons would be out of reach.
        setBounds({left(), std::max(0, top() + (fold ? 25 : -25)), width(),
                   fold ? kFoldedThickness : kThickness});
        Image1.setHeight(fold ? 1 : 27);
        Panel1.setBounds({0, 0, width(), height()});
        setPanelBorder(fold);
        showButtons(!fold);
    } else if (vertical()) {
        const bool fold = width() == kThickness;
        setBounds({std::max(0, left() + (fold ? 25 : -25)), top(),
                   fold ? kFoldedThickness : kThickness, height()});
        Image2.setWidth(fold ? 1 : 27);
        Panel1.setBounds({0, 0, width(), height()});
        setPanelBorder(fold);
        showButtons(!fold);
    }
}

ui::SpeedButton* TForm8::sortButton(int kind) {
    switch (kind) {
        case 0:
            return &SpeedButton2;
        case 1:
            return &SpeedButton3;
        case 2:
            return &SpeedButton4;
        case 3:
            return &SpeedButton5;
        default:
            return nullptr;
    }
}

// ---- settings

void TForm8::buildIniPath() {
    IniPath = toolkit().system().settingsDirectory();
    // Emptiness is tested first because back() may not be called on an empty string.
    if (IniPath.empty() || IniPath.back() != '/') IniPath += '/';
    IniPath += kSettingsFileName;
}

std::int16_t TForm8::readInt(const char* key, std::int16_t def) const {
    return profile::readProfileInt(IniPath, kSettingsSection, key, def);
}

void TForm8::writeInt(const char* key, int value) {
    profile::writeProfileString(IniPath, kSettingsSection, key, std::to_string(value));
}

void TForm8::setScrollRange(int cardsPerLine) {
    ScrollBar1.setMin(1);
    ScrollBar1.setMax(arrange::scrollMaximum(NotesOnScreen, cardsPerLine, 1));
}

void TForm8::pressSortButton() {
    // SortKind comes from the settings and may lie outside 0 to 3; sortButton then gives nullptr
    // and the buttons stay as they are.
    if (ui::SpeedButton* b = sortButton(SortKind)) b->setDown(true);
}

// ---- showing, scrolling, sorting, closing

void TForm8::FormShow() {
    buildIniPath();
    const std::int16_t cardsPerLine = readInt("Card Per Line", 100);
    NotesOnScreen = desk_.GET_DESK().NotesOnScreen;
    setScrollRange(cardsPerLine);
    ScrollBar1.setSmallChange(1);
    ScrollBar1.setLargeChange(1);
    SortKind = readInt("Sort", 0);
    pressSortButton();
}

void TForm8::tileAgain(std::int16_t start) {
    // Without a TileCommands object nothing is tiled. Otherwise one step, worked out from the
    // RowHeight or ColumnWidth the caller has already read, serves both calls: the notes are made
    // equal in size before they are set out with that same step.
    if (!Tiling) return;
    const DeskState d = desk_.GET_DESK();
    if (horizontal()) {
        const auto height = arrange::clamp16(
            arrange::tilingStep(RowHeight, arrange::Direction::Rows, desk_.NoteTable, d.CurrentNote));
        Tiling->EqualizeHeights(height);
        Tiling->TileInRows(height, start);
    } else {
        const auto width = arrange::clamp16(arrange::tilingStep(
            ColumnWidth, arrange::Direction::Columns, desk_.NoteTable, d.CurrentNote));
        Tiling->EqualizeWidths(width);
        Tiling->TileInColumns(width, start);
    }
}

// The settings are read afresh on each scroll, so a row height, column width or card count changed
// elsewhere takes effect with the next one. The new start and the toolbar's place are stored
// before the tiling runs.
void TForm8::ScrollBar1Change() {
    buildIniPath();
    RowHeight = readInt("Sort Height", 0);
    ColumnWidth = readInt("Sort Width", 0);
    SortKind = readInt("Sort", 0);
    const std::int16_t cardsPerLine = readInt("Card Per Line", 100);
    NotesOnScreen = desk_.GET_DESK().NotesOnScreen;
    setScrollRange(cardsPerLine);
    StartPosition = arrange::clamp16(ScrollBar1.position());
    writeInt("Sort Start", StartPosition);
    writeInt("ToolBar X", left());
    writeInt("ToolBar Y", top());
    tileAgain(StartPosition);
    pressSortButton();
}

void TForm8::sortButtonClick(int kind) {
    // The dialog is modal, so an accepted keyword is stored before the tiling starts. Its result
    // isn't looked at: the sort goes ahead after Cancel too.
    if (kind == 3 && KeywordDialog) KeywordDialog->showModal();
    buildIniPath();
    SortKind = static_cast<std::int16_t>(kind);
    // This must be written before ScrollBar1Change runs, because that reads SortKind back from the
    // same key and would otherwise return to the old kind.
    writeInt("Sort", SortKind);
    ScrollBar1.setPosition(ScrollBar1.min());
    ScrollBar1Change();
}

void TForm8::SpeedButton1Click() {
    Image1.hide();
    Image2.hide();
    close();
}

void TForm8::FormCloseQuery(bool& canClose) {
    hide();
    canClose = true;
}

// ---- dragging and the re-fit

void TForm8::barMouseDown(int x, int y) {
    // A second button pressed during a drag must not move its starting point.
    if (Drag.active == 1) return;
    Drag.pressX = arrange::clamp16(x);
    Drag.pressY = arrange::clamp16(y);
    Drag.left = arrange::clamp16(left());
    Drag.top = arrange::clamp16(top());
    Drag.width = arrange::clamp16(width());
    Drag.height = arrange::clamp16(height());
    // Drag.width and Drag.height change while the pointer moves, but the end that was grabbed is
    // judged by the size at the press, so that size is kept apart.
    Drag.pressWidth = Drag.width;
    Drag.pressHeight = Drag.height;
    Drag.active = 1;
}

// The drag follows the pointer's screen position, since x and y are relative to a window that is
// itself moving. The press point picks the action: on a horizontal bar 484 wide, a press at x from
// 5 to 479 moves it, 4 or less resizes the left end and 480 or more the right end. A vertical bar
// uses y likewise.
void TForm8::barMouseMove(int x, int y) {
    ui::Cursor shape = ui::Cursor::Arrow;
    if (horizontal() && (x >= width() - kGripEdge || x <= kGripEdge)) shape = ui::Cursor::SizeWE;
    if (vertical() && (y >= height() - kGripEdge || y <= kGripEdge)) shape = ui::Cursor::SizeNS;
    Panel1.setCursor(shape);
    if (Drag.active != 1) return;
    const ui::Point c = toolkit().cursorPos();
    const int px = Drag.pressX, py = Drag.pressY;
    const int pw = Drag.pressWidth, ph = Drag.pressHeight;
    const bool h = horizontal(), v = vertical();
    if ((h && px > kGripEdge && px < pw - kGripEdge) ||
        (v && py > kGripEdge && py < ph - kGripEdge)) {
        Drag.left = arrange::clamp16(c.x - px);
        Drag.top = arrange::clamp16(c.y - py);
    }
    if (h && px >= pw - kGripEdge) Drag.width = arrange::clamp16(c.x - Drag.left);
    if (h && px <= kGripEdge) {
        // The width has to be taken while Drag.left still holds the old value, which keeps the
        // right end fixed. With left 100, width 484 and the pointer at 80, the width becomes 504
        // and left 80, so the right end stays at 584.
        Drag.width = arrange::clamp16(Drag.width + Drag.left - c.x);
        Drag.left = arrange::clamp16(c.x);
    }
    if (v && py <= kGripEdge) {
        Drag.height = arrange::clamp16(Drag.height + Drag.top - c.y);
        Drag.top = arrange::clamp16(c.y);
    }
    if (v && py >= ph - kGripEdge) Drag.height = arrange::clamp16(c.y - Drag.top);
    // An end dragged past the other leaves a size below 1: the window keeps one pixel
    // until the re-fit.
    setBounds({Drag.left, Drag.top, std::max<int>(Drag.width, 1), std::max<int>(Drag.height, 1)});
}

void TForm8::barMouseUp() {
    Drag.active = 0;
    Res();
}

// A horizontal bar can turn at the left or right edge of the screen, a vertical one at the top or
// bottom. Turning only swaps the grips; the length is then chosen for the new orientation, and the
// tiling runs the matching layout.
void TForm8::Res() {
    const ScreenSize screen = toolkit().system().screenSize();
    const int W = screen.width, H = screen.height;
    if (left() < 0) {
        if (horizontal() && toolkit().cursorPos().x == 0) {
            Image1.hide();
            Image2.show();
        }
        setLeft(0);
    }
    if (left() + width() > W) {
        // This leaves room for a column of notes to the right: on a screen 1920 wide with a column
        // width of 200, a bar 31 wide goes to 1689.
        if (vertical()) setLeft(W - width() - ColumnWidth);
        if (horizontal() && toolkit().cursorPos().x >= W - kGripEdge) {
            Image1.hide();
            Image2.show();
            setLeft(W - width());
        }
    }
    if (top() < 0) {
        if (vertical() && toolkit().cursorPos().y == 0) {
            Image2.hide();
            Image1.show();
        }
        setTop(0);
    }
    if (top() + height() > H) {
        if (horizontal()) setTop(H - height() - RowHeight);
        if (vertical() && toolkit().cursorPos().y >= H - kGripEdge) {
            Image2.hide();
            Image1.show();
            setTop(H - height());
        }
    }
    Panel1.setBounds({0, 0, Panel1.width(), Panel1.height()});
    if (horizontal()) {
        // A size below 0 (an end dragged past the other) counts as the smallest.
        const int w = Drag.width;
        // The smallest width holds the buttons, which end at 245, and stops where the scroll bar
        // starts. 484 also takes in the number panels, which end at 476. So 300 becomes 484, while
        // 600 stays.
        setWidth(w <= 255 ? 255 : w <= 484 ? 484 : w);
    } else {
        const int h = Drag.height;
        // Down the bar the buttons end at 235 and the count panel at 445. A bar just turned from
        // horizontal brings a height of 31 and so gets 241.
        setHeight(h <= 241 ? 241 : h <= 450 ? 450 : h);
    }
    Drag.width = arrange::clamp16(width());
    Drag.height = arrange::clamp16(height());
    Panel1.setBounds({0, 0, width(), height()});

    buildIniPath();
    RowHeight = readInt("Sort Height", 0);
    ColumnWidth = readInt("Sort Width", 0);
    const std::int16_t cardsPerLine = readInt("Card Per Line", 100);
    NotesOnScreen = desk_.GET_DESK().NotesOnScreen;
    ScrollBar1.setMax(arrange::scrollMaximum(NotesOnScreen, cardsPerLine, ScrollBar1.min()));
    writeInt("ToolBar X", left());
    writeInt("ToolBar Y", top());
    // A drag starts the tiling over from the lowest position, wherever the scroll bar stood, and
    // the bar is then set to match.
    tileAgain(arrange::clamp16(ScrollBar1.min()));
    ScrollBar1.setPosition(ScrollBar1.min());
}

}  // namespace zelpa

/*
 * Puts the pasted notes in rows or columns beside the arrange toolbar. A tiling reads the
 * toolbar's stored place, lays the toolbar out, lets PRE fill SortOrder, and hands both to
 * arrange::tile, which moves the windows through the PlacedNotes adapter. The toolbar is then
 * sized to the result and the values go back to the settings file, where noteClosed and the
 * toolbar find them for the next tiling. The toolbar reaches the arranger through its Tiling
 * pointer, set by the constructor and cleared by the destructor.
 */
#include "arrange/Arrange.h"

#include <string>

#include "platform/Error.h"
#include "platform/profile/Profile.h"
#include "platform/text/Numbers.h"

namespace zelpa {
namespace arrange {

void giveCommonSize(NoteRows& rows, const NoteWindows& windows, const notesizes::CommonSize& size) {
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteRow& row = rows[static_cast<std::size_t>(n)];
        NoteWindow* note = windows[static_cast<std::size_t>(n)];
        // The table and the window array run in parallel by note number. A row can be marked
        // pasted while its window pointer is null, so both are tested before the window is used.
        if (row.NotePasted != 1 || !note) continue;
        // NoteTemplate is cleared only where the window reports a template label number above 0;
        // other rows keep their value.
        if (note->templateLabelNumber() > 0) row.NoteTemplate = 0;
        note->takeCommonSize(size);
    }
}

}  // namespace arrange

namespace {

// The note windows as the tiling sees them: moving one gives it the focus and the
// check marks of the arrangement that placed it.
class PlacedNotes : public arrange::TileWindows {
public:
    PlacedNotes(const NoteWindows& windows, arrange::Direction direction)
        : windows_(windows), direction_(direction) {}

    // A missing or hidden window yields no rectangle, so the tiling can tell it from a note that
    // has a place.
    std::optional<ui::Rect> shownBounds(int n) override {
        const NoteWindow* note = windows_[static_cast<std::size_t>(n)];
        if (!note || !note->visible()) return std::nullopt;
        return note->bounds();
    }

    // The note number must have a window: unlike shownBounds, this does not test the pointer. Only
    // the position changes, and the bounds are read back from the window after the move rather
    // than assumed from the arguments.
    ui::Rect place(int n, int left, int top) override {
        NoteWindow& note = *windows_[static_cast<std::size_t>(n)];
        note.setBounds({left, top, note.width(), note.height()});
        note.activate();
        checkArrangement(note);
        return note.bounds();
    }

private:
    void checkArrangement(NoteWindow& note) const {
        note.checkArrangementItem(direction_ == arrange::Direction::Rows);
    }

    // A reference to the desk's array, so this adapter must not outlive it; tile() keeps it as a
    // local for one run.
    const NoteWindows& windows_;
    arrange::Direction direction_;
};

}  // namespace

Arranger::Arranger(DeskCore& core, NoteWindows& windows, ArrangeToolbar& bar)
    : core_(core), windows_(windows), bar_(bar) {
    bar_.Tiling = this;
}

// The toolbar outlives its arranger when the desk lets it go: it then tiles nothing.
Arranger::~Arranger() {
    // Another arranger may have taken the toolbar over since; its registration must then stay.
    if (bar_.Tiling == this) bar_.Tiling = nullptr;
}

std::string Arranger::iniPath() const {
    return core_.settingsPath();
}

// Fills SortOrder for the given sort kind, so it has to run before the notes are placed. The
// keyword is read just for the keyword sort and stays empty for the others. A note number without
// a window counts as having empty text.
void Arranger::PRE(std::int16_t kind) {
    std::string keyword;
    if (kind == arrange::KeywordFirst) {
        keyword = profile::readProfileString(iniPath(), kSettingsSection, "Sort Key", "", 128);
    }
    const arrange::Sorted sorted =
        arrange::sortOrder(kind, core_.NoteTable, keyword, [this](int n) -> std::string {
            const NoteWindow* note = windows_[static_cast<std::size_t>(n)];
            return note ? note->text() : std::string();
        });
    SortOrder = sorted.order;
    if (sorted.showAscending) bar_.ascendingButton.setDown(true);
}

// The notes change size here but keep their places; a tiling has to follow to close gaps or
// overlaps.
void Arranger::EqualizeWidths(std::int16_t width) {
    arrange::giveCommonSize(core_.NoteTable, windows_, notesizes::allWidths(width));
}

void Arranger::EqualizeHeights(std::int16_t height) {
    arrange::giveCommonSize(core_.NoteTable, windows_, notesizes::allHeights(height));
}

void Arranger::TileInRows(std::int16_t rowHeight, std::int16_t start) {
    tile(arrange::Direction::Rows, rowHeight, start);
}

void Arranger::TileInColumns(std::int16_t columnWidth, std::int16_t start) {
    tile(arrange::Direction::Columns, columnWidth, start);
}

// Shared by both directions. The toolbar must reach its final place before the frame is filled,
// because the first line of notes starts at its edge.
void Arranger::tile(arrange::Direction direction, std::int16_t step, std::int16_t start) {
    const bool rows = direction == arrange::Direction::Rows;
    SystemServices& system = core_.system();
    const ScreenSize screen = system.screenSize();
    const ScreenSize extent = system.desktopExtent();
    const std::string ini = iniPath();
    using profile::readProfileInt;
    ToolBarX = readProfileInt(ini, kSettingsSection, "ToolBar X", 0);
    ToolBarY = readProfileInt(ini, kSettingsSection, "ToolBar Y", 0);
    // The stored place is checked against the whole desktop, while the room for the first line
    // below is measured against the screen.
    ToolBarX = static_cast<std::int16_t>(arrange::onScreenOrZero(ToolBarX, extent.width));
    ToolBarY = static_cast<std::int16_t>(arrange::onScreenOrZero(ToolBarY, extent.height));
    if (rows) {
        // The row layout keeps the current width, so a toolbar that is too short, for instance
        // after standing upright, is widened first.
        if (bar_.width() < arrange::kRowBarSmall) bar_.setWidth(screen.width);
        bar_.horizontalLayout(ToolBarX, ToolBarY);
    } else {
        bar_.verticalLayout(ToolBarX, ToolBarY);
    }
    // A stored place near the screen's end would leave no room for the first line of
    // notes: the toolbar comes back far enough for the line to fit.
    const int room = rows
                         ? arrange::roomForFirstLine(bar_.top(), bar_.height(), step, screen.height)
                         : arrange::roomForFirstLine(bar_.left(), bar_.width(), step, screen.width);
    // The layout is repeated only when the place really changed, and the member is updated with
    // it, since it is used for the frame and saved later.
    if (rows && room != bar_.top()) {
        ToolBarY = numbers::clamp16(room);
        bar_.horizontalLayout(ToolBarX, ToolBarY);
    } else if (!rows && room != bar_.left()) {
        ToolBarX = numbers::clamp16(room);
        bar_.verticalLayout(ToolBarX, ToolBarY);
    }
    // The sort kind comes from the settings file, so a caller that wants another order must store
    // it before tiling.
    SortMode = readProfileInt(ini, kSettingsSection, "Sort", 0);
    PRE(SortMode);

    arrange::TileFrame frame;
    frame.direction = direction;
    frame.across = rows ? ToolBarX : ToolBarY;
    // Lines begin right after the toolbar: with top 100 and height 30, the first row starts at
    // 130.
    frame.lineStart = rows ? bar_.top() + bar_.height() : bar_.left() + bar_.width();
    frame.lineLength = rows ? bar_.width() : bar_.height();
    frame.screenEnd = rows ? screen.height : screen.width;
    frame.step = step;
    frame.start = start;
    PlacedNotes notes(windows_, direction);
    const arrange::Tiled tiled = arrange::tile(frame, SortOrder, core_.NoteTable, notes);

    const int onScreen = core_.desk.NotesOnScreen;
    // The scroll bar and both number panels appear only if the first line cannot hold all the
    // notes: 12 notes with 8 in the first line show them, 8 with 8 do not.
    const bool scrollBar = onScreen > tiled.firstLineCount;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &bar_.startScroll, &bar_.firstNotePanel, &bar_.countPanel}) {
        c->setVisible(scrollBar);
    }
    if (rows) {
        // The longest line is known only after the notes are placed, so the toolbar gets its final
        // length here, and its panel is kept equally long.
        const int w = arrange::toolbarLength(tiled.longest, scrollBar, arrange::kRowBarSmall,
                                             arrange::kRowBarMedium);
        bar_.setWidth(w);
        bar_.barPanel.setWidth(w);
    } else {
        const int h = arrange::toolbarLength(tiled.longest, scrollBar, arrange::kColumnBarSmall,
                                             arrange::kColumnBarMedium);
        bar_.setHeight(h);
        bar_.barPanel.setHeight(h);
    }
    bar_.countPanel.setCaption(std::to_string(onScreen));
    bar_.firstNotePanel.setCaption(std::to_string(tiled.firstNote));
    bar_.show();
    // The keyboard goes back to the note the command came from. The toolbar, shown on
    // top, takes it only when there is no such note: activating it first would hand the
    // keyboard to the toolbar once the window system has mapped it, after the note.
    const int current = core_.desk.CurrentNote;
    NoteWindow* currentNote = nullptr;
    // CurrentNote serves as an array index, so its range is tested before the table is read.
    if (current >= kFirstNote && current <= kLastNote &&
        core_.NoteTable[static_cast<std::size_t>(current)].NotePasted == 1) {
        currentNote = windows_[static_cast<std::size_t>(current)];
    }
    if (currentNote && currentNote->visible()) {
        currentNote->activate();
    } else {
        bar_.activate();
    }

    if (ToolBarX < 0) ToolBarX = 0;
    if (ToolBarY < 0) ToolBarY = 0;
    try {
        // The values are gathered in one loaded file and saved together. An Error is reported and
        // leaves the tiling on screen as it is.
        profile::IniFile file = profile::IniFile::loadForUpdate(ini);
        const auto put = [&file](const char* key, int value) {
            file.writeString(kSettingsSection, key, std::to_string(value));
        };
        put("ToolBar X", ToolBarX);
        put("ToolBar Y", ToolBarY);
        put("Sort", SortMode);
        // Each direction has its own key, so tiling in rows does not overwrite the step last used
        // for columns.
        put(rows ? "Sort Height" : "Sort Width", step);
        put("Sort Start", start);
        put("Card Per Line", tiled.firstLineCount);
        file.save();
    } catch (const Error& e) {
        system.reportError(e.message());
    }
    // This runs even after a failed save, so the scroll range matches the notes now on screen.
    bar_.startScroll.setMax(
        arrange::scrollMaximum(onScreen, tiled.firstLineCount, bar_.startScroll.min()));
}

// With no notes left, closing runs the toolbar's close query, which hides it, and the visibility
// test then ends the work. Otherwise the last step and start are taken from the settings file and
// the notes are tiled again in the toolbar's present direction, without being made equal in size
// first.
void Arranger::noteClosed() {
    if (core_.desk.NotesOnScreen == 0) bar_.close();
    if (!bar_.visible()) return;
    bar_.countPanel.setCaption(std::to_string(core_.desk.NotesOnScreen));
    const std::string ini = iniPath();
    using profile::readProfileInt;
    const std::int16_t height = readProfileInt(ini, kSettingsSection, "Sort Height", 0);
    const std::int16_t width = readProfileInt(ini, kSettingsSection, "Sort Width", 0);
    const std::int16_t start = readProfileInt(ini, kSettingsSection, "Sort Start", 1);
    const int current = core_.desk.CurrentNote;
    if (bar_.horizontal()) {
        TileInRows(numbers::clamp16(arrange::tilingStep(height, arrange::Direction::Rows,
                                                        core_.NoteTable, current)),
                   start);
    } else if (bar_.vertical()) {
        TileInColumns(numbers::clamp16(arrange::tilingStep(width, arrange::Direction::Columns,
                                                           core_.NoteTable, current)),
                      start);
    }
}

// The hide does not depend on how the close handlers answer.
void Arranger::hideToolbar() {
    bar_.close();
    bar_.hide();
}

}  // namespace zelpa

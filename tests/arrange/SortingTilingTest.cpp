// The sort orders, the walk that lays the notes out in rows or columns, and the sizes
// the arrange toolbar takes around them, on plain tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "arrange/Sorting.h"
#include "arrange/Tiling.h"
#include "support/TestSupport.h"

namespace zelpa::arrange {
namespace {

// Turns an order table into a plain list of note numbers. Entry 0 holds no note, so reading starts
// at 1 and ends at the first 0; the size check ends it for a table filled to its last entry.
std::vector<int> listed(const SortOrder& order) {
    std::vector<int> out;
    for (std::size_t i = 1; i < order.size() && order[i] != 0; ++i) out.push_back(order[i]);
    return out;
}

// ---- sort orders

struct SortCase {
    std::string name;
    int kind;
    std::vector<std::pair<int, std::int32_t>> notes;  // number, colour
    std::string keyword;
    // Note number to text; a note left out here has an empty text.
    std::map<int, std::string> texts;
    std::vector<int> expected;
    // Expected true where a keyword sort finds nothing to bring forward and gives ascending order
    // instead, so that the toolbar can show the matching button. Last and defaulted, so the other
    // cases can leave it out.
    bool showAscending = false;
};

// Runs one sort per case on a table holding just the notes the case names.
class Sort : public ::testing::TestWithParam<SortCase> {};

TEST_P(Sort, GivesTheOrder) {
    const SortCase& c = GetParam();
    // Zeroed, so a note the case does not list counts as not pasted and must not turn up in the
    // order.
    NoteRows rows{};
    for (auto [n, colour] : c.notes) {
        // Rows are indexed by the note number itself, without an offset of one.
        rows[static_cast<std::size_t>(n)].NotePasted = 1;
        rows[static_cast<std::size_t>(n)].NoteColor = colour;
    }
    // The sort asks for texts by note number through this callback, so it needs no windows.
    const Sorted s = sortOrder(c.kind, rows, c.keyword, [&c](int n) {
        auto it = c.texts.find(n);
        return it == c.texts.end() ? std::string() : it->second;
    });
    EXPECT_EQ(listed(s.order), c.expected);
    EXPECT_EQ(s.showAscending, c.showAscending);
    // Entry 0 stays 0 whatever the kind; readers of the order start at 1.
    EXPECT_EQ(s.order[0], 0);
}

// Puts a following "ab" at the 255th and 256th bytes, one byte too far to be found. With 253
// characters before it, it ends exactly on the 255th and is found.
const std::string k254(254, 'x');

// Colours compare as signed 32-bit numbers: -1, 16 and 16777215 give notes 2, 3, 1, while an
// unsigned comparison would put note 2 last. The keyword sort makes two lists, notes with the
// keyword and notes without, each in ascending order: "ab" is in 2 and 4 but not in the "a b" of
// 3, hence 2, 4, 1, 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sort,
    ::testing::Values(
        SortCase{"AscendingSkipsNotesNotPasted", 0, {{9, 0}, {2, 0}, {40, 0}}, "", {}, {2, 9, 40}},
        SortCase{"Descending", 1, {{9, 0}, {2, 0}, {40, 0}}, "", {}, {40, 9, 2}},
        // a, a, b with a < b: the exchange pass leaves 2 before 1.
        SortCase{
            "ColourEqualColoursInTheExchangeOrder", 2, {{1, 5}, {2, 5}, {3, 9}}, "", {}, {2, 1, 3}},
        SortCase{
            "ColourAscendingAsSigned", 2, {{1, 0x00FFFFFF}, {2, -1}, {3, 0x10}}, "", {}, {2, 3, 1}},
        SortCase{"KeywordFirstKeepsTheOrderInsideEachList",
                 3,
                 {{1, 0}, {2, 0}, {3, 0}, {4, 0}},
                 "ab",
                 {{2, "xxab"}, {4, "ab"}, {3, "a b"}},
                 {2, 4, 1, 3}},
        SortCase{"KeywordIsComparedByteForByte",
                 3,
                 {{1, 0}, {2, 0}},
                 "AB",
                 {{1, "ab"}, {2, "xAB"}},
                 {2, 1}},
        SortCase{"KeywordEmptyFallsBackAndShowsAscending",
                 3,
                 {{3, 0}, {1, 0}},
                 "",
                 {{3, "x"}},
                 {1, 3},
                 true},
        SortCase{"KeywordNowhereFallsBackAndShowsAscending",
                 3,
                 {{3, 0}, {1, 0}},
                 "zz",
                 {{3, "x"}},
                 {1, 3},
                 true},
        // Only the first 255 bytes count: "ab" at bytes 254 and 255 is not wholly inside.
        SortCase{"KeywordAcrossTheWindowEdgeIsNotFound",
                 3,
                 {{1, 0}, {2, 0}, {3, 0}},
                 "ab",
                 {{1, k254 + "ab"}, {2, std::string(253, 'x') + "ab"}, {3, ""}},
                 {2, 1, 3}},
        SortCase{"AnyOtherKindPlacesNothing", 4, {{1, 0}, {2, 0}}, "", {}, {}},
        SortCase{"NegativeKindPlacesNothing", -1, {{1, 0}}, "", {}, {}}),
    test::CaseName());

TEST(Sort, SixtyNotesDescendingEachOnce) {
    NoteRows rows{};
    // Spreads sixty notes over 1 to 100 with gaps: 1, 3, 5, 6, 8 and so on up to 100. The factor
    // is above one, so no number comes up twice.
    for (int n = 1; n <= 60; ++n) rows[static_cast<std::size_t>(n * 5 / 3)].NotePasted = 1;
    const Sorted s = sortOrder(Descending, rows, "", {});
    const std::vector<int> order = listed(s.order);
    ASSERT_EQ(order.size(), 60u);
    // Strictly greater, so a note listed twice would fail here as well as a wrong order.
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_GT(order[i - 1], order[i]);
    for (int n : order) EXPECT_EQ(rows[static_cast<std::size_t>(n)].NotePasted, 1) << n;
    EXPECT_EQ(orderLength(s.order), 60);
}

TEST(Sort, AllHundredPasted) {
    NoteRows rows{};
    for (int n = 1; n <= 100; ++n) rows[static_cast<std::size_t>(n)].NotePasted = 1;
    // The three kinds that do without a keyword; they get an empty text lookup and must not depend
    // on it.
    for (int kind : {0, 1, 2}) {
        const Sorted s = sortOrder(kind, rows, "", {});
        EXPECT_EQ(orderLength(s.order), 100) << kind;
        // A hundred notes fill entries 1 to 100, and the closing 0 must still have room behind
        // them, or a reader would not find the end of the list.
        EXPECT_EQ(s.order[101], 0);
    }
}

// ---- the walk

// Windows that record where they were put and keep their own sizes.
struct FakeWindows : TileWindows {
    std::map<int, ui::Rect> windows;  // note -> bounds; absent: no window
    std::vector<int> hidden;
    std::vector<int> placedOrder;
    // A hidden note and one without a window both give nullopt. The count check comes first
    // because the [] further down would create an entry for a missing note.
    std::optional<ui::Rect> shownBounds(int n) override {
        if (!windows.count(n) || std::find(hidden.begin(), hidden.end(), n) != hidden.end()) {
            return std::nullopt;
        }
        return windows[n];
    }
    // Moves the window but leaves its size alone, and returns the resulting bounds; the tiling
    // writes that size back to the note's row.
    ui::Rect place(int n, int left, int top) override {
        ui::Rect& r = windows[n];
        r.left = left;
        r.top = top;
        placedOrder.push_back(n);
        return r;
    }
};

// A ready-made desk in which stored sizes and window sizes agree. The windows start at 0,0, a
// place no tiling here uses, so a note that was not moved can be told apart.
struct Notes {
    NoteRows rows{};
    SortOrder order{};
    FakeWindows windows;
    // Notes 1..count pasted, each w x h, in ascending order.
    Notes(int count, int w, int h) {
        for (int n = 1; n <= count; ++n) {
            NoteRow& r = rows[static_cast<std::size_t>(n)];
            r.NotePasted = 1;
            r.NoteW = static_cast<std::int16_t>(w);
            r.NoteH = static_cast<std::int16_t>(h);
            order[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(n);
            windows.windows[n] = {0, 0, w, h};
        }
    }
};

// Rows start at left 10 and top 31. With the default length of 255, two notes of 100 fit in a row
// and a third, reaching 300, does not.
TileFrame rowsFrame(int start = 1, int step = 60, int length = 255) {
    return {.direction = Direction::Rows,
            .across = 10,
            .lineStart = 31,
            .lineLength = length,
            .screenEnd = 480,
            .step = step,
            .start = start};
}

TEST(Tile, RowsFillToTheToolbarWidthThenGoDownByTheRowHeight) {
    Notes s(5, 100, 50);
    const Tiled t = tile(rowsFrame(), s.order, s.rows, s.windows);
    EXPECT_EQ(t.firstLineCount, 2);
    EXPECT_EQ(t.firstNote, 1);
    // The two widths of the first row added up, without the left offset of 10.
    EXPECT_EQ(t.longest, 200);
    EXPECT_EQ(s.windows.windows[1], (ui::Rect{10, 31, 100, 50}));
    EXPECT_EQ(s.windows.windows[2], (ui::Rect{110, 31, 100, 50}));
    // The third note starts the second row at 31 + 60 = 91. The step decides this, not the note's
    // height of 50.
    EXPECT_EQ(s.windows.windows[3], (ui::Rect{10, 91, 100, 50}));
    EXPECT_EQ(s.windows.windows[5], (ui::Rect{10, 151, 100, 50}));
}

TEST(Tile, ColumnsAreTheMirrorImage) {
    Notes s(3, 100, 100);
    // In columns the fields swap axes: across is the top of each column, lineStart the left of the
    // first, and screenEnd the screen's width. The third note no longer fits in 241, so it goes to
    // 31 + 120 = 151 from the left, at the top again.
    const TileFrame f{.direction = Direction::Columns,
                      .across = 5,
                      .lineStart = 31,
                      .lineLength = 241,
                      .screenEnd = 640,
                      .step = 120,
                      .start = 1};
    const Tiled t = tile(f, s.order, s.rows, s.windows);
    EXPECT_EQ(t.firstLineCount, 2);
    EXPECT_EQ(t.longest, 200);
    EXPECT_EQ(s.windows.windows[1], (ui::Rect{31, 5, 100, 100}));
    EXPECT_EQ(s.windows.windows[2], (ui::Rect{31, 105, 100, 100}));
    EXPECT_EQ(s.windows.windows[3], (ui::Rect{151, 5, 100, 100}));
}

TEST(Tile, StartFiveWithThreeNotesPlacesNothing) {
    Notes s(3, 100, 50);
    const Tiled t = tile(rowsFrame(5), s.order, s.rows, s.windows);
    EXPECT_EQ(t.firstLineCount, 0);
    EXPECT_EQ(t.firstNote, 0);
    EXPECT_TRUE(s.windows.placedOrder.empty());
    // With no note placed the first line counts 0, so the scroll range runs to 3 - 0 + 1 = 4.
    EXPECT_EQ(scrollMaximum(3, t.firstLineCount, 1), 4);
}

TEST(Tile, AStartBeyondTheFirstSkipsTheNotesBeforeIt) {
    Notes s(4, 100, 50);
    const Tiled t = tile(rowsFrame(3), s.order, s.rows, s.windows);
    EXPECT_EQ(s.windows.placedOrder, (std::vector<int>{3, 4}));
    EXPECT_EQ(t.firstNote, 3);
    EXPECT_EQ(s.windows.windows[1], (ui::Rect{0, 0, 100, 50}));  // not moved
}

TEST(Tile, ANoteWiderThanTheToolbarEndsTheTiling) {
    Notes s(3, 100, 50);
    // 300 does not fit in 255 even on an empty row. The walk stops there instead of passing over
    // the note, so the third stays unplaced although it would fit. Row and window are both
    // changed, so the result does not hang on which one is read.
    s.rows[2].NoteW = 300;
    s.windows.windows[2].width = 300;
    tile(rowsFrame(), s.order, s.rows, s.windows);
    EXPECT_EQ(s.windows.placedOrder, (std::vector<int>{1}));
}

TEST(Tile, ARowHeightOfZeroStacksTheRows) {
    // 200 wide, so each note needs a row of its own; with a step of 0 these rows all start at 31.
    // The top never nears the screen's end, and the walk ends when the notes run out.
    Notes s(3, 200, 50);
    tile(rowsFrame(1, 0), s.order, s.rows, s.windows);
    for (int n : {1, 2, 3}) EXPECT_EQ(s.windows.windows[n], (ui::Rect{10, 31, 200, 50})) << n;
}

TEST(Tile, HiddenNotesAndNotesWithoutWindowAreSkipped) {
    Notes s(4, 100, 50);
    s.windows.hidden = {1};
    s.windows.windows.erase(3);
    // Skipped notes take up no room: 2 and 4 stand side by side in the first row, which counts
    // two, and the first note reported is 2, not the hidden 1.
    const Tiled t = tile(rowsFrame(), s.order, s.rows, s.windows);
    EXPECT_EQ(s.windows.placedOrder, (std::vector<int>{2, 4}));
    EXPECT_EQ(t.firstNote, 2);
    EXPECT_EQ(t.firstLineCount, 2);
}

TEST(Tile, RowsStopBelowTheScreen) {
    Notes s(10, 200, 50);
    TileFrame f = rowsFrame(1, 200);
    f.screenEnd = 431;  // rows at 31, 231, 431; the fourth would start at 631
    tile(f, s.order, s.rows, s.windows);
    // A row starting exactly at screenEnd is still laid out; only one starting beyond it stops the
    // walk.
    EXPECT_EQ(s.windows.placedOrder.size(), 3u);
}

TEST(Tile, AStaleStoredWidthDoesNotBreakTheRowEarly) {
    Notes s(3, 100, 50);
    for (int n : {1, 2, 3}) s.rows[static_cast<std::size_t>(n)].NoteW = 180;  // before equalizing
    const Tiled t = tile(rowsFrame(), s.order, s.rows, s.windows);
    EXPECT_EQ(t.firstLineCount, 2);  // 100 + 100 fit in 255; by the stored 180 one would
    // Placing the note has replaced the outdated 180 with the window's own width.
    EXPECT_EQ(s.rows[3].NoteW, 100);
}

TEST(Tile, ANoteWithoutAWindowIsJudgedByItsStoredSize) {
    Notes s(3, 100, 50);
    s.windows.windows.erase(2);
    // Without a window the stored 300 is all there is to go by, and it ends the tiling just as a
    // shown note of that width does. A windowless note whose stored size fits is merely skipped.
    s.rows[2].NoteW = 300;
    tile(rowsFrame(), s.order, s.rows, s.windows);
    EXPECT_EQ(s.windows.placedOrder, (std::vector<int>{1}));
}

TEST(Tile, PlacedNotesTakeTheirWindowsActualSize) {
    Notes s(1, 100, 50);
    // The window differs from the stored 100 x 50, as when a window does not take the size it was
    // asked for; the window's size wins.
    s.windows.windows[1] = {0, 0, 120, 42};
    tile(rowsFrame(), s.order, s.rows, s.windows);
    EXPECT_EQ(s.rows[1].NoteW, 120);
    EXPECT_EQ(s.rows[1].NoteH, 42);
}

TEST(Tile, AStartBelowOnePlacesNothing) {
    Notes s(2, 100, 50);
    // Entry 0 holds no note and negative positions lie before the table. Such a start gives an
    // empty walk and is not raised to 1; -32768 is the lowest 16-bit value.
    for (int start : {0, -5, -32768}) {
        tile(rowsFrame(start), s.order, s.rows, s.windows);
        EXPECT_TRUE(s.windows.placedOrder.empty()) << start;
    }
}

// ---- sizes and ranges

struct LengthCase {
    std::string name;
    int longest;
    bool scrollBar;
    int rowsWidth, columnsHeight;
};

// Checks one longest line against both orientations, which share the function and differ only in
// the two sizes passed to it.
class ToolbarLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ToolbarLength, FollowsTheLongestLine) {
    const LengthCase& c = GetParam();
    // The length is at least the small size. Once the line is longer than that, it is at least the
    // medium size if the scroll bar is shown, and otherwise just the line's own length.
    EXPECT_EQ(toolbarLength(c.longest, c.scrollBar, kRowBarSmall, kRowBarMedium), c.rowsWidth);
    EXPECT_EQ(toolbarLength(c.longest, c.scrollBar, kColumnBarSmall, kColumnBarMedium),
              c.columnsHeight);
}

// The cases sit on both sides of each limit, 255 and 484 for rows, 241 and 450 for columns. A line
// of 242 with the scroll bar still gives 255 in rows but jumps to 450 in columns; without it the
// column length is 242.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolbarLength,
    ::testing::Values(LengthCase{"Empty", 0, true, 255, 241},
                      LengthCase{"SmallWithScrollBar", 200, true, 255, 241},
                      LengthCase{"At241", 241, false, 255, 241},
                      LengthCase{"At242WithoutScrollBar", 242, false, 255, 242},
                      LengthCase{"At242WithScrollBar", 242, true, 255, 450},
                      LengthCase{"At255", 255, false, 255, 255},
                      LengthCase{"At256WithoutScrollBar", 256, false, 256, 256},
                      LengthCase{"At256WithScrollBar", 256, true, 484, 450},
                      LengthCase{"At450WithScrollBar", 450, true, 484, 450},
                      LengthCase{"At451WithScrollBar", 451, true, 484, 451},
                      LengthCase{"At484WithScrollBar", 484, true, 484, 484},
                      LengthCase{"At485WithScrollBar", 485, true, 485, 485}),
    test::CaseName());

struct RangeCase {
    std::string name;
    int notes, firstLine, minimum, expected;
};

class ScrollRange : public ::testing::TestWithParam<RangeCase> {};

// The maximum is the first note from which the rest still fills one line: 12 notes with 5 in the
// first line give 12 - 5 + 1 = 8.
TEST_P(ScrollRange, MaximumNotBelowTheMinimum) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(scrollMaximum(c.notes, c.firstLine, c.minimum), c.expected);
}

// 12 notes with 100 to a line would give -87 and are raised to the minimum of 1. The result can be
// larger than 16 bits hold, as 100 + 32768 + 1 = 32869 shows, so it has to be worked out in int.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollRange,
                         ::testing::Values(RangeCase{"TwelveNotesFiveInTheFirstRow", 12, 5, 1, 8},
                                           RangeCase{"AllInTheFirstRow", 4, 4, 1, 1},
                                           RangeCase{"DefaultCardsPerLine", 12, 100, 1, 1},
                                           // Stored counts at the ends of 16 bits do not overflow.
                                           RangeCase{"HugeNegativeCount", 100, -32768, 1, 32869},
                                           RangeCase{"HugeCount", 0, 32767, 1, 1}),
                         test::CaseName());

struct PositionCase {
    std::string name;
    int v, extent, expected;
};

class StoredPosition : public ::testing::TestWithParam<PositionCase> {};

// A stored position is kept from 1 up to ten short of the extent; anything else becomes 0, not the
// nearest position allowed.
TEST_P(StoredPosition, OffTheScreensBecomesZero) {
    const PositionCase& c = GetParam();
    EXPECT_EQ(onScreenOrZero(c.v, c.extent), c.expected);
}

// With an extent of 640 the last position kept is 630, and 631 already gives 0. The extent may
// span more than one monitor, so 1500 stays as it is within 2560.
INSTANTIATE_TEST_SUITE_P(Cases, StoredPosition,
                         ::testing::Values(PositionCase{"Zero", 0, 640, 0},
                                           PositionCase{"Negative", -3, 640, 0},
                                           PositionCase{"One", 1, 640, 1},
                                           PositionCase{"TenBeforeTheEdge", 630, 640, 630},
                                           PositionCase{"NineBeforeTheEdge", 631, 640, 0},
                                           PositionCase{"OnASecondMonitor", 1500, 2560, 1500}),
                         test::CaseName());

}  // namespace
}  // namespace zelpa::arrange

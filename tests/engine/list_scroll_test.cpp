// List boxes and scroll bars driven through the headless host: rows chosen by click, by drag and
// by Up and Down with the highlighted band following, page clicks and page keys, the thumb
// dragged past both ends, bars whose position or page runs past the range, and a bar whose range
// is 0.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/builders.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "tests/engine/engine_fixture.h"

namespace {

using namespace engine;
using engine_testing::case_name;

constexpr uint8_t kScanUp = 0x48, kScanDown = 0x50, kScanLeft = 0x4B, kScanRight = 0x4D;
constexpr uint16_t kObject = CrniOkvir | Aktivan | Postoji;
constexpr uint16_t kButton = CrniOkvir | Aktivan | Postoji | OneClick;

class ListScrollTest : public engine_testing::DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        other_ = arena.add(make_normal_button({{500, 10, 580, 30}, kButton, proc_}, 0, "Ok"));
    }

    // Draws the dialog with the focus on `focus` and runs it until the script runs out.
    void run(std::initializer_list<Ref> objects, Ref focus) {
        std::vector<Ref> entries(objects);
        entries.push_back(other_);
        Ref list = arena.add_list(entries);
        set_focus_object(focus);
        set_default_object(other_);
        draw_list(list);
        run_until_script_ends(list);
    }

    Ref other_ = 0;
};

// --- List box ------------------------------------------------------------------------------

// A list box at (100,100) with 8 visible rows, its rows starting at y 102, 8 pixels each: the
// middle of row k.
int row_y(int k) {
    return 102 + 8 * k + 3;
}

class ListRowsTest : public ListScrollTest {
  protected:
    // The box is `high` rows tall (visible when 0), so it can reach below its shown rows.
    Ref make(uint16_t first, uint16_t current, uint16_t total, uint16_t visible = 8,
             uint16_t high = 0) {
        Ref rows = arena.add(make_row_texts(
            {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11"}));
        const uint16_t bottom = uint16_t(100 + 3 + 8 * (high == 0 ? visible : high));
        return arena.add(make_list_box({{100, 100, 200, bottom}, kObject, proc_}, rows, first,
                                       current, total, visible));
    }
    // The rows shown highlighted: the selected row's band is drawn in reverse, its background
    // in the text colour. Read at the band's right end, clear of the short row texts.
    static std::vector<uint16_t> highlighted(Ref box) {
        const Record r(box);
        std::vector<uint16_t> out;
        for (int k = 0; k < r.visible_rows(); ++k) {
            if (pixel(195, 102 + 8 * k) == scheme().dark)
                out.push_back(uint16_t(r.first_row() + k));
        }
        return out;
    }
    // What the highlight should be: the current row when it is in view.
    static std::vector<uint16_t> current_in_view(Ref box) {
        const Record r(box);
        const bool in_view =
            r.current_row() >= r.first_row() && r.current_row() < r.first_row() + r.visible_rows();
        return in_view ? std::vector<uint16_t>{r.current_row()} : std::vector<uint16_t>{};
    }
};

struct RowKeyCase {
    const char* name;
    uint16_t first, current;
    uint8_t scan;
    uint16_t want_first, want_current;
    bool acted;
};
// The case's name, so that test names and failure messages stay the same on every build.
void PrintTo(const RowKeyCase& c, std::ostream* out) {
    *out << c.name;
}

class ListBoxKeyTest : public ListRowsTest, public ::testing::WithParamInterface<RowKeyCase> {};

TEST_P(ListBoxKeyTest, UpAndDownMoveTheRowAndKeepItInView) {
    const RowKeyCase& c = GetParam();
    Ref box = make(c.first, c.current, 12);
    host().tap(c.scan, true);
    run({box}, box);
    Record r(box);
    EXPECT_EQ(r.first_row(), c.want_first);
    EXPECT_EQ(r.current_row(), c.want_current);
    EXPECT_EQ(calls_.size(), c.acted ? 1u : 0u);
    EXPECT_EQ(state().focus_object, box);
    EXPECT_EQ(highlighted(box), std::vector<uint16_t>{c.want_current});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ListBoxKeyTest,
    ::testing::Values(RowKeyCase{"DownScrollsFromTheLastVisibleRow", 0, 7, kScanDown, 1, 8, true},
                      RowKeyCase{"DownInsideTheView", 0, 3, kScanDown, 0, 4, true},
                      RowKeyCase{"DownAtTheLastRow", 4, 11, kScanDown, 4, 11, false},
                      RowKeyCase{"UpScrollsFromTheFirstVisibleRow", 3, 3, kScanUp, 2, 2, true},
                      RowKeyCase{"UpInsideTheView", 0, 5, kScanUp, 0, 4, true},
                      RowKeyCase{"UpAtRowZero", 0, 0, kScanUp, 0, 0, false}),
    case_name<RowKeyCase>);

TEST_F(ListRowsTest, LeftAndRightMoveTheFocusInsteadOfTheRow) {
    Ref box = make(0, 3, 12);
    host().tap(kScanRight, true);
    run({box}, box);
    EXPECT_EQ(state().focus_object, other_);
    EXPECT_EQ(Record(box).current_row(), 3);
    EXPECT_TRUE(calls_.empty());
}

// The box is always 8 rows tall; it shows `visible` of them.
struct RowClickCase {
    const char* name;
    uint16_t first, current, total;
    int y;
    uint16_t want_current;
    bool acted;
    uint16_t visible = 8;
};
void PrintTo(const RowClickCase& c, std::ostream* out) {
    *out << c.name;
}

class ListBoxClickTest : public ListRowsTest, public ::testing::WithParamInterface<RowClickCase> {};

TEST_P(ListBoxClickTest, ClickSelectsTheRowUnderThePointer) {
    const RowClickCase& c = GetParam();
    Ref box = make(c.first, c.current, c.total, c.visible, 8);
    host().click(150, c.y);
    run({box}, other_);
    EXPECT_EQ(Record(box).current_row(), c.want_current);
    EXPECT_EQ(Record(box).first_row(), c.first);
    EXPECT_EQ(calls_.size(), c.acted ? 1u : 0u);
    EXPECT_EQ(state().focus_object, box);  // the focus moves to the list in every case
    EXPECT_EQ(highlighted(box), current_in_view(box));
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ListBoxClickTest,
    ::testing::Values(RowClickCase{"RowBelowTheFirst", 2, 0, 12, row_y(3), 5, true},
                      RowClickCase{"TopRow", 0, 4, 12, row_y(0), 0, true},
                      RowClickCase{"TheCurrentRow", 0, 4, 12, row_y(4), 4, false},
                      RowClickCase{"EmptyRowBelowAShortList", 0, 1, 3, row_y(5), 1, false},
                      RowClickCase{"AboveTheFirstRow", 0, 4, 12, 101, 4, false},
                      RowClickCase{"LastShownRow", 2, 3, 12, row_y(3), 5, true, 4},
                      RowClickCase{"FirstRowBelowTheShownOnes", 2, 3, 12, row_y(4), 3, false, 4},
                      RowClickCase{"FarBelowTheShownRows", 2, 3, 12, row_y(7), 3, false, 4}),
    case_name<RowClickCase>);

TEST_F(ListRowsTest, DraggingOverTheRowsSelectsWithoutWaitingForTheRelease) {
    Ref box = make(0, 0, 12);
    host().move(150, row_y(1)).wait(100).press().wait(100).move(150, row_y(3)).wait(100);
    host().move(150, row_y(3) + 1).wait(100).move(150, row_y(5)).wait(100).release();
    host().wait(100).move(150, row_y(6));
    run({box}, box);
    ASSERT_EQ(calls_.size(), 3u);
    EXPECT_EQ(calls_[0].value, 1);
    EXPECT_EQ(calls_[0].at_ms, 100u);
    EXPECT_EQ(calls_[1].value, 3);
    EXPECT_EQ(calls_[1].at_ms, 200u);
    EXPECT_EQ(calls_[2].value, 5);
    EXPECT_EQ(calls_[2].at_ms, 400u);
    EXPECT_EQ(Record(box).current_row(), 5);  // moving with the button up selects nothing
    EXPECT_EQ(highlighted(box), std::vector<uint16_t>{5});
}

// --- Scroll bars -----------------------------------------------------------------------------

// A vertical bar at (300,100)-(310,196), L = 96; a horizontal one at (100,300)-(196,310).
class BarInputTest : public ListScrollTest {
  protected:
    Ref vertical(uint16_t range, uint16_t visible, uint16_t position) {
        return arena.add(make_scroll_bar(VerticalScrollBar, {{300, 100, 310, 196}, kObject, proc_},
                                         repeat_, range, visible, position));
    }
    Ref horizontal(uint16_t range, uint16_t visible, uint16_t position) {
        return arena.add(make_scroll_bar(HorizontalScrollBar,
                                         {{100, 300, 196, 310}, kObject, proc_}, repeat_, range,
                                         visible, position));
    }
};

TEST_F(BarInputTest, PageClickBelowTheThumbTwiceStopsAtTheLastPage) {
    Ref bar = vertical(12, 8, 0);  // thumb rows 100 to 164
    host().click(305, 190).wait(50).click(305, 190);
    run({bar}, other_);
    EXPECT_EQ(Record(bar).position(), 4);
    EXPECT_EQ(values(Kind::Proc), (std::vector<uint16_t>{4, 4}));
    EXPECT_EQ(state().focus_object, bar);
    EXPECT_FALSE(Record(bar).has(Pritisnut));
}

TEST_F(BarInputTest, PageClicksAboveTheThumbStopAtZero) {
    Ref bar = vertical(20, 8, 10);  // thumb from row 148
    host().click(305, 120).wait(50).click(305, 103);
    run({bar}, other_);
    EXPECT_EQ(values(Kind::Proc), (std::vector<uint16_t>{2, 0}));
}

TEST_F(BarInputTest, HeldPageClickActsOncePerPress) {
    Ref bar = vertical(40, 8, 0);
    host().move(305, 190).press().wait(1000).move(305, 191).wait(1000).release();
    run({bar}, other_);
    EXPECT_EQ(values(Kind::Proc), std::vector<uint16_t>{8});
    EXPECT_TRUE(values(Kind::Repeat).empty());
}

TEST_F(BarInputTest, HorizontalPageClickRightOfTheThumb) {
    Ref bar = horizontal(20, 8, 0);  // thumb columns 100 to 138
    host().click(180, 305);
    run({bar}, other_);
    EXPECT_EQ(values(Kind::Proc), std::vector<uint16_t>{8});
}

struct DragCase {
    const char* name;
    bool vertical;
    int press;  // along the bar; the thumb spans 32 to 64, both ends included
};
void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

class ThumbDragTest : public BarInputTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ThumbDragTest, DraggedPastBothEndsStopsAtTheLimits) {
    const bool v = GetParam().vertical;
    const int p = GetParam().press;
    // range 12, visible 4, position 4: the thumb spans 32 to 64 pixels along the bar.
    Ref bar = v ? vertical(12, 4, 4) : horizontal(12, 4, 4);
    // (along, across) to screen (x, y).
    auto at = [v](int along, int across) {
        return v ? std::pair{300 + across, 100 + along} : std::pair{100 + along, 300 + across};
    };
    auto move = [&](int along, int across) {
        auto [x, y] = at(along, across);
        host().move(x, y);
    };
    move(p, 5);  // on the thumb; p0 = 4
    host().press().wait(50);
    move(p + 10, 5);  // forward 10: 10 * 12 / 96 = 1
    host().wait(50);
    move(96, 5);  // to the bar's far end: forward at least 4 (the last page, 8), at most 8
    host().wait(50);
    move(96, 30);  // outside the bar: ignored
    host().wait(50);
    move(0, 5);  // to the bar's start: back at least 4, to 0
    host().wait(50);
    move(p, 3);  // back at the press point, moved across only: no change
    host().wait(50).release();
    run({bar}, other_);

    std::vector<std::pair<Kind, uint16_t>> calls;
    for (const Call& c : calls_) calls.push_back({c.kind, c.value});
    EXPECT_EQ(calls, (std::vector<std::pair<Kind, uint16_t>>{{Kind::Repeat, 5},
                                                             {Kind::Repeat, 8},
                                                             {Kind::Proc, 0},
                                                             {Kind::Repeat, 4},
                                                             {Kind::Proc, 4}}));
    EXPECT_EQ(Record(bar).position(), 4);
    EXPECT_FALSE(Record(bar).has(Pritisnut));
    EXPECT_EQ(state().focus_object, bar);
}

// A press on the thumb's first or last row drags it; the page clicks start one row outside.
INSTANTIATE_TEST_SUITE_P(Bars, ThumbDragTest,
                         ::testing::Values(DragCase{"Vertical", true, 50},
                                           DragCase{"Horizontal", false, 50},
                                           DragCase{"VerticalThumbsFirstRow", true, 32},
                                           DragCase{"VerticalThumbsLastRow", true, 64},
                                           DragCase{"HorizontalThumbsFirstRow", false, 32},
                                           DragCase{"HorizontalThumbsLastRow", false, 64}),
                         case_name<DragCase>);

// Records whose position runs past the last page, or whose page is larger than the range: the
// thumb is drawn from the values cut to the range, and presses find it there and page or drag
// from the position it shows. The vertical bar: L = 96, the trough from row 101.
enum class Called { Proc, Repeat };

struct StaleCase {
    const char* name;
    uint16_t range, visible, position;
    int press, to;  // rows of the press and of the pointer before the release
    bool on_thumb;  // the press row shows the thumb
    std::vector<std::pair<Called, uint16_t>> calls;
    uint16_t want;
};
void PrintTo(const StaleCase& c, std::ostream* out) {
    *out << c.name;
}

class StaleBarTest : public BarInputTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleBarTest, PressesFindTheThumbWhereItIsDrawn) {
    const StaleCase& c = GetParam();
    Ref bar = vertical(c.range, c.visible, c.position);
    draw_object(bar);
    ASSERT_EQ(pixel(305, c.press), c.on_thumb ? scheme().face : scheme().shadow);
    host().move(305, c.press).press().wait(50).move(305, c.to).wait(50).release();
    run({bar}, other_);
    std::vector<std::pair<Called, uint16_t>> calls;
    for (const Call& call : calls_) {
        calls.push_back({call.kind == Kind::Proc ? Called::Proc : Called::Repeat, call.value});
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Record(bar).position(), c.want);
    EXPECT_FALSE(Record(bar).has(Pritisnut));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bars, StaleBarTest, ::testing::Values(
    // Shown at 8 (the last page): the thumb spans rows 164 to 196. Dragged back 24 rows: 3.
    StaleCase{"PositionPastTheLastPageDragsTheShownThumb", 12, 4, 20, 180, 156, true,
              {{Called::Proc, 5}, {Called::Proc, 5}}, 5},
    // A page back from the shown 8, not from the stored 20.
    StaleCase{"PositionPastTheLastPagePagesBackFromTheShownThumb", 12, 4, 20, 120, 120, false,
              {{Called::Proc, 4}}, 4},
    // The page is cut to the range: the thumb fills the bar and stays at 0 when dragged.
    StaleCase{"PageLargerThanTheRangeIsAllThumb", 12, 20, 5, 120, 150, true,
              {{Called::Repeat, 0}, {Called::Proc, 0}}, 0}),
    case_name<StaleCase>);
// clang-format on

struct PageKeyCase {
    const char* name;
    bool vertical;
    uint16_t range, visible, position;
    uint8_t scan;
    uint16_t want;
    bool acted;
};
void PrintTo(const PageKeyCase& c, std::ostream* out) {
    *out << c.name;
}

class PageKeyTest : public BarInputTest, public ::testing::WithParamInterface<PageKeyCase> {};

TEST_P(PageKeyTest, PagesWithinTheRange) {
    const PageKeyCase& c = GetParam();
    Ref bar = c.vertical ? vertical(c.range, c.visible, c.position)
                         : horizontal(c.range, c.visible, c.position);
    host().tap(c.scan, true);
    run({bar}, bar);
    EXPECT_EQ(Record(bar).position(), c.want);
    EXPECT_EQ(values(Kind::Proc),
              c.acted ? std::vector<uint16_t>{c.want} : std::vector<uint16_t>{});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, PageKeyTest, ::testing::Values(
    PageKeyCase{"DownOnePage", true, 20, 8, 0, kScanDown, 8, true},
    PageKeyCase{"DownToTheLastPage", true, 12, 8, 0, kScanDown, 4, true},
    PageKeyCase{"DownAtTheLastPage", true, 12, 8, 4, kScanDown, 4, false},
    PageKeyCase{"UpOnePage", true, 20, 8, 10, kScanUp, 2, true},
    PageKeyCase{"UpToZero", true, 20, 8, 5, kScanUp, 0, true},
    PageKeyCase{"UpAtZero", true, 20, 8, 0, kScanUp, 0, false},
    PageKeyCase{"RightOnePage", false, 20, 8, 0, kScanRight, 8, true},
    PageKeyCase{"RightToTheLastPage", false, 20, 8, 10, kScanRight, 12, true},
    PageKeyCase{"LeftOnePage", false, 20, 8, 10, kScanLeft, 2, true},
    PageKeyCase{"LeftIsNotForAVerticalBar", true, 20, 8, 10, kScanLeft, 10, false},
    PageKeyCase{"DownIsNotForAHorizontalBar", false, 20, 8, 0, kScanDown, 0, false},
    PageKeyCase{"RangeZeroDown", true, 0, 0, 0, kScanDown, 0, false},
    PageKeyCase{"PageLargerThanTheRange", true, 4, 8, 0, kScanDown, 0, false}),
    case_name<PageKeyCase>);
// clang-format on

TEST_F(BarInputTest, RangeZeroBarTakesClicksSafely) {
    Ref bar = vertical(0, 0, 0);
    Ref wide = horizontal(0, 5, 3);
    host().click(305, 110).wait(50).click(305, 190).wait(50).click(150, 305);
    run({bar, wide}, other_);
    EXPECT_EQ(Record(bar).position(), 0);
    EXPECT_EQ(Record(wide).position(), 0);
    EXPECT_EQ(values(Kind::Proc), (std::vector<uint16_t>{0, 0, 0}));
}

}  // namespace

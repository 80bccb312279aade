// The option dialogs run on the headless host from a set working copy, over a drawn edited list:
// the frame dialog's list, bar, steps and alignment rings, the picture dialog's steps and fitting,
// the bounds of the range, rows and length dialogs, and Cancel keeping the working copy.
#include "designer/option_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "designer/working_copy.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"
#include "platform/colours.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_support.h"

namespace {

using designer::working_copy;
using designer::WorkingCopy;
using engine::Record;
using platform::headless::HeadlessHost;

// Set-1 make codes.
constexpr uint8_t kTab = 0x0F, kEnter = 0x1C, kEsc = 0x01, kSpace = 0x39, kDown = 0x50,
                  kShift = 0x2A;
// The dialog origin of every test; the dialogs' rectangles below are offsets from it.
constexpr int kOx = 100, kOy = 80;

class OptionDialogTest : public designer_testing::DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        // An object beside where the dialogs open, so that the pop has a list to redraw.
        panel_ = add_panel({400, 300, 500, 350});
        lists::redraw_work_area();
        WorkingCopy& w = working_copy();
        w.origin_x = kOx;
        w.origin_y = kOy;
        w.x1 = 400;
        w.y1 = 300;
        w.x2 = 500;
        w.y2 = 350;
    }

    // Runs the option dialog of the working copy's type; true when it returned, false when the
    // script ran out while it was still open (its list is then the engine's current list).
    bool open() {
        try {
            designer::open_option_dialog();
        } catch (const platform::headless::EndOfScript&) {
            return false;
        }
        return true;
    }

    // The object of the running dialog at an offset from the origin (none when inactive).
    static Record at(int dx, int dy) {
        return Record(engine::find_object_at(uint16_t(kOx + dx), uint16_t(kOy + dy)).record);
    }

  public:
    // Script steps, also used from the case tables. A click on a press button is taken once
    // its first repeat pause (205 ms) is over, so the next step comes later than that.
    void click(int dx, int dy) { host().wait(30).click(kOx + dx, kOy + dy).wait(300); }
    // Left button held on the point for the time, then released there.
    void hold(int dx, int dy, uint32_t ms) {
        host().wait(30).move(kOx + dx, kOy + dy).press().wait(ms).release().wait(30);
    }
    void key(uint8_t make, bool extended = false) { host().wait(20).tap(make, extended).wait(20); }
    void down_key() { key(kDown, true); }
    void shift_tab() { host().wait(20).key_down(kShift).tap(kTab).key_up(kShift).wait(20); }

  protected:
    // After a dialog returned: its context is gone and the edited list is current and drawn.
    void expect_closed() {
        EXPECT_EQ(engine::engine_context_depth(), 0u);
        EXPECT_EQ(engine::state().current_list, lists::edited_list());
        EXPECT_EQ(platform::frame().get(400, 300), designer_testing::kDark);
    }

    engine::Ref panel_ = 0;
};

using testing_support::case_name;

// --- Frame dialog: list (35,20)-(165,87), up (165,20)-(176,31), bar (165,31)-(176,76), down
// (165,76)-(176,87), boxes from (25,93) twelve rows apart, Ok (135,103), Cancel (135,123). -------

constexpr int kListX = 60, kBarX = 170, kUpY = 25, kDownY = 81, kOkX = 160, kOkY = 110,
              kCancelY = 130;
// The centre row of the alignment box 0 ("Hor. left") to 5 ("Vert. down").
constexpr int kBoxY[6] = {99, 111, 123, 138, 150, 162};
constexpr int kBoxX = 60;

void frame_copy(uint16_t type, uint16_t frame_type, uint8_t alignment) {
    WorkingCopy& w = working_copy();
    w.type = type;
    w.frame_type = frame_type;
    w.alignment = alignment;
}

TEST_F(OptionDialogTest, FrameDialogShowsTheFrameTypeAndAlignmentOfAPanelBox) {
    frame_copy(engine::PanelBox, 8, 5);
    host().wait(50);
    ASSERT_FALSE(open());
    Record list = at(kListX, 40);
    ASSERT_EQ(list.type(), engine::ListBox);
    EXPECT_EQ(list.first_row(), 4);  // rows 4 to 11 in view
    EXPECT_EQ(list.current_row(), 8);
    EXPECT_EQ(at(kBarX, 50).position(), 4);
    const uint8_t ticked[6] = {0, 1, 0, 0, 1, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(at(kBoxX, kBoxY[i]).state(), ticked[i]) << "box " << i;
    // The focus is on the list, Ok is the default.
    EXPECT_EQ(engine::state().focus_object, list.ref());
    EXPECT_EQ(engine::state().default_object, at(kOkX, kOkY).ref());
    EXPECT_TRUE(testing_support::matches_golden("frame_dialog"));
}

TEST_F(OptionDialogTest, FrameDialogAlignmentBitsOfThree) {
    frame_copy(engine::PanelBox, 0, 0x0F);
    host().wait(50);
    ASSERT_FALSE(open());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(at(kBoxX, kBoxY[i]).state(), 0) << "box " << i;
    EXPECT_EQ(at(kListX, 40).first_row(), 0);
}

TEST_F(OptionDialogTest, FrameDialogHorizontalRightAndOkGiveAlignmentSix) {
    frame_copy(engine::PanelBox, 8, 5);
    click(kBoxX, kBoxY[2]);
    click(kOkX, kOkY);
    ASSERT_TRUE(open());
    EXPECT_EQ(working_copy().alignment, 6);
    EXPECT_EQ(working_copy().frame_type, 8);
    expect_closed();
}

TEST_F(OptionDialogTest, FrameDialogVerticalBoxesSetBitsTwoAndThree) {
    frame_copy(engine::PanelBox, 8, 5);
    click(kBoxX, kBoxY[5]);  // "Vert. down": 2
    click(kBoxX, kBoxY[0]);  // "Hor. left": 0
    click(kOkX, kOkY);
    ASSERT_TRUE(open());
    EXPECT_EQ(working_copy().alignment, 8);
}

TEST_F(OptionDialogTest, FrameDialogAlignmentBoxesOfAnArrayBoxAreInactive) {
    frame_copy(engine::ArrayBox, 3, 5);
    host().wait(50);
    ASSERT_FALSE(open());
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(at(kBoxX, kBoxY[i]).valid()) << "box " << i;
    // Their captions are drawn in the inactive text colour: no dark pixel in them.
    const uint8_t dark = platform::colour_scheme().dark;
    int dark_pixels = 0, shadow_pixels = 0;
    for (int y = kOy + 94; y < kOy + 168; ++y) {
        for (int x = kOx + 45; x < kOx + 125; ++x) {
            const uint8_t p = platform::frame().get(x, y);
            dark_pixels += p == dark;
            shadow_pixels += p == platform::colour_scheme().shadow;
        }
    }
    EXPECT_EQ(dark_pixels, 0);
    EXPECT_GT(shadow_pixels, 0);

    SetUp();
    frame_copy(engine::ArrayBox, 3, 5);
    click(kBoxX, kBoxY[2]);
    click(kOkX, kOkY);
    ASSERT_TRUE(open());
    EXPECT_EQ(working_copy().alignment, 5);
    EXPECT_EQ(working_copy().frame_type, 3);
}

struct FrameEndCase {
    const char* name;
    std::function<void(OptionDialogTest&)> end;
    uint16_t frame_type;
};
void PrintTo(const FrameEndCase& c, std::ostream* out) {
    *out << c.name;
}
const FrameEndCase kFrameEndCases[] = {
    {"Ok", [](OptionDialogTest& t) { t.click(kOkX, kOkY); }, 2},
    {"Cancel", [](OptionDialogTest& t) { t.click(kOkX, kCancelY); }, 8},
    {"Esc", [](OptionDialogTest& t) { t.key(kEsc); }, 8},
};

class FrameEndTest : public OptionDialogTest, public ::testing::WithParamInterface<FrameEndCase> {};

TEST_P(FrameEndTest, FrameDialogCancelKeepsTheFrameType) {
    const FrameEndCase& c = GetParam();
    frame_copy(engine::PanelBox, 8, 5);
    // Scroll back to the top, then pick row 2 ("1xCrni Okvir").
    click(kBarX, kUpY);
    click(kBarX, kUpY);
    click(kBarX, kUpY);
    click(kBarX, kUpY);
    click(kListX, 20 + 2 + 2 * 8 + 4);
    c.end(*this);
    ASSERT_TRUE(open());
    EXPECT_EQ(working_copy().frame_type, c.frame_type);
    EXPECT_EQ(working_copy().alignment, 5);
    expect_closed();
}

INSTANTIATE_TEST_SUITE_P(OptionDialogs, FrameEndTest, ::testing::ValuesIn(kFrameEndCases),
                         case_name<FrameEndCase>);

// The bar's position and the list's first row follow each other whichever of the list, the bar
// and the step buttons moved.
struct ListStepCase {
    const char* name;
    uint16_t frame_type;
    std::function<void(OptionDialogTest&)> script;
    uint16_t first_row;
    uint16_t current_row;
};
void PrintTo(const ListStepCase& c, std::ostream* out) {
    *out << c.name;
}
const ListStepCase kListStepCases[] = {
    {"DownStep", 0, [](OptionDialogTest& t) { t.click(kBarX, kDownY); }, 1, 0},
    {"DownStepHeldStopsAt4", 0, [](OptionDialogTest& t) { t.hold(kBarX, kDownY, 2000); }, 4, 0},
    {"UpStep", 9, [](OptionDialogTest& t) { t.click(kBarX, kUpY); }, 3, 9},
    {"UpStepHeldStopsAt0", 9, [](OptionDialogTest& t) { t.hold(kBarX, kUpY, 2000); }, 0, 9},
    {"PageClickOnTheBar", 0, [](OptionDialogTest& t) { t.click(kBarX, 70); }, 4, 0},
    {"DownKeyPastTheLastVisibleRow", 3,
     [](OptionDialogTest& t) {
         for (int i = 0; i < 5; ++i) t.down_key();
     },
     1, 8},
};

class ListStepTest : public OptionDialogTest, public ::testing::WithParamInterface<ListStepCase> {};

TEST_P(ListStepTest, FrameDialogListBarAndStepsStayInStep) {
    const ListStepCase& c = GetParam();
    frame_copy(engine::PanelBox, c.frame_type, 5);
    c.script(*this);
    ASSERT_FALSE(open());
    Record list = at(kListX, 40);
    EXPECT_EQ(list.first_row(), c.first_row);
    EXPECT_EQ(list.current_row(), c.current_row);
    EXPECT_EQ(at(kBarX, 50).position(), c.first_row);
}

INSTANTIATE_TEST_SUITE_P(OptionDialogs, ListStepTest, ::testing::ValuesIn(kListStepCases),
                         case_name<ListStepCase>);

TEST_F(OptionDialogTest, FrameDialogRowChosenWithTheKeysIsTakenOnOk) {
    frame_copy(engine::PanelBox, 3, 5);
    for (int i = 0; i < 5; ++i) down_key();
    click(kOkX, kOkY);
    ASSERT_TRUE(open());
    EXPECT_EQ(working_copy().frame_type, 8);
}

// --- Picture dialog: "<<" (60,100)-(80,111), ">>" (140,100)-(160,111), Ok (50,130)-(100,146),
// Cancel (110,130)-(160,146), preview from (100,100). ---------------------------------------

constexpr int kPrevX = 70, kNextX = 150, kStepY = 105, kPicOkX = 75, kPicCancelX = 135,
              kPicButtonY = 138;

void picture_copy(uint16_t index) {
    WorkingCopy& w = working_copy();
    w.type = engine::BitmapButton;
    w.picture_index = index;
    w.picture = lists::bitmap_table_entry(index);
}

// "Next" is the ">>" button, "Prev" the "<<" one.
struct PictureStepCase {
    const char* name;
    uint16_t index;
    int step_x;
    int sounds;
    uint16_t result;
};
void PrintTo(const PictureStepCase& c, std::ostream* out) {
    *out << c.name;
}
const PictureStepCase kPictureStepCases[] = {
    {"NextAt7", 7, kNextX, 1, 7},
    {"PrevAt0", 0, kPrevX, 1, 0},
    {"NextAt6", 6, kNextX, 0, 7},
    {"PrevAt1", 1, kPrevX, 0, 0},
};

class PictureStepTest : public OptionDialogTest,
                        public ::testing::WithParamInterface<PictureStepCase> {};

TEST_P(PictureStepTest, PictureDialogSoundsTheErrorSoundAtEitherEnd) {
    const PictureStepCase& c = GetParam();
    picture_copy(c.index);
    click(c.step_x, kStepY);
    click(kPicOkX, kPicButtonY);
    ASSERT_TRUE(open());
    EXPECT_EQ(host().error_sounds(), c.sounds);
    EXPECT_EQ(working_copy().picture_index, c.result);
    EXPECT_EQ(working_copy().picture, lists::bitmap_table_entry(c.result));
    expect_closed();
}

INSTANTIATE_TEST_SUITE_P(OptionDialogs, PictureStepTest, ::testing::ValuesIn(kPictureStepCases),
                         case_name<PictureStepCase>);

TEST_F(OptionDialogTest, PictureDialogFitsTheObjectToPictureSixOnOk) {
    picture_copy(5);
    click(kNextX, kStepY);
    click(kPicOkX, kPicButtonY);
    ASSERT_TRUE(open());
    const WorkingCopy& w = working_copy();
    EXPECT_EQ(w.picture_index, 6);
    EXPECT_EQ(w.picture, lists::bitmap_table_entry(6));
    EXPECT_EQ(w.x2 - w.x1, 10);
    EXPECT_EQ(w.y2 - w.y1, 6);
}

TEST_F(OptionDialogTest, PictureDialogPreviewTakesTheSizeOfEachPicture) {
    picture_copy(5);  // 8 x 8
    click(kNextX, kStepY);
    ASSERT_FALSE(open());
    // The preview shrank to 7 x 3: the rows the 8 x 8 picture used below it are face again.
    const uint8_t face = platform::colour_scheme().face;
    int other = 0;
    for (int y = kOy + 107; y <= kOy + 111; ++y) {
        for (int x = kOx + 100; x <= kOx + 111; ++x) other += platform::frame().get(x, y) != face;
    }
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(testing_support::matches_golden("picture_dialog"));
}

TEST_F(OptionDialogTest, PictureDialogCancelKeepsThePictureAndTheBox) {
    picture_copy(2);
    click(kNextX, kStepY);
    click(kPicCancelX, kPicButtonY);
    ASSERT_TRUE(open());
    EXPECT_EQ(working_copy().picture_index, 2);
    EXPECT_EQ(working_copy().x2, 500);
    EXPECT_EQ(working_copy().y2, 350);
}

// Space and Enter on the arrow buttons run their release action, which does nothing.
TEST_F(OptionDialogTest, PictureDialogKeyboardOnlyChangesNothing) {
    picture_copy(3);
    shift_tab();
    shift_tab();  // from Ok back over ">>" to "<<"
    key(kSpace);
    key(kEnter);
    key(kTab);  // ">>"
    key(kSpace);
    key(kTab);  // Ok
    key(kEnter);
    ASSERT_TRUE(open());
    EXPECT_EQ(host().error_sounds(), 0);
    EXPECT_EQ(working_copy().picture_index, 3);
    EXPECT_EQ(working_copy().x2 - working_copy().x1, 11);  // fitted to the 8 x 8 picture
}

// --- Range dialog: range field (110,57)-(150,68) with up (152,56)-(162,62) and down
// (152,63)-(162,69); visible field (110,76)-(150,87) with up (152,75)-(162,81) and down
// (152,82)-(162,88); Ok (50,95)-(100,111). Rows and length: field (115,57)-(150,68), up and
// down as the range's, Ok (50,77)-(100,93). -------------------------------------------------

constexpr int kStepX = 157, kRangeUpY = 59, kRangeDownY = 66, kVisibleUpY = 78, kVisibleDownY = 85,
              kRangeOkY = 103, kSmallOkY = 85, kNumberOkX = 75;

void range_copy(uint16_t range, uint16_t visible) {
    WorkingCopy& w = working_copy();
    w.type = engine::VerticalScrollBar;
    w.scroll_range = range;
    w.scroll_visible = visible;
}

struct RangeStepCase {
    const char* name;
    uint16_t range, visible;
    int step_y;
    uint32_t hold_ms;  // 0: one click
    uint16_t range_after, visible_after;
};
void PrintTo(const RangeStepCase& c, std::ostream* out) {
    *out << c.name;
}
const RangeStepCase kRangeStepCases[] = {
    {"VisibleUpOnce", 100, 10, kVisibleUpY, 0, 100, 11},
    {"VisibleUpStopsAtTheRange", 100, 10, kVisibleUpY, 3000, 100, 100},
    {"VisibleDownStopsAt0", 100, 10, kVisibleDownY, 3000, 100, 0},
    {"RangeDownStopsAtTheVisiblePart", 100, 10, kRangeDownY, 3000, 10, 10},
    {"RangeDownNeverBelow1", 3, 0, kRangeDownY, 3000, 1, 0},
    {"RangeUpStopsAt65535", 65534, 10, kRangeUpY, 3000, 65535, 10},
};

class RangeStepTest : public OptionDialogTest,
                      public ::testing::WithParamInterface<RangeStepCase> {};

TEST_P(RangeStepTest, RangeDialogStepsStopAtTheOtherValue) {
    const RangeStepCase& c = GetParam();
    range_copy(c.range, c.visible);
    if (c.hold_ms == 0) {
        click(kStepX, c.step_y);
    } else {
        hold(kStepX, c.step_y, c.hold_ms);
    }
    click(kNumberOkX, kRangeOkY);
    ASSERT_TRUE(open());
    EXPECT_EQ(working_copy().scroll_range, c.range_after);
    EXPECT_EQ(working_copy().scroll_visible, c.visible_after);
    expect_closed();
}

INSTANTIATE_TEST_SUITE_P(OptionDialogs, RangeStepTest, ::testing::ValuesIn(kRangeStepCases),
                         case_name<RangeStepCase>);

TEST_F(OptionDialogTest, RangeDialogShowsBothValues) {
    range_copy(65535, 10);
    host().wait(50);
    ASSERT_FALSE(open());
    Record range = at(130, 62), visible = at(130, 81);
    ASSERT_EQ(range.type(), engine::EditBox);
    ASSERT_EQ(visible.type(), engine::EditBox);
    const std::span<uint8_t> r = range.edit_buffer(), v = visible.edit_buffer();
    EXPECT_EQ(std::string(r.begin(), r.end()), " 65535");
    EXPECT_EQ(std::string(v.begin(), v.end()), " 10   ");
    EXPECT_TRUE(testing_support::matches_golden("range_dialog"));
}

// A typed value is taken when the field is left (Tab, a click on Ok, Enter) and lies within the
// bounds; otherwise the value stays.
struct TypedCase {
    const char* name;
    uint16_t type;
    uint16_t first, second;  // the working copy values before
    bool second_field;       // type into the range dialog's second field
    const char* text;        // nullptr: only visit the field
    const char* leave;       // "tab", "ok" or "enter"
    uint16_t first_after, second_after;
};
void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedValueTest : public OptionDialogTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedValueTest, IsAcceptedOrRefusedByItsBounds) {
    const TypedCase& c = GetParam();
    WorkingCopy& w = working_copy();
    w.type = c.type;
    w.scroll_range = c.first;
    w.scroll_visible = c.second;
    w.list_rows = c.first;
    w.edit_length = c.first;
    const bool range = c.type == engine::HorizontalScrollBar || c.type == engine::VerticalScrollBar;
    // From Ok: Tab goes to Cancel, then round to the first field; Shift+Tab goes to the second.
    if (c.second_field) {
        shift_tab();
    } else {
        key(kTab);
        key(kTab);
    }
    if (c.text != nullptr) host().type(c.text).wait(20);
    const std::string leave = c.leave;
    if (leave == "enter") {
        key(kEnter);
    } else {
        if (leave == "tab") key(kTab);
        click(kNumberOkX, range ? kRangeOkY : kSmallOkY);
    }
    ASSERT_TRUE(open());
    if (range) {
        EXPECT_EQ(w.scroll_range, c.first_after);
        EXPECT_EQ(w.scroll_visible, c.second_after);
    } else if (c.type == engine::ListBox) {
        EXPECT_EQ(w.list_rows, c.first_after);
    } else {
        EXPECT_EQ(w.edit_length, c.first_after);
    }
    expect_closed();
}

constexpr uint16_t kH = engine::HorizontalScrollBar, kV = engine::VerticalScrollBar,
                   kList = engine::ListBox, kEdit = engine::EditBox;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    OptionDialogs, TypedValueTest,
    ::testing::Values(
        TypedCase{"RangeFiveBelowVisibleRefused",  kV, 100, 10, false, "5",     "tab",   100,   10},
        TypedCase{"RangeFiftyTaken",               kV, 100, 10, false, "50",    "tab",   50,    10},
        TypedCase{"RangeMaxTakenOnOk",             kH, 100, 10, false, "65535", "ok",    65535, 10},
        TypedCase{"RangePastMaxRefused",           kV, 100, 10, false, "65536", "enter", 100,   10},
        TypedCase{"RangeZeroRefused",              kV, 100, 0,  false, "0",     "tab",   100,   0},
        TypedCase{"RangeMaxSurvivesAVisit",        kV, 65535, 10, false, nullptr, "tab", 65535, 10},
        TypedCase{"RangeMaxSurvivesEnter",         kV, 65535, 10, false, nullptr, "enter", 65535, 10},
        TypedCase{"VisibleUpToRangeTaken",         kV, 100, 10, true,  "100",   "enter", 100,   100},
        TypedCase{"VisiblePastRangeRefused",       kV, 100, 10, true,  "101",   "tab",   100,   10},
        TypedCase{"VisibleZeroTaken",              kV, 100, 10, true,  "0",     "ok",    100,   0},
        TypedCase{"Rows61Refused",                 kList, 10, 0, false, "61",   "tab",   10,    0},
        TypedCase{"Rows60Taken",                   kList, 10, 0, false, "60",   "enter", 60,    0},
        TypedCase{"RowsZeroRefused",               kList, 10, 0, false, "0",    "ok",    10,    0},
        TypedCase{"Length121Refused",              kEdit, 50, 0, false, "121",  "tab",   50,    0},
        TypedCase{"LengthZeroRefused",             kEdit, 50, 0, false, "0",    "enter", 50,    0},
        TypedCase{"Length120Taken",                kEdit, 50, 0, false, "120",  "tab",   120,   0},
        TypedCase{"Length120SurvivesAVisit",       kEdit, 120, 0, false, nullptr, "tab", 120,   0}),
    testing_support::case_name<TypedCase>);
// clang-format on

struct BoundStepCase {
    const char* name;
    uint16_t type, value;
    int step_y;
    uint32_t hold_ms;  // 0: one click
    uint16_t after;
};
void PrintTo(const BoundStepCase& c, std::ostream* out) {
    *out << c.name;
}
const BoundStepCase kBoundStepCases[] = {
    {"RowsDownAt1DoesNothing", kList, 1, kRangeDownY, 0, 1},
    {"RowsUpOnce", kList, 10, kRangeUpY, 0, 11},
    {"RowsUpStopsAt60", kList, 10, kRangeUpY, 3000, 60},
    {"LengthDownStopsAt1", kEdit, 50, kRangeDownY, 3000, 1},
    {"LengthUpStopsAt120", kEdit, 50, kRangeUpY, 3000, 120},
};

class BoundStepTest : public OptionDialogTest,
                      public ::testing::WithParamInterface<BoundStepCase> {};

TEST_P(BoundStepTest, RowsAndLengthStepsStopAtTheirBounds) {
    const BoundStepCase& c = GetParam();
    WorkingCopy& w = working_copy();
    w.type = c.type;
    w.list_rows = c.value;
    w.edit_length = c.value;
    if (c.hold_ms == 0) {
        click(kStepX, c.step_y);
    } else {
        hold(kStepX, c.step_y, c.hold_ms);
    }
    click(kNumberOkX, kSmallOkY);
    ASSERT_TRUE(open());
    EXPECT_EQ(c.type == kList ? w.list_rows : w.edit_length, c.after);
}

INSTANTIATE_TEST_SUITE_P(OptionDialogs, BoundStepTest, ::testing::ValuesIn(kBoundStepCases),
                         case_name<BoundStepCase>);

// A step pressed while the field has the focus takes the typed value first, then steps it.
TEST_F(OptionDialogTest, StepAfterTypingStepsTheTypedValue) {
    range_copy(100, 10);
    key(kTab);
    key(kTab);
    host().type("40").wait(20);
    click(kStepX, kRangeUpY);
    click(kNumberOkX, kRangeOkY);
    ASSERT_TRUE(open());
    EXPECT_EQ(working_copy().scroll_range, 41);
}

struct NumberCancelCase {
    const char* name;
    uint16_t type;
    int cancel_y;
};
void PrintTo(const NumberCancelCase& c, std::ostream* out) {
    *out << c.name;
}
const NumberCancelCase kNumberCancelCases[] = {
    {"Range", kV, kRangeOkY},
    {"Rows", kList, kSmallOkY},
    {"Length", kEdit, kSmallOkY},
};

class NumberCancelTest : public OptionDialogTest,
                         public ::testing::WithParamInterface<NumberCancelCase> {};

TEST_P(NumberCancelTest, NumberDialogsCancelKeepsTheWorkingCopy) {
    const NumberCancelCase& c = GetParam();
    WorkingCopy& w = working_copy();
    w.type = c.type;
    w.scroll_range = 20;
    w.scroll_visible = 5;
    w.list_rows = 20;
    w.edit_length = 20;
    click(kStepX, kRangeUpY);
    click(135, c.cancel_y);
    ASSERT_TRUE(open());
    EXPECT_EQ(w.scroll_range, 20);
    EXPECT_EQ(w.list_rows, 20);
    EXPECT_EQ(w.edit_length, 20);
    expect_closed();
}

INSTANTIATE_TEST_SUITE_P(OptionDialogs, NumberCancelTest, ::testing::ValuesIn(kNumberCancelCases),
                         case_name<NumberCancelCase>);

TEST_F(OptionDialogTest, TypesWithoutOptionsOpenNothing) {
    for (uint16_t type : {engine::NormalButton, engine::SpriteButton, engine::CheckBoxKruzic,
                          engine::CheckBoxKvadratic}) {
        working_copy().type = type;
        const std::vector<uint8_t> before(platform::frame().data(),
                                          platform::frame().data() + platform::kFrameBytes);
        EXPECT_TRUE(open()) << type;
        EXPECT_EQ(engine::engine_context_depth(), 0u) << type;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::frame().data())) << type;
    }
}

}  // namespace

// The preview (F5 in the main loop) driven through the headless host on a button, an edit box and
// two round check boxes in a ring: focus order, shortcuts, typing and ticking as the engine runs
// them, the strip naming the routines, and after Esc or F5 the store and the frame as before.
#include "designer/preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "designer/undo.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_support.h"

namespace {

using designer_testing::frame_pixels;
using designer_testing::kActive;
using engine::Record;
using engine::Ref;

// Set-1 make codes.
constexpr uint8_t kEsc = 0x01, kTab = 0x0F, kSpace = 0x39, kF5 = 0x3F, kAlt = 0x38, kShift = 0x2A,
                  kG = 0x22, kO = 0x18;

using Host = platform::headless::HeadlessHost;

void alt(Host& h, uint8_t make) {
    h.key_down(kAlt).tap(make).key_up(kAlt);
}
void tabs(Host& h, int n) {
    for (int i = 0; i < n; ++i) h.tap(kTab);
}

int g_stored_routine_calls = 0;
engine::ActionResult stored_routine(Record) {
    ++g_stored_routine_calls;
    return engine::ActionResult::EndAccepted;
}

class PreviewTest : public designer_testing::DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        designer::clear_history();
        g_stored_routine_calls = 0;
        // Every object holds a reference to a real action, which the preview must never call.
        const Ref stored = engine::register_action(&stored_routine);
        button = add(engine::make_normal_button({{100, 100, 180, 120}, kActive, stored, 0x026F},
                                                stored, "&Ok"));
        edit = add(engine::make_edit_box({{100, 140, 300, 152}, kActive, stored}, 2, 20, "abc"));
        // The first round box uses Esc as its shortcut; the second has Alt+G.
        red = add(engine::make_round_check_box({{100, 170, 200, 180}, kActive, stored, 0x0007}, 1,
                                               0, "Red"));
        green = add(engine::make_round_check_box({{100, 190, 200, 200}, kActive, stored, 0x0267}, 0,
                                                 red, "&Green"));
        Record(red).set_u32(engine::field::next, green);
        name_routine(button, "ok_pressed");
        name_routine(green, "green_ticked");
        lists::redraw_work_area();
        // A first pass of the loop sets the pointer's shape where it rests.
        host().move(600, 300);
        run();
    }

    static void name_routine(Ref object, const std::string& name) {
        std::span<uint8_t> field = lists::object_routine_name(object);
        std::fill(field.begin(), field.end(), uint8_t(' '));
        std::copy(name.begin(), name.end(), field.begin());
    }

    static std::vector<uint8_t> store_bytes() {
        std::vector<uint8_t> bytes;
        for (std::span<uint8_t> block :
             {designer::list_block_bytes(), designer::slot_store_bytes()})
            bytes.insert(bytes.end(), block.begin(), block.end());
        return bytes;
    }
    static std::string edit_text(Ref r) {
        std::span<uint8_t> b = Record(r).edit_buffer();
        return {b.begin(), b.end()};
    }
    // The pixels of a box, ends included, row after row.
    static std::vector<uint8_t> pixels_in(const engine::Box& b) {
        std::vector<uint8_t> out;
        for (int y = b.y1; y <= b.y2; ++y)
            for (int x = b.x1; x <= b.x2; ++x) out.push_back(platform::frame().get(x, y));
        return out;
    }

  public:
    // The case tables reshape the list through these.
    using DesignerFixture::add;
    Ref button = 0, edit = 0, red = 0, green = 0;
};

using testing_support::case_name;

struct TabCase {
    const char* name;
    int tabs;
    bool shift;
    int focus;  // index in the list
};
void PrintTo(const TabCase& c, std::ostream* out) {
    *out << c.name;
}
const TabCase kTabCases[] = {
    {"Start", 0, false, 0},     {"OneTab", 1, false, 1},     {"TwoTabs", 2, false, 2},
    {"ThreeTabs", 3, false, 3}, {"WrapsRound", 4, false, 0}, {"ShiftTab", 1, true, 3},
};

class PreviewTabTest : public PreviewTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(PreviewTabTest, TabOrderFollowsTheListFromTheFirstObject) {
    const TabCase& c = GetParam();
    host().tap(kF5);
    if (c.shift) host().key_down(kShift);
    tabs(host(), c.tabs);
    if (c.shift) host().key_up(kShift);
    EXPECT_EQ(run(), -1);
    // The script ended inside the preview.
    EXPECT_EQ(engine::state().focus_object, lists::object_at(c.focus));
    EXPECT_EQ(engine::state().default_object, 0u);
}

INSTANTIATE_TEST_SUITE_P(Preview, PreviewTabTest, ::testing::ValuesIn(kTabCases),
                         case_name<TabCase>);

struct StripCase {
    const char* name;
    void (*script)(Host&);
    const char* strip;  // the routine named, or the type name without one
};
void PrintTo(const StripCase& c, std::ostream* out) {
    *out << c.name;
}
const StripCase kStripCases[] = {
    {"AltOPressesTheButton", [](Host& h) { alt(h, kO); },
     " Preview: ok_pressed    (F5 or Esc leaves)"},
    {"AClickOnTheButton", [](Host& h) { h.move(140, 110).press().wait(30).release(); },
     " Preview: ok_pressed    (F5 or Esc leaves)"},
    {"AltGTicksTheSecondBox", [](Host& h) { alt(h, kG); },
     " Preview: green_ticked    (F5 or Esc leaves)"},
    {"SpaceOnTheTickedBoxWhichHasNoRoutineName",
     [](Host& h) {
         tabs(h, 2);
         h.tap(kSpace);
     },
     " Preview: CheckBoxKruzic    (F5 or Esc leaves)"},
    {"LeavingTheEditBoxNotifiesIt", [](Host& h) { tabs(h, 2); },
     " Preview: EditBox    (F5 or Esc leaves)"},
};

class PreviewStripTest : public PreviewTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(PreviewStripTest, ShortcutsTypingAndTicksWorkAndTheStripNamesTheRoutine) {
    const StripCase& c = GetParam();
    host().tap(kF5);
    c.script(host());
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(designer::preview_strip_text(), c.strip);
    EXPECT_EQ(g_stored_routine_calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Preview, PreviewStripTest, ::testing::ValuesIn(kStripCases),
                         case_name<StripCase>);

TEST_F(PreviewTest, TypedTextAndTicksShowInThePreview) {
    host().tap(kF5);
    alt(host(), kG);  // the tick moves from the first box to the second
    tabs(host(), 2);  // Green -> Ok -> the edit box, its text selected
    host().type("Hi there");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(Record(green).state(), 1);
    EXPECT_EQ(Record(red).state(), 0);
    EXPECT_EQ(edit_text(edit), "Hi there            ");
    EXPECT_EQ(g_stored_routine_calls, 0);
    // The work area, the list as it now is, the strip along the bottom.
    EXPECT_TRUE(testing_support::matches_golden("preview_typed_and_ticked"));
}

struct LeaveCase {
    const char* name;
    uint8_t leave;
};
void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

class PreviewLeaveTest : public PreviewTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PreviewLeaveTest, EscOrF5LeavesWithTheStoreAndTheFrameAsBefore) {
    const LeaveCase& c = GetParam();
    const std::vector<uint8_t> store = store_bytes();
    const std::vector<uint8_t> frame = frame_pixels();
    const engine::EngineState engine_before = engine::state();
    host().tap(kF5);
    alt(host(), kG);
    // The press button acts on release after its first repeat pause; keys come after that.
    host().move(140, 110).press().wait(30).release().wait(300);
    tabs(host(), 1);
    host().type("typed");
    host().move(600, 300).tap(c.leave);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(store == store_bytes());
    EXPECT_TRUE(frame == frame_pixels());
    EXPECT_EQ(engine::state().focus_object, engine_before.focus_object);
    EXPECT_EQ(engine::state().key_filter, nullptr);
    EXPECT_EQ(Record(red).state(), 1);
    EXPECT_EQ(edit_text(edit).substr(0, 3), "abc");
    EXPECT_EQ(g_stored_routine_calls, 0);
    EXPECT_EQ(designer::undo_count(), 0);  // the preview is no step
    // The loop runs on: Esc opens the main menu again.
    host().tap(kEsc);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(platform::frame().get(191, 141), designer_testing::kDark);
}

// Esc from the edit box, although the first round box has Esc as its shortcut; or F5.
INSTANTIATE_TEST_SUITE_P(Preview, PreviewLeaveTest,
                         ::testing::Values(LeaveCase{"Esc", kEsc}, LeaveCase{"F5", kF5}),
                         case_name<LeaveCase>);

TEST_F(PreviewTest, FocusStartsOnTheFirstObjectThatCanTakeIt) {
    Record(button).set_flag(engine::NeZaKey, true);
    host().tap(kF5);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(engine::state().focus_object, edit);
}

// Where a ring leads that the preview must not follow: the ring is cut there, so what lies
// beyond is neither cleared nor drawn.
struct RingCase {
    const char* name;
    // Reshapes the fixture's ring; returns the ticked record that lies beyond the cut.
    Ref (*shape)(PreviewTest&);
    void (*script)(Host&);
    bool green_ticked;  // the box the script ticks: Green, else Red
};
void PrintTo(const RingCase& c, std::ostream* out) {
    *out << c.name;
}

// A round box outside the store, which a ring read from a file could name; Alt+G ticks Green,
// whose ring leads there.
Ref out_of_the_store(PreviewTest& t) {
    static engine::Arena outside(engine::kSegmentTest + 0x50, 64);
    const Ref stranger =
        outside.add(engine::make_round_check_box({{0, 0, 10, 10}, kActive}, 1, t.red, ""));
    Record(t.green).set_u32(engine::field::next, stranger);
    return stranger;
}
// Red -> Green -> Blue -> Red, and Green, ticked, deleted: its slot is free but keeps its bytes,
// and Red still names it. A click on Red ticks Red.
Ref into_a_freed_slot(PreviewTest& t) {
    const Ref blue =
        t.add(engine::make_round_check_box({{100, 210, 200, 220}, kActive}, 0, t.red, "Blue"));
    Record(t.green).set_u32(engine::field::next, blue);
    Record(t.green).set_state(1);
    Record(t.red).set_state(0);
    lists::remove_object(t.green);
    lists::redraw_work_area();
    return t.green;
}

const RingCase kRingCases[] = {
    {"OutOfTheStore", out_of_the_store, [](Host& h) { alt(h, kG); }, true},
    {"IntoAFreedSlot", into_a_freed_slot,
     [](Host& h) { h.move(105, 175).press().wait(30).release().wait(30).move(400, 300); }, false},
};

class PreviewRingTest : public PreviewTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(PreviewRingTest, TickingFollowsNoRingOutOfThePreviewedList) {
    const RingCase& c = GetParam();
    const Ref beyond = c.shape(*this);
    const engine::Box area = box_of(beyond);
    const std::vector<uint8_t> area_before = pixels_in(area);
    host().tap(kF5);
    c.script(host());
    EXPECT_EQ(run(), -1);
    // The copy is still attached: the records as the preview left them.
    EXPECT_EQ(Record(c.green_ticked ? green : red).state(), 1);
    EXPECT_EQ(Record(beyond).state(), 1);
    EXPECT_TRUE(pixels_in(area) == area_before);
    EXPECT_EQ(g_stored_routine_calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Preview, PreviewRingTest, ::testing::ValuesIn(kRingCases),
                         case_name<RingCase>);

}  // namespace

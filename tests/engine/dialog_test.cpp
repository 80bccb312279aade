// The dialog loop driven through the headless host: press buttons on the virtual clock, OneClick
// buttons that sink and rise, check boxes and their rings, focus moves and the marks they redraw,
// shortcuts, Enter and Space by focus type, edit-box notifications, ArrayBox actions while the
// pointer rests, and actions that end the dialog.
#include "engine/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/builders.h"
#include "engine/engine.h"
#include "platform/display.h"
#include "tests/engine/engine_fixture.h"

namespace {

using namespace engine;
using engine_testing::case_name;
using platform::headless::EndOfScript;
using platform::headless::HeadlessHost;

constexpr uint8_t kScanA = 0x1E, kScanB = 0x30, kScanAlt = 0x38, kScanTab = 0x0F, kScanEnter = 0x1C,
                  kScanEsc = 0x01, kScanSpace = 0x39, kScanUp = 0x48, kScanDown = 0x50,
                  kScanLeft = 0x4B, kScanRight = 0x4D;

constexpr uint16_t kButton = CrniOkvir | Aktivan | Postoji | OneClick;
constexpr uint16_t kPressButton = CrniOkvir | Aktivan | Postoji;
constexpr uint16_t kField = CrniOkvir | Aktivan | Postoji;
constexpr uint16_t kCheck = Aktivan | Postoji;
constexpr uint16_t kLabel = Aktivan | Postoji | NeZaKey;

enum class Outcome { Accepted, Cancelled, ScriptEnded };

class DialogTest : public engine_testing::DialogFixture {
  protected:
    // Sets focus and default, draws the list and runs it until an action ends it or the
    // script runs out.
    Outcome run(Ref list, Ref focus, Ref default_object) {
        set_focus_object(focus);
        set_default_object(default_object);
        draw_list(list);
        return run_again(list);
    }
    // Runs the list with the engine state as it is.
    Outcome run_again(Ref list) {
        try {
            return run_dialog(list) ? Outcome::Cancelled : Outcome::Accepted;
        } catch (const EndOfScript&) {
            return Outcome::ScriptEnded;
        }
    }

    static ActionResult on_accept(Record self) {
        log_call(self, Kind::Proc);
        return ActionResult::EndAccepted;
    }
    static ActionResult on_cancel(Record self) {
        log_call(self, Kind::Proc);
        return ActionResult::EndCancelled;
    }

    const Ref accept_ = register_action(&on_accept);
    const Ref cancel_ = register_action(&on_cancel);
};

// --- Press buttons ---------------------------------------------------------------------------

// A press button at (100,100)-(180,120) pressed at 100 ms; the script moves off to (400,300)
// and back at the given times; Esc ends the dialog through a Cancel button afterwards.
struct PressCase {
    const char* name;
    std::function<void(HeadlessHost&)> script;  // starts at the press; times relative to it
    std::vector<uint64_t> repeats;              // relative to the press
    uint64_t action;                            // relative to the press
};
// The case's name, so that test names and failure messages stay the same on every build.
void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<uint64_t> held_schedule(uint64_t until) {
    std::vector<uint64_t> out = {0, 205, 390, 555, 700, 825, 930, 1015, 1080, 1125, 1150};
    for (uint64_t t = 1155; t < until; t += 5) out.push_back(t);
    return out;
}

class PressButtonTest : public DialogTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressButtonTest, RepeatsOnTheScheduleAndActsOnRelease) {
    const PressCase& c = GetParam();
    Ref button = add(make_normal_button({{100, 100, 180, 120}, kPressButton, proc_}, repeat_, "+"));
    Ref cancel = add(make_normal_button({{300, 100, 380, 120}, kButton, cancel_, 0x0007},
                                        no_action(), "Cancel"));
    Ref l = list({button, cancel});
    host().move(140, 110).wait(100).press();
    c.script(host());
    host().wait(100).tap(kScanEsc);

    ASSERT_EQ(run(l, cancel, cancel), Outcome::Cancelled);
    std::vector<uint64_t> expected_repeats;
    for (uint64_t t : c.repeats) expected_repeats.push_back(100 + t);
    EXPECT_EQ(times(button, Kind::Repeat), expected_repeats);
    EXPECT_EQ(times(button, Kind::Proc), std::vector<uint64_t>{100 + c.action});
    EXPECT_FALSE(Record(button).has(Pritisnut));
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, PressButtonTest,
    ::testing::Values(
        // Held over the button: the pause falls by 20 ms from 205 to 5 ms; the release is seen
        // when the running pause ends.
        PressCase{"Held", [](HeadlessHost& h) { h.wait(1300).release(); }, held_schedule(1300),
                  1300},
        // Off at 500 (seen at 555, no call then), back at 800: the schedule restarts at 205.
        PressCase{"LeaveAndReturn",
                  [](HeadlessHost& h) {
                      h.wait(500).move(400, 300).wait(300).move(140, 110).wait(500).release();
                  },
                  {0, 205, 390, 800, 1005, 1190},
                  1355},
        // Released while off the button: the action is still called, at the release.
        PressCase{"ReleasedOutside",
                  [](HeadlessHost& h) { h.wait(500).move(400, 300).wait(300).release(); },
                  {0, 205, 390},
                  800},
        // Moved off and released within one pause (390 to 555): the action comes when the
        // pause ends, not at the next movement.
        PressCase{"ReleasedOutsideDuringAPause",
                  [](HeadlessHost& h) {
                      h.wait(500).move(400, 300).wait(20).release().wait(1000).move(410, 300);
                  },
                  {0, 205, 390},
                  555}),
    case_name<PressCase>);

TEST_F(DialogTest, RepeatActionEndingTheDialogLeavesTheButtonPressed) {
    Ref button =
        add(make_normal_button({{100, 100, 180, 120}, kPressButton, proc_}, accept_, "Go"));
    Ref l = list({button});
    host().move(140, 110).wait(50).press().wait(500).release();
    EXPECT_EQ(run(l, button, button), Outcome::Accepted);
    EXPECT_EQ(times(button, Kind::Proc), std::vector<uint64_t>{50});  // the repeat, logged as proc
    EXPECT_TRUE(Record(button).has(Pritisnut));
}

// --- OneClick buttons --------------------------------------------------------------------------

enum class Look { Raised, Pressed, Other };

class OneClickTest : public DialogTest {
  protected:
    // The button's top rows, clear of the pointer, which rests further down and right.
    static constexpr int kX = 100, kY = 100, kW = 60, kH = 6;

    std::vector<uint8_t> region_of(const platform::headless::Frame& f) {
        std::vector<uint8_t> out;
        for (int y = kY; y < kY + kH; ++y) {
            for (int x = kX; x < kX + kW; ++x) out.push_back(f.at(x, y));
        }
        return out;
    }
    // The looks the presented frames showed, repeated looks folded into one.
    std::vector<Look> looks(const std::vector<uint8_t>& raised,
                            const std::vector<uint8_t>& pressed) {
        std::vector<Look> out;
        for (const platform::headless::Frame& f : host().frames()) {
            std::vector<uint8_t> r = region_of(f);
            Look look = r == raised ? Look::Raised : r == pressed ? Look::Pressed : Look::Other;
            if (look == Look::Other) continue;
            if (out.empty() || out.back() != look) out.push_back(look);
        }
        return out;
    }
};

TEST_F(OneClickTest, SinksAndRisesWithThePointerAndActsOnlyOnReleaseOverIt) {
    Ref button = add(make_normal_button({{100, 100, 180, 120}, kButton, proc_}, 0, "Ok"));
    Ref cancel = add(make_normal_button({{300, 100, 380, 120}, kButton, cancel_, 0x0007},
                                        no_action(), "Cancel"));
    Ref l = list({button, cancel});
    set_focus_object(button);
    set_default_object(cancel);
    Record(button).set_flag(Pritisnut, true);
    draw_object(button);
    const std::vector<uint8_t> pressed = region(kX, kY, kW, kH);
    Record(button).set_flag(Pritisnut, false);
    draw_object(button);
    const std::vector<uint8_t> raised = region(kX, kY, kW, kH);
    ASSERT_NE(pressed, raised);

    host().keep_all_frames(true);
    // Press, leave, come back, leave again and release outside: no action.
    host().move(170, 115).wait(50).press().wait(50).move(400, 300).wait(50).move(170, 115);
    host().wait(50).move(400, 300).wait(50).release();
    // Press, leave, come back and release over it: the action, at the release.
    host().wait(50).move(170, 115).press().wait(50).move(400, 300).wait(50).move(170, 115);
    host().wait(50).release().wait(50).tap(kScanEsc);

    ASSERT_EQ(run(l, button, cancel), Outcome::Cancelled);
    EXPECT_EQ(times(button, Kind::Proc), std::vector<uint64_t>{450});
    EXPECT_EQ(
        looks(raised, pressed),
        (std::vector<Look>{Look::Raised, Look::Pressed, Look::Raised, Look::Pressed, Look::Raised,
                           Look::Pressed, Look::Raised, Look::Pressed, Look::Raised}));
}

TEST_F(DialogTest, ZaUdubitiButtonStaysSunkenAfterItsAction) {
    Ref button =
        add(make_normal_button({{100, 100, 180, 120}, kButton | ZaUdubiti, proc_}, 0, "Keep"));
    Ref plain = add(make_normal_button({{200, 100, 280, 120}, kButton, proc_}, 0, "Plain"));
    Ref l = list({button, plain});
    host().click(140, 110).wait(50).click(240, 110);
    EXPECT_EQ(run(l, button, button), Outcome::ScriptEnded);
    EXPECT_EQ(proc_order(), (std::vector<Ref>{button, plain}));
    EXPECT_TRUE(Record(button).has(Pritisnut));
    EXPECT_FALSE(Record(plain).has(Pritisnut));
}

TEST_F(DialogTest, OneClickActionEndsTheDialogWithItsOutcome) {
    Ref ok = add(make_normal_button({{100, 100, 180, 120}, kButton, accept_}, 0, "Ok"));
    Ref cancel = add(make_normal_button({{200, 100, 280, 120}, kButton, cancel_}, 0, "Cancel"));
    Ref l = list({ok, cancel});
    host().click(240, 110);
    EXPECT_EQ(run(l, ok, ok), Outcome::Cancelled);
    host().wait(50).click(140, 110);
    EXPECT_EQ(run_again(l), Outcome::Accepted);
    EXPECT_EQ(proc_order(), (std::vector<Ref>{cancel, ok}));
}

TEST_F(DialogTest, NeZaKeyButtonNotifiesTheFocusedEditBoxAndLeavesTheFocus) {
    Ref edit = add(make_edit_box({{100, 60, 200, 71}, kField, proc_}, 2, 8, "12"));
    Ref arrow = add(make_normal_button({{220, 60, 240, 71}, kButton | NeZaKey, proc_}, 0, "^"));
    Ref l = list({edit, arrow});
    host().click(230, 65);
    EXPECT_EQ(run(l, edit, edit), Outcome::ScriptEnded);
    EXPECT_EQ(proc_order(), (std::vector<Ref>{edit, arrow}));
    EXPECT_EQ(state().focus_object, edit);
}

// --- Check boxes -----------------------------------------------------------------------------

enum class RingShape { Closed, OpenLoop, Dangling, IntoAnotherType, OutOfTheList, Zero };

class CheckRingTest : public DialogTest, public ::testing::WithParamInterface<RingShape> {};

TEST_P(CheckRingTest, TickingClearsTheOthersAndAlwaysEnds) {
    Ref a = add(make_round_check_box({{100, 100, 200, 110}, kCheck, proc_}, 0, 0, "A"));
    Ref b = add(make_round_check_box({{100, 120, 200, 130}, kCheck, proc_}, 1, 0, "B"));
    Ref c = add(make_round_check_box({{100, 140, 200, 150}, kCheck, proc_}, 1, 0, "C"));
    Ref other = add(make_normal_button({{300, 100, 380, 120}, kButton, proc_}, repeat_, "x"));
    // A ticked round box that is not in the running list (a deleted object's record, say).
    Ref stranger = add(make_round_check_box({{100, 160, 200, 170}, kCheck, proc_}, 1, 0, "S"));
    auto link = [](Ref from, Ref to) { Record(from).set_u32(field::next, to); };
    link(b, c);
    switch (GetParam()) {
        case RingShape::Closed:
            link(a, b);
            link(c, a);
            break;
        case RingShape::OpenLoop:  // a -> b -> c -> b -> c ...
            link(a, b);
            link(c, b);
            break;
        case RingShape::Dangling:  // a -> b -> c -> nowhere
            link(a, b);
            link(c, make_ref(kSegmentTest + 0x0F00, 4));
            break;
        case RingShape::IntoAnotherType:  // a -> b -> c -> a button, which is left alone
            link(a, b);
            link(c, other);
            break;
        case RingShape::OutOfTheList:  // a -> b -> c -> the stranger -> a: cut before it
            link(a, b);
            link(c, stranger);
            link(stranger, a);
            break;
        case RingShape::Zero:
            link(a, 0);
            break;
    }
    // The whole button record.
    const std::span<const uint8_t> other_bytes = Record(other).bytes().first(24);
    const std::vector<uint8_t> other_before(other_bytes.begin(), other_bytes.end());
    const std::vector<uint8_t> stranger_area = region(100, 160, 101, 12);
    Ref l = list({a, b, c, other});
    host().click(105, 105);
    EXPECT_EQ(run(l, other, other), Outcome::ScriptEnded);
    EXPECT_EQ(Record(a).state(), 1);
    const bool cleared = GetParam() != RingShape::Zero;
    EXPECT_EQ(Record(b).state(), cleared ? 0 : 1);
    EXPECT_EQ(Record(c).state(), cleared ? 0 : 1);
    EXPECT_EQ(proc_order(), std::vector<Ref>{a});
    EXPECT_EQ(state().focus_object, a);
    EXPECT_EQ(std::vector<uint8_t>(other_bytes.begin(), other_bytes.end()), other_before);
    // What is not in the list is neither cleared nor drawn.
    EXPECT_EQ(Record(stranger).state(), 1);
    EXPECT_EQ(region(100, 160, 101, 12), stranger_area);
}

const char* ring_shape_name(RingShape shape) {
    const char* const names[] = {"Closed",          "OpenLoop",     "Dangling",
                                 "IntoAnotherType", "OutOfTheList", "Zero"};
    return names[int(shape)];
}
void PrintTo(RingShape shape, std::ostream* out) {
    *out << ring_shape_name(shape);
}
std::string ring_name(const ::testing::TestParamInfo<RingShape>& info) {
    return ring_shape_name(info.param);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CheckRingTest,
                         ::testing::Values(RingShape::Closed, RingShape::OpenLoop,
                                           RingShape::Dangling, RingShape::IntoAnotherType,
                                           RingShape::OutOfTheList, RingShape::Zero),
                         ring_name);

TEST_F(DialogTest, SquareCheckBoxTogglesOnEachClickAndTakesTheFocus) {
    Ref box = add(make_square_check_box({{100, 100, 200, 110}, kCheck, proc_}, 0, "Crni"));
    Ref other = add(make_normal_button({{300, 100, 380, 120}, kButton, proc_}, 0, "x"));
    Ref l = list({box, other});
    host().click(105, 105);
    EXPECT_EQ(run(l, other, other), Outcome::ScriptEnded);
    EXPECT_EQ(Record(box).state(), 1);
    EXPECT_EQ(state().focus_object, box);
    host().wait(50).click(105, 105);
    EXPECT_EQ(run_again(l), Outcome::ScriptEnded);
    EXPECT_EQ(Record(box).state(), 0);
    EXPECT_EQ(proc_order(), (std::vector<Ref>{box, box}));
}

TEST_F(DialogTest, TickRedrawsTheRingMembersItClears) {
    Ref a = add(make_round_check_box({{200, 100, 300, 110}, kCheck, proc_}, 0, 0, "A"));
    Ref b = add(make_round_check_box({{200, 120, 300, 130}, kCheck, proc_}, 1, 0, "B"));
    Ref c = add(make_round_check_box({{200, 140, 300, 150}, kCheck, proc_}, 1, 0, "C"));
    Record(a).set_u32(field::next, b);
    Record(b).set_u32(field::next, c);
    Record(c).set_u32(field::next, a);
    // The 12 by 12 picture at a box's top-left corner, as drawn for each state.
    auto picture = [](Ref box) { return region(Record(box).x1(), Record(box).y1(), 12, 12); };
    draw_object(a);
    const std::vector<uint8_t> clear = picture(a);
    draw_object(b);
    const std::vector<uint8_t> ticked = picture(b);
    ASSERT_NE(clear, ticked);

    Ref l = list({a, b, c});
    host().tap(kScanSpace);
    EXPECT_EQ(run(l, a, a), Outcome::ScriptEnded);
    ASSERT_EQ(Record(b).state(), 0);
    EXPECT_EQ(picture(a), ticked);
    EXPECT_EQ(picture(b), clear);
    EXPECT_EQ(picture(c), clear);
}

// --- Keys: shortcuts, Enter, Space -------------------------------------------------------------

TEST_F(DialogTest, SameShortcutTwiceTheFirstActiveExistingOneWinsEveryTime) {
    Ref inactive =
        add(make_normal_button({{10, 10, 90, 30}, CrniOkvir | Postoji, proc_, 0x0261}, 0, "&a"));
    Ref hidden =
        add(make_normal_button({{10, 40, 90, 60}, CrniOkvir | Aktivan, proc_, 0x0261}, 0, "&a"));
    Ref first = add(make_normal_button({{100, 10, 180, 30}, kButton, proc_, 0x0261}, 0, "&a"));
    Ref second = add(make_normal_button({{200, 10, 280, 30}, kButton, proc_, 0x0261}, 0, "&a"));
    Ref box = add(make_square_check_box({{300, 10, 400, 20}, kCheck, proc_, 0x0078}, 0, "&x"));
    Ref l = list({inactive, hidden, first, second, box});
    alt(kScanA);
    alt(kScanA);
    host().type("x");
    EXPECT_EQ(run(l, second, second), Outcome::ScriptEnded);
    EXPECT_EQ(proc_order(), (std::vector<Ref>{first, first, box}));
    EXPECT_EQ(Record(box).state(), 1);  // toggled as Space would
    EXPECT_EQ(state().focus_object, box);
}

TEST_F(DialogTest, AltShortcutActsEvenFromAnEditBox) {
    Ref edit = add(make_edit_box({{100, 60, 200, 71}, kField, proc_}, 2, 8, "abc"));
    Ref button = add(make_normal_button({{100, 100, 180, 120}, kButton, proc_, 0x0261}, 0, "&a"));
    Ref plain = add(make_normal_button({{200, 100, 280, 120}, kButton, proc_, 0x0062}, 0, "&b"));
    Ref l = list({edit, button, plain});
    host().type("b");  // typed into the box: plain shortcuts need the focus outside it
    alt(kScanA);
    EXPECT_EQ(run(l, edit, button), Outcome::ScriptEnded);
    EXPECT_EQ(text_of(edit), "bbc     ");
    // The box is notified as it loses the focus, then the button acts.
    EXPECT_EQ(proc_order(), (std::vector<Ref>{edit, button}));
    EXPECT_EQ(state().focus_object, button);
}

TEST_F(DialogTest, EscGoesToTheEditBoxAndCancelsOnceTheFocusLeftIt) {
    Ref edit = add(make_edit_box({{100, 60, 200, 71}, kField, proc_}, 2, 8, "abc"));
    Ref cancel = add(make_normal_button({{100, 100, 180, 120}, kButton, cancel_, 0x0007},
                                        no_action(), "Cancel"));
    Ref l = list({edit, cancel});
    host().wait(100).tap(kScanEsc).wait(100).tap(kScanTab).wait(100).tap(kScanEsc);
    ASSERT_EQ(run(l, edit, cancel), Outcome::Cancelled);
    // The edit box was notified when Tab took the focus away; Cancel ran at the second Esc.
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[0].self, edit);
    EXPECT_EQ(calls_[0].at_ms, 200u);
    EXPECT_EQ(calls_[1].self, cancel);
    EXPECT_EQ(calls_[1].at_ms, 300u);
    EXPECT_EQ(text_of(edit), "abc     ");  // Esc typed nothing
}

// An edit box whose action would end the dialog accepted is only ever notified: Enter goes on
// to the default object (which cancels), and losing the focus or a NeZaKey press goes on too.
enum { kNotified = 0, kArrow = 1, kNext = 2, kCancelDefault = 3 };

struct NotifyCase {
    const char* name;
    std::function<void(HeadlessHost&)> script;
    Outcome outcome;
    std::vector<int> called;  // objects whose action ran, in order
    int focus;                // the focus object at the end
};
void PrintTo(const NotifyCase& c, std::ostream* out) {
    *out << c.name;
}

class NotificationTest : public DialogTest, public ::testing::WithParamInterface<NotifyCase> {};

TEST_P(NotificationTest, NeverEndsTheDialog) {
    const NotifyCase& c = GetParam();
    const std::vector<Ref> objects = {
        add(make_edit_box({{100, 60, 200, 71}, kField, accept_}, 2, 8, "12")),
        add(make_normal_button({{220, 60, 240, 71}, kButton | NeZaKey, proc_}, 0, "^")),
        add(make_normal_button({{100, 100, 180, 120}, kButton, proc_, 0x0262}, 0, "&b")),
        add(make_normal_button({{200, 100, 280, 120}, kButton, cancel_}, 0, "Default")),
    };
    Ref l = arena.add_list(objects);
    c.script(host());
    EXPECT_EQ(run(l, objects[kNotified], objects[kCancelDefault]), c.outcome);
    std::vector<Ref> called;
    for (int i : c.called) called.push_back(objects[size_t(i)]);
    EXPECT_EQ(proc_order(), called);
    EXPECT_EQ(state().focus_object, objects[size_t(c.focus)]);
}

void alt_b(HeadlessHost& h) {
    h.key_down(kScanAlt).tap(kScanB).key_up(kScanAlt);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Notifications, NotificationTest, ::testing::Values(
    NotifyCase{"Enter", [](HeadlessHost& h) { h.tap(kScanEnter); },
               Outcome::Cancelled, {kNotified, kCancelDefault}, kNotified},
    NotifyCase{"TabTakesTheFocus", [](HeadlessHost& h) { h.tap(kScanTab); },
               Outcome::ScriptEnded, {kNotified}, kNext},
    NotifyCase{"NeZaKeyButton", [](HeadlessHost& h) { h.click(230, 65); },
               Outcome::ScriptEnded, {kNotified, kArrow}, kNotified},
    NotifyCase{"AltShortcut", alt_b,
               Outcome::ScriptEnded, {kNotified, kNext}, kNext}),
    case_name<NotifyCase>);
// clang-format on

// One dialog: a button, an edit box, a square check box, a round check box and the default.
class KeyTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        objects_ = {
            add(make_normal_button({{10, 10, 90, 30}, kButton, proc_}, 0, "Button")),
            add(make_edit_box({{10, 40, 110, 51}, kField, proc_}, 2, 8, "12")),
            add(make_square_check_box({{10, 60, 110, 70}, kCheck, proc_}, 0, "Square")),
            add(make_round_check_box({{10, 80, 110, 90}, kCheck, proc_}, 0, 0, "Round")),
            add(make_normal_button({{10, 100, 90, 120}, kButton, proc_}, 0, "Default")),
            add(make_normal_button({{10, 130, 90, 150}, kButton, proc_, 0x000A}, 0, "Pad")),
        };
        Record(objects_[3]).set_u32(field::next, objects_[3]);
        list_ = arena.add_list(objects_);
    }
    Ref obj(int i) const { return i < 0 ? 0 : objects_[size_t(i)]; }
    std::vector<Ref> objects_;
    Ref list_ = 0;
};

enum { kBtn = 0, kEdit = 1, kSquare = 2, kRound = 3, kDefault = 4, kPad = 5, kNone = -1 };

struct KeyCase {
    const char* name;
    int focus;
    int default_object;
    std::function<void(HeadlessHost&)> keys;
    std::vector<int> called;  // objects whose action ran, in order
    uint8_t square_state;
    uint8_t round_state;
};
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyDispatchTest : public KeyTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDispatchTest, ActsByTheFocusType) {
    const KeyCase& c = GetParam();
    c.keys(host());
    EXPECT_EQ(run(list_, obj(c.focus), obj(c.default_object)), Outcome::ScriptEnded);
    std::vector<Ref> called;
    for (int i : c.called) called.push_back(obj(i));
    EXPECT_EQ(proc_order(), called);
    EXPECT_EQ(Record(obj(kSquare)).state(), c.square_state);
    EXPECT_EQ(Record(obj(kRound)).state(), c.round_state);
}

void enter(HeadlessHost& h) {
    h.tap(kScanEnter);
}
void space(HeadlessHost& h) {
    h.tap(kScanSpace);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDispatchTest,
    ::testing::Values(KeyCase{"EnterOnButton", kBtn, kDefault, enter, {kBtn}, 0, 0},
                      KeyCase{"EnterOnEditBox", kEdit, kDefault, enter, {kEdit, kDefault}, 0, 0},
                      KeyCase{"EnterOnSquareCheckBox", kSquare, kDefault, enter, {kDefault}, 0, 0},
                      KeyCase{"EnterWithoutDefault", kSquare, kNone, enter, {}, 0, 0},
                      KeyCase{"EnterWithoutFocus", kNone, kDefault, enter, {kDefault}, 0, 0},
                      KeyCase{"KeypadEnterIsNotEnter",
                              kBtn,
                              kDefault,
                              [](HeadlessHost& h) { h.tap(kScanEnter, true); },
                              {kPad},
                              0,
                              0},
                      KeyCase{"SpaceTogglesSquare", kSquare, kDefault, space, {kSquare}, 1, 0},
                      KeyCase{"SpaceTicksRound", kRound, kDefault, space, {kRound}, 0, 1},
                      KeyCase{"SpaceOnButton", kBtn, kDefault, space, {kBtn}, 0, 0},
                      KeyCase{"SpaceWithoutFocus", kNone, kDefault, space, {}, 0, 0},
                      KeyCase{"SpaceInEditBoxIsTyped", kEdit, kDefault, space, {}, 0, 0}),
    case_name<KeyCase>);

// --- Focus moves -------------------------------------------------------------------------------

// Entries: 0 button, 1 inactive button, 2 NeZaKey button, 3 button, 4 NeZaKey label,
// 5 square check box, 6 list box. Eligible: 0, 3, 5, 6.
class FocusTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        Ref rows = arena.add(make_row_texts({"one", "two"}));
        objects_ = {
            add(make_normal_button({{10, 10, 90, 30}, kButton, proc_}, 0, "A")),
            add(make_normal_button({{100, 10, 180, 30}, CrniOkvir | Postoji, proc_}, 0, "B")),
            add(make_normal_button({{200, 10, 280, 30}, kButton | NeZaKey, proc_}, 0, "C")),
            add(make_normal_button({{300, 10, 380, 30}, kButton, proc_}, 0, "D")),
            add(make_panel_box({{10, 40, 110, 52}, kLabel, proc_}, 0, 0, "label")),
            add(make_square_check_box({{10, 60, 110, 70}, kCheck, proc_}, 0, "E")),
            add(make_list_box({{10, 80, 110, 100}, kField, proc_}, rows, 0, 0, 2, 2)),
        };
        list_ = arena.add_list(objects_);
    }
    std::vector<Ref> objects_;
    Ref list_ = 0;
};

struct FocusCase {
    const char* name;
    int from;  // -1: no focus, 7: a record outside the list
    uint8_t scan;
    bool shift;
    int to;
    std::vector<int> made_inactive = {};  // entries whose Aktivan flag is cleared first
};
void PrintTo(const FocusCase& c, std::ostream* out) {
    *out << c.name;
}

class FocusMoveTest : public FocusTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusMoveTest, MovesToTheNextEligibleEntry) {
    const FocusCase& c = GetParam();
    Ref outside = add(make_normal_button({{400, 400, 480, 420}, kButton, proc_}, 0, "out"));
    Ref from = c.from < 0 ? 0 : c.from == 7 ? outside : objects_[size_t(c.from)];
    for (int i : c.made_inactive) {
        Record r(objects_[size_t(i)]);
        r.set_u16(field::status, uint16_t(r.status() & ~Aktivan));
    }
    const bool extended = c.scan != kScanTab;
    if (c.shift) {
        shifted(c.scan, extended);
    } else {
        host().tap(c.scan, extended);
    }
    EXPECT_EQ(run(list_, from, objects_[0]), Outcome::ScriptEnded);
    EXPECT_EQ(state().focus_object, objects_[size_t(c.to)]);
    EXPECT_TRUE(calls_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FocusMoveTest,
    ::testing::Values(
        FocusCase{"TabSkipsInactiveAndNeZaKey", 0, kScanTab, false, 3},
        FocusCase{"TabWrapsToFirst", 6, kScanTab, false, 0},
        FocusCase{"ShiftTabWrapsToLast", 0, kScanTab, true, 6},
        FocusCase{"ShiftTabBack", 5, kScanTab, true, 3},
        FocusCase{"UpOnButton", 3, kScanUp, false, 0},
        FocusCase{"DownOnButton", 3, kScanDown, false, 5},
        FocusCase{"LeftOnCheckBox", 5, kScanLeft, false, 3},
        FocusCase{"RightOnCheckBox", 5, kScanRight, false, 6},
        FocusCase{"LeftOnListBox", 6, kScanLeft, false, 5},
        FocusCase{"TabWithoutFocus", -1, kScanTab, false, 0},
        FocusCase{"ShiftTabWithoutFocus", -1, kScanTab, true, 6},
        FocusCase{"TabWithoutFocusToTheOnlyEligibleLast", -1, kScanTab, false, 6, {0, 3, 5}},
        FocusCase{"ShiftTabWithoutFocusToTheOnlyEligibleFirst", -1, kScanTab, true, 0, {3, 5, 6}},
        FocusCase{"TabFromOutsideTheList", 7, kScanTab, false, 0},
        FocusCase{"ShiftTabFromOutsideTheList", 7, kScanTab, true, 6}),
    case_name<FocusCase>);

TEST_F(DialogTest, FocusMoveWithNothingEligibleKeepsTheFocus) {
    Ref inactive = add(make_normal_button({{10, 10, 90, 30}, CrniOkvir | Postoji, proc_}, 0, "A"));
    Ref label = add(make_panel_box({{10, 40, 110, 52}, kLabel, proc_}, 0, 0, "label"));
    Ref arrow = add(make_normal_button({{100, 10, 180, 30}, kButton | NeZaKey, proc_}, 0, "B"));
    Ref l = list({inactive, label, arrow});
    host().tap(kScanTab);
    shifted(kScanTab);
    host().tap(kScanDown, true);
    EXPECT_EQ(run(l, label, arrow), Outcome::ScriptEnded);
    EXPECT_EQ(state().focus_object, label);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(DialogTest, FocusMoveInAnEmptyListDoesNothing) {
    Ref l = list({});
    host().tap(kScanTab).tap(kScanEnter).tap(kScanSpace);
    EXPECT_EQ(run(l, 0, 0), Outcome::ScriptEnded);
    EXPECT_EQ(state().focus_object, 0u);
}

TEST_F(DialogTest, FocusMoveDoesNotAskForPostoji) {
    Ref a = add(make_normal_button({{10, 10, 90, 30}, kButton, proc_}, 0, "A"));
    Ref hidden = add(
        make_normal_button({{100, 10, 180, 30}, CrniOkvir | Aktivan | OneClick, proc_}, 0, "H"));
    Ref b = add(make_normal_button({{200, 10, 280, 30}, kButton, proc_}, 0, "B"));
    Ref l = list({a, hidden, b});
    host().tap(kScanTab);
    EXPECT_EQ(run(l, a, a), Outcome::ScriptEnded);
    EXPECT_EQ(state().focus_object, hidden);
}

// A focus change redraws the object losing the focus (its dotted ring goes) and the default
// object, whose extra dark ring shows while the focus is on anything but a NormalButton.
class FocusMarkTest : public DialogTest {
  protected:
    // The buttons here are CrniOkvir and lie clear of the pointer. Inside their dark ring and
    // the bevel comes the focus ring, whose top row alternates with the shadow colour while it
    // is dotted. The default mark adds a dark ring outside, moving the others one pixel in.
    static bool dotted_ring_shown(Ref button, int inset) {
        const Record r(button);
        const std::vector<uint8_t> top =
            region(r.x1() + inset, r.y1() + inset, r.x2() - r.x1() - 2 * inset + 1, 1);
        return std::count(top.begin(), top.end(), scheme().shadow) > 0;
    }
    static bool default_ring_shown(Ref button) {
        const Record r(button);
        // The row inside the outer ring: the button's own dark ring under the default mark,
        // otherwise the bevel's light top.
        return pixel((r.x1() + r.x2()) / 2, r.y1() + 1) == scheme().dark;
    }
};

TEST_F(FocusMarkTest, FocusChangeRedrawsThePreviousFocusAndTheDefault) {
    Ref a = add(make_normal_button({{200, 10, 280, 30}, kButton, proc_}, 0, "A"));
    Ref edit = add(make_edit_box({{200, 40, 300, 51}, kField, proc_}, 2, 8, "12"));
    Ref b = add(make_normal_button({{200, 60, 280, 80}, kButton, proc_}, 0, "B"));
    Ref d = add(make_normal_button({{200, 100, 280, 120}, kButton, proc_}, 0, "Default"));
    Ref l = list({a, edit, b, d});
    set_focus_object(a);
    set_default_object(d);
    draw_list(l);
    ASSERT_TRUE(dotted_ring_shown(a, 2));
    ASSERT_FALSE(default_ring_shown(d));

    // Into the edit box: a's ring goes, the default takes its mark.
    host().tap(kScanTab);
    EXPECT_EQ(run_again(l), Outcome::ScriptEnded);
    ASSERT_EQ(state().focus_object, edit);
    EXPECT_FALSE(dotted_ring_shown(a, 2));
    EXPECT_TRUE(default_ring_shown(d));

    // On to another NormalButton: the default's mark goes again.
    host().tap(kScanTab);
    EXPECT_EQ(run_again(l), Outcome::ScriptEnded);
    ASSERT_EQ(state().focus_object, b);
    EXPECT_TRUE(dotted_ring_shown(b, 2));
    EXPECT_FALSE(default_ring_shown(d));
}

// --- ArrayBox ------------------------------------------------------------------------------

TEST_F(DialogTest, ArrayBoxActsOnEveryPassWhileThePointerRestsOnIt) {
    Ref area = add(make_array_box({{100, 100, 300, 200}, kLabel, proc_}, 1));
    Ref l = list({area});
    host().move(200, 150).wait(1000).move(400, 300).wait(500).move(401, 300);
    EXPECT_EQ(run(l, 0, 0), Outcome::ScriptEnded);
    const std::vector<uint64_t> at = times(area, Kind::Proc);
    size_t first_second = 0;
    for (uint64_t t : at) {
        EXPECT_LT(t, 1000u) << "called after the pointer left";
        if (t < 1000) ++first_second;
    }
    EXPECT_GE(first_second, 50u);
}

}  // namespace

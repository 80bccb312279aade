// The arrow keys and the grid in the main loop, driven through the headless host: one table of
// key presses and drags with the boxes they give (the borders, the minimum size, Shift, Ctrl,
// the grid and Shift during a drag), a run of nudges as one undo step, what happens with no
// touched object, and the grid's dots while a drag runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "designer/drags.h"
#include "designer/nudge.h"
#include "designer/undo.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/colours.h"
#include "platform/display.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_support.h"

namespace {

using designer_testing::kWorkArea;
using engine::Box;
using engine::Ref;
using Host = platform::headless::HeadlessHost;

// Set-1 make codes; the arrows are extended keys.
constexpr uint8_t kShift = 0x2A, kCtrl = 0x1D, kAlt = 0x38, kG = 0x22, kZ = 0x2C, kEsc = 0x01,
                  kN = 0x31, kD = 0x20, kEnter = 0x1C;
constexpr uint8_t kLeft = 0x4B, kRight = 0x4D, kUp = 0x48, kDown = 0x50;

constexpr int kParkX = 620, kParkY = 20;

void arrow(Host& h, uint8_t make, uint8_t modifier = 0, int times = 1) {
    if (modifier) h.key_down(modifier);
    for (int i = 0; i < times; ++i) h.tap(make, true);
    if (modifier) h.key_up(modifier);
}
void grid_key(Host& h) {
    h.tap(kG);
}
// Pressed at the start, through the middle, released at the end.
void drag(Host& h, int x1, int y1, int x2, int y2, bool shift = false) {
    if (shift) h.key_down(kShift);
    h.move(x1, y1).press().wait(20).move((x1 + x2) / 2, (y1 + y2) / 2).wait(20).move(x2, y2);
    h.wait(20).release().wait(20);
    if (shift) h.key_up(kShift);
}
// Pressed at the start, through (x2, y2), released at the end.
void drag(Host& h, int x1, int y1, int x2, int y2, int x3, int y3) {
    h.move(x1, y1).press().wait(20).move(x2, y2).wait(20).move(x3, y3).wait(20).release().wait(20);
}
// A click on the body touches the object without moving it (the grid is off then).
void touch_at(Host& h, int x, int y) {
    h.click(x, y).wait(20);
}

bool same(const Box& a, const Box& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
std::string text(const Box& b) {
    return "(" + std::to_string(b.x1) + "," + std::to_string(b.y1) + ")-(" + std::to_string(b.x2) +
           "," + std::to_string(b.y2) + ")";
}

class NudgeGridTest : public designer_testing::DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        designer::clear_history();
        designer::forget_touched();
        designer::grid_on() = false;
    }
    void TearDown() override {
        designer::grid_on() = false;
        DesignerFixture::TearDown();
    }
};

// Each case starts with one panel and touches it with a click on its body (at the box's
// centre), then plays its script.
struct BoxCase {
    const char* name;
    Box start;
    void (*script)(Host&);
    Box expected;
};
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr Box kPanel = {100, 100, 200, 150};
// clang-format off
const BoxCase kBoxCases[] = {
    {"RightMovesOne",          kPanel, [](Host& h) { arrow(h, kRight); },             {101, 100, 201, 150}},
    {"LeftUpDown",             kPanel, [](Host& h) { arrow(h, kLeft); arrow(h, kUp, 0, 2); arrow(h, kDown); },
                                                                                        {99, 99, 199, 149}},
    {"ShiftRightMovesEight",   kPanel, [](Host& h) { arrow(h, kRight, kShift); },     {108, 100, 208, 150}},
    {"ShiftUpTwiceMovesSixteen", kPanel, [](Host& h) { arrow(h, kUp, kShift, 2); },   {100, 84, 200, 134}},
    {"LeftStopsAtZero",        {0, 10, 50, 40}, [](Host& h) { arrow(h, kLeft); },     {0, 10, 50, 40}},
    {"ShiftLeftStopsAtZero",   {3, 10, 53, 40}, [](Host& h) { arrow(h, kLeft, kShift); }, {0, 10, 50, 40}},
    {"ShiftUpStopsAtZero",     {10, 5, 60, 35}, [](Host& h) { arrow(h, kUp, kShift); }, {10, 0, 60, 30}},
    {"ShiftRightStopsAt639",   {600, 10, 635, 40}, [](Host& h) { arrow(h, kRight, kShift); }, {604, 10, 639, 40}},
    {"DownStopsAt479",         {10, 440, 60, 479}, [](Host& h) { arrow(h, kDown); },  {10, 440, 60, 479}},
    {"CtrlRightWidens",        kPanel, [](Host& h) { arrow(h, kRight, kCtrl); },      {100, 100, 201, 150}},
    {"CtrlUpAndLeftShrink",    kPanel, [](Host& h) { arrow(h, kUp, kCtrl); arrow(h, kLeft, kCtrl, 3); },
                                                                                        {100, 100, 197, 149}},
    {"CtrlLeftStopsAtSeven",   {100, 100, 108, 120}, [](Host& h) { arrow(h, kLeft, kCtrl, 3); },
                                                                                        {100, 100, 107, 120}},
    {"CtrlRightStopsAt639",    {600, 10, 639, 40}, [](Host& h) { arrow(h, kRight, kCtrl); }, {600, 10, 639, 40}},
    {"CtrlDownStopsAt479",     {10, 440, 60, 479}, [](Host& h) { arrow(h, kDown, kCtrl); }, {10, 440, 60, 479}},
    // Alt moves a PanelBox without what lies inside it; alone, it moves as a plain arrow does.
    {"AltArrowMovesOne",       kPanel, [](Host& h) { arrow(h, kRight, kAlt); },       {101, 100, 201, 150}},
    {"DragWithoutGrid",        kPanel, [](Host& h) { drag(h, 150, 120, 163, 127); },  {113, 107, 213, 157}},
    // Grab offset (50, 20): the top-left corner (113, 107) goes to the grid point (112, 104).
    {"GridSnapsTheMove",       kPanel, [](Host& h) { grid_key(h); drag(h, 150, 120, 163, 127); },
                                                                                        {112, 104, 212, 154}},
    // (108, 100), half a step past grid points on both axes, goes up to (112, 104).
    {"GridSnapsHalfwayUp",     kPanel, [](Host& h) { grid_key(h); drag(h, 150, 120, 158, 120); },
                                                                                        {112, 104, 212, 154}},
    {"ShiftDuringTheDragSnapsNothing", kPanel, [](Host& h) { grid_key(h); drag(h, 150, 120, 163, 127, true); },
                                                                                        {113, 107, 213, 157}},
    {"GridTwiceIsOff",         kPanel, [](Host& h) { grid_key(h); grid_key(h); drag(h, 150, 120, 163, 127); },
                                                                                        {113, 107, 213, 157}},
    // The corner snaps to (544, 104), but the box is kept inside 639: the border wins.
    {"GridMoveStopsAtTheRightBorder", kPanel, [](Host& h) { grid_key(h); drag(h, 150, 120, 590, 120); },
                                                                                        {539, 104, 639, 154}},
    {"GridSnapsTheResize",     kPanel, [](Host& h) { grid_key(h); drag(h, 197, 147, 221, 173); },
                                                                                        {100, 100, 224, 176}},
    {"GridResizeKeepsTheMinimum", kPanel, [](Host& h) { grid_key(h); drag(h, 197, 147, 102, 102); },
                                                                                        {100, 100, 107, 107}},
    {"GridResizeStopsAt639",   {600, 400, 630, 430}, [](Host& h) { grid_key(h); drag(h, 627, 427, 639, 479); },
                                                                                        {600, 400, 639, 479}},
    {"ShiftDuringTheResizeSnapsNothing", kPanel, [](Host& h) { grid_key(h); drag(h, 197, 147, 221, 173, true); },
                                                                                        {100, 100, 221, 173}},
    // A click with the grid on, and a drag that comes back to where it began, leave an object
    // off the grid where it is (a click is how it is touched for the arrow keys).
    {"GridClickMovesNothing",  {101, 101, 201, 151}, [](Host& h) { grid_key(h); touch_at(h, 150, 125); },
                                                                                        {101, 101, 201, 151}},
    {"GridDragBackToItsStartMovesNothing", {101, 101, 201, 151},
                               [](Host& h) { grid_key(h); drag(h, 150, 125, 190, 165, 150, 125); }, {101, 101, 201, 151}},
    {"GridGripClickResizesNothing", {101, 101, 201, 151}, [](Host& h) { grid_key(h); drag(h, 198, 148, 198, 148); },
                                                                                        {101, 101, 201, 151}},
    // Off its press point the move snaps, one pixel away too.
    {"GridDragOnePixelSnaps",  {101, 101, 201, 151}, [](Host& h) { grid_key(h); drag(h, 150, 125, 151, 125); },
                                                                                        {104, 104, 204, 154}},
    // The grid leaves the arrow keys alone.
    {"GridDoesNotSnapANudge",  kPanel, [](Host& h) { grid_key(h); arrow(h, kRight); }, {101, 100, 201, 150}},
    // The drag touches the object too: the keys act on the moved box.
    {"NudgeAfterADrag",        kPanel, [](Host& h) { drag(h, 150, 120, 160, 130); arrow(h, kLeft, kShift); },
                                                                                        {102, 110, 202, 160}},
};
// clang-format on

class NudgeBoxTest : public NudgeGridTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(NudgeBoxTest, KeysAndDragsGiveTheBox) {
    const BoxCase& c = GetParam();
    const Ref r = add_panel(c.start);
    lists::redraw_work_area();
    touch_at(host(), (c.start.x1 + c.start.x2) / 2, (c.start.y1 + c.start.y2) / 2);
    c.script(host());
    host().move(kParkX, kParkY);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(same(box_of(r), c.expected))
        << text(box_of(r)) << ", expected " << text(c.expected);
    EXPECT_EQ(host().error_sounds(), 0);
    // The old box erased, the list drawn, no dots left.
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
}

INSTANTIATE_TEST_SUITE_P(NudgeGrid, NudgeBoxTest, ::testing::ValuesIn(kBoxCases),
                         testing_support::case_name<BoxCase>);

TEST_F(NudgeGridTest, ARunOfNudgesOfOneObjectIsOneStep) {
    const Ref r = add_panel(kPanel);
    lists::redraw_work_area();
    touch_at(host(), 150, 125);
    arrow(host(), kRight, 0, 3);
    arrow(host(), kDown, kShift);
    arrow(host(), kRight, kCtrl);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(same(box_of(r), {103, 108, 204, 158})) << text(box_of(r));
    EXPECT_EQ(designer::undo_count(), 1);
    host().key_down(kCtrl).tap(kZ).key_up(kCtrl);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(same(box_of(r), kPanel)) << text(box_of(r));
    EXPECT_EQ(designer::undo_count(), 0);
}

TEST_F(NudgeGridTest, AnotherObjectOrAnUndoBetweenNudgesStartsANewStep) {
    const Ref a = add_panel(kPanel);
    const Ref b = add_panel({300, 100, 400, 150});
    lists::redraw_work_area();
    touch_at(host(), 150, 125);
    arrow(host(), kRight);
    touch_at(host(), 350, 125);
    arrow(host(), kRight);
    touch_at(host(), 151, 125);
    arrow(host(), kRight, 0, 2);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(designer::undo_count(), 3);
    // An undo ends the run: the next nudge is a step of its own.
    host().key_down(kCtrl).tap(kZ).key_up(kCtrl);
    arrow(host(), kDown);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(designer::undo_count(), 3);
    EXPECT_TRUE(same(box_of(a), {101, 101, 201, 151})) << text(box_of(a));
    EXPECT_TRUE(same(box_of(b), {301, 100, 401, 150})) << text(box_of(b));
    host().key_down(kCtrl).tap(kZ).key_up(kCtrl);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(same(box_of(a), {101, 100, 201, 150})) << text(box_of(a));
}

TEST_F(NudgeGridTest, ARunThatComesBackLeavesNoStep) {
    const Ref r = add_panel(kPanel);
    lists::redraw_work_area();
    touch_at(host(), 150, 125);
    arrow(host(), kRight, 0, 2);
    arrow(host(), kLeft, 0, 2);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(same(box_of(r), kPanel));
    EXPECT_EQ(designer::undo_count(), 0);
}

// With no touched object an arrow key gives the error sound and changes nothing, also when a new
// object has taken the slot of the one touched before (as a Load or Add would fill it).
struct UntouchedCase {
    const char* name;
    void (*script)(Host&);
};
void PrintTo(const UntouchedCase& c, std::ostream* out) {
    *out << c.name;
}
const UntouchedCase kUntouchedCases[] = {
    {"AtStart", [](Host&) {}},
    {"AfterNew",
     [](Host& h) {
         touch_at(h, 150, 125);
         h.tap(kEsc).wait(20).key_down(kAlt).tap(kN).key_up(kAlt).wait(20);
     }},
    {"AfterDelete",
     [](Host& h) {
         touch_at(h, 150, 125);
         h.click(150, 125, platform::headless::kRight).wait(20);
         h.key_down(kAlt).tap(kD).key_up(kAlt).wait(20);
     }},
};

class UntouchedTest : public NudgeGridTest, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(UntouchedTest, ArrowsSoundTheErrorAndChangeNothing) {
    add_panel(kPanel);
    add_panel({300, 100, 400, 150});
    lists::redraw_work_area();
    GetParam().script(host());
    host().move(kParkX, kParkY).wait(20);
    EXPECT_EQ(run(), -1);
    add_panel({100, 300, 200, 350});  // into the lowest free slot
    lists::redraw_work_area();
    const std::vector<uint8_t> store(designer::slot_store_bytes().begin(),
                                     designer::slot_store_bytes().end());
    const int steps = designer::undo_count();
    arrow(host(), kRight);
    arrow(host(), kDown, kCtrl);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(host().error_sounds(), 2);
    EXPECT_EQ(std::vector<uint8_t>(designer::slot_store_bytes().begin(),
                                   designer::slot_store_bytes().end()),
              store);
    EXPECT_EQ(designer::undo_count(), steps);
}

INSTANTIATE_TEST_SUITE_P(NudgeGrid, UntouchedTest, ::testing::ValuesIn(kUntouchedCases),
                         testing_support::case_name<UntouchedCase>);

TEST_F(NudgeGridTest, ABitmapButtonMovesButItsBoxFollowsItsPicture) {
    const Ref picture = lists::bitmap_table_entry(0);
    const uint16_t x2 = uint16_t(100 + lists::picture_width(picture) + 3);
    const uint16_t y2 = uint16_t(100 + lists::picture_height(picture) + 3);
    const Ref r = add(
        engine::make_bitmap_button({{100, 100, x2, y2}, designer_testing::kActive}, 0, picture));
    lists::redraw_work_area();
    touch_at(host(), 102, 102);
    arrow(host(), kRight);
    arrow(host(), kRight, kCtrl);
    host().move(kParkX, kParkY);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(same(box_of(r), {101, 100, uint16_t(x2 + 1), y2})) << text(box_of(r));
    EXPECT_EQ(host().error_sounds(), 1);
}

TEST_F(NudgeGridTest, GridDotsShowOnTheBackgroundOnlyWhileADragRuns) {
    add_panel(kPanel);
    lists::redraw_work_area();
    const uint8_t shadow = platform::colour_scheme().shadow;
    host().keep_all_frames(true);
    grid_key(host());
    host().move(150, 120).press().wait(20).move(170, 140).wait(20).move(180, 150).wait(20);
    host().release().wait(20).move(kParkX, kParkY);
    EXPECT_EQ(run(), -1);
    // The frames shown while the button was held carry the dots.
    int with_dots = 0;
    for (const platform::headless::Frame& f : host().frames()) {
        if (f.at(8, 8) != shadow) continue;
        ++with_dots;
        EXPECT_EQ(f.at(632, 472), shadow);
        EXPECT_EQ(f.at(96, 96), shadow);    // just outside the panel's box
        EXPECT_EQ(f.at(9, 8), kWorkArea);   // between the points
        EXPECT_NE(f.at(104, 104), shadow);  // none on the panel
        EXPECT_NE(f.at(120, 120), shadow);
    }
    EXPECT_GT(with_dots, 0);
    EXPECT_EQ(platform::frame().get(8, 8), kWorkArea);
    EXPECT_TRUE(designer_testing::shows_fresh_draw());  // dots gone, the moved panel drawn
}

TEST_F(NudgeGridTest, WithoutTheGridADragShowsNoDots) {
    add_panel(kPanel);
    lists::redraw_work_area();
    host().keep_all_frames(true);
    host().move(150, 120).press().wait(20).move(170, 140).wait(20).release().wait(20);
    EXPECT_EQ(run(), -1);
    ASSERT_FALSE(host().frames().empty());
    for (const platform::headless::Frame& f : host().frames()) EXPECT_EQ(f.at(8, 8), kWorkArea);
}

TEST(Snapped, RoundsToTheNearestGridPoint) {
    // clang-format off
    const std::pair<int, int> cases[] = {
        {0, 0}, {3, 0}, {4, 8}, {7, 8}, {8, 8}, {11, 8}, {12, 16}, {636, 640},
        {-3, 0}, {-4, 0}, {-5, -8}, {-12, -8}, {-13, -16},
    };
    // clang-format on
    for (auto [v, expected] : cases) EXPECT_EQ(designer::snapped(v), expected) << v;
}

}  // namespace

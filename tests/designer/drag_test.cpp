// Moving and resizing objects through the main loop on the headless host: the borders, the
// wrap below zero, clicks on the grip, the minimum size, the redraw at the release and the list
// order; and the box arithmetic itself for the cases no pointer can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "designer/drags.h"
#include "engine/engine.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/rings.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_support.h"

namespace {

using designer_testing::kDark;
using designer_testing::kWorkArea;
using engine::Box;
using engine::Ref;

void expect_box(const Box& actual, const Box& expected, const char* what) {
    EXPECT_EQ(actual.x1, expected.x1) << what;
    EXPECT_EQ(actual.y1, expected.y1) << what;
    EXPECT_EQ(actual.x2, expected.x2) << what;
    EXPECT_EQ(actual.y2, expected.y2) << what;
}

int count_colour(uint8_t colour) {
    const platform::FrameStore& f = platform::frame();
    return int(std::count(f.data(), f.data() + platform::kFrameBytes, colour));
}

class DragTest : public designer_testing::DesignerFixture {
  protected:
    // Draw the work area, then run the main loop until the script is used up.
    void redraw_and_run() {
        lists::redraw_work_area();
        if (run() >= 0) ADD_FAILURE() << "the program exited";
    }
};

TEST_F(DragTest, MoveKeepsTheGrabOffsetAndTheSize) {
    Ref r = add_panel({100, 100, 200, 150});
    drag({{150, 120}, {160, 125}, {170, 140}});
    redraw_and_run();
    expect_box(box_of(r), {120, 120, 220, 170}, "moved");
    // The old box is work area where the new one does not cover it; no outline is left.
    const platform::FrameStore& f = platform::frame();
    EXPECT_EQ(f.get(105, 105), kWorkArea);
    // The old frame's right column and bottom row are erased too: the fill takes both edges.
    EXPECT_EQ(f.get(200, 100), kWorkArea);
    EXPECT_EQ(f.get(110, 150), kWorkArea);
    EXPECT_EQ(f.get(100, 100), kWorkArea);
    EXPECT_EQ(f.get(120, 130), kDark);  // the new left edge
    EXPECT_EQ(count_colour(platform::kOutlineColour), 0);
}

TEST_F(DragTest, OutlineFollowsThePointerWhileHeld) {
    Ref r = add_panel({100, 100, 200, 150});
    host().move(150, 120).press().move(250, 220);
    redraw_and_run();
    // Still held: the outline of the candidate box shows, the object has not moved yet.
    const platform::FrameStore& f = platform::frame();
    EXPECT_EQ(f.get(230, 200), platform::kOutlineColour);  // top edge
    EXPECT_EQ(f.get(200, 210), platform::kOutlineColour);  // left edge
    EXPECT_EQ(f.get(300, 230), platform::kOutlineColour);  // right edge
    EXPECT_EQ(f.get(250, 250), platform::kOutlineColour);  // bottom edge
    EXPECT_EQ(f.get(260, 215), kWorkArea);                 // inside is left alone
    expect_box(box_of(r), {100, 100, 200, 150}, "not yet moved");
}

// One panel dragged along a path on a fresh program: where it ends up, with no outline left.
struct PathCase {
    const char* name;
    Box start;
    std::vector<std::pair<int, int>> path;
    Box expected;
};
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class DragPathTest : public DragTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(DragPathTest, EndsWhereThePathLeavesIt) {
    const PathCase& c = GetParam();
    Ref r = add_panel(c.start);
    drag(c.path);
    redraw_and_run();
    expect_box(box_of(r), c.expected, c.name);
    EXPECT_EQ(count_colour(platform::kOutlineColour), 0);
}

// Moves stop at the borders at the object's size.
INSTANTIATE_TEST_SUITE_P(
    MoveStopsAtTheBorders, DragPathTest,
    ::testing::Values(
        PathCase{
            "RightBorder", {500, 100, 600, 150}, {{550, 120}, {639, 120}}, {539, 100, 639, 150}},
        PathCase{
            "BottomBorder", {100, 400, 200, 450}, {{150, 420}, {150, 479}}, {100, 429, 200, 479}},
        PathCase{
            "PastTheLeftBorder", {10, 100, 110, 150}, {{60, 120}, {0, 120}}, {0, 100, 100, 150}},
        PathCase{"PastTheTopBorder", {100, 10, 200, 60}, {{150, 40}, {150, 0}}, {100, 0, 200, 50}},
        PathCase{"IntoTheCorner", {300, 200, 400, 300}, {{301, 201}, {0, 479}}, {0, 379, 100, 479}},
        // Only the last position counts, even after the border was hit on the way.
        PathCase{"OutAndBack",
                 {500, 100, 600, 150},
                 {{550, 120}, {639, 120}, {560, 130}},
                 {510, 110, 610, 160}}),
    testing_support::case_name<PathCase>);

// Resizes follow the corner, with a minimum of seven.
INSTANTIATE_TEST_SUITE_P(
    ResizeFollowsTheCorner, DragPathTest,
    ::testing::Values(
        PathCase{"ClickOnTheGrip", {100, 100, 200, 150}, {{197, 147}}, {100, 100, 197, 147}},
        PathCase{
            "ClickOnTheGripsFarCorner", {100, 100, 200, 150}, {{199, 149}}, {100, 100, 199, 149}},
        PathCase{"Grow", {100, 100, 200, 150}, {{196, 146}, {300, 250}}, {100, 100, 300, 250}},
        PathCase{"ShrinkBelowTheMinimum",
                 {100, 100, 200, 150},
                 {{197, 147}, {50, 50}},
                 {100, 100, 107, 107}},
        PathCase{"OnlyNarrowerThanTheMinimum",
                 {100, 100, 200, 150},
                 {{197, 147}, {103, 140}},
                 {100, 100, 107, 140}},
        PathCase{"GrowToTheScreenCorner",
                 {100, 100, 200, 150},
                 {{197, 147}, {639, 479}},
                 {100, 100, 639, 479}}),
    testing_support::case_name<PathCase>);

TEST_F(DragTest, ReleaseRedrawsObjectsThatLayUnderTheOldBox) {
    Ref moved = add_panel({100, 100, 200, 200});
    Ref under = add_panel({150, 150, 300, 300});
    drag({{120, 120}, {420, 320}});
    redraw_and_run();
    expect_box(box_of(moved), {400, 300, 500, 400}, "moved away");
    const platform::FrameStore& f = platform::frame();
    // The part of the old box that no other object covers is work area again.
    EXPECT_EQ(f.get(100, 100), kWorkArea);
    EXPECT_EQ(f.get(149, 149), kWorkArea);
    // The second object's part inside the old box is drawn again: compare its whole rectangle
    // with that object drawn alone on a clear work area.
    auto under_rectangle = [&f] {
        std::vector<uint8_t> out;
        for (int y = 150; y <= 300; ++y)
            for (int x = 150; x <= 300; ++x) out.push_back(f.get(x, y));
        return out;
    };
    const std::vector<uint8_t> after = under_rectangle();
    platform::hide_pointer();
    platform::clear_screen(kWorkArea);
    engine::draw_object(under);
    platform::hide_pointer();
    EXPECT_EQ(after, under_rectangle());
}

TEST_F(DragTest, MoveKeepsTheListOrder) {
    Ref first = add_panel({100, 100, 200, 200});
    Ref second = add_panel({300, 100, 400, 200});
    // Move the first object over the second one.
    drag({{110, 150}, {290, 160}});
    redraw_and_run();
    expect_box(box_of(first), {280, 110, 380, 210}, "moved");
    EXPECT_EQ(lists::object_at(0), first);
    EXPECT_EQ(lists::object_at(1), second);
    // The second object is still painted over the first: its left edge crosses the first's
    // inside, and the first's right edge is hidden under the second's inside.
    const platform::FrameStore& f = platform::frame();
    EXPECT_EQ(f.get(300, 150), kDark);
    EXPECT_NE(f.get(380, 150), kDark);
}

TEST_F(DragTest, ARightPressDuringADragChangesNothing) {
    Ref r = add_panel({100, 100, 200, 150});
    host().move(150, 120).press().move(160, 130).press(platform::headless::kRight);
    host().move(170, 140).release(platform::headless::kRight).release();
    redraw_and_run();
    expect_box(box_of(r), {120, 120, 220, 170}, "moved by the left button only");
    // No menu was opened: its window's bottom-right corner is work area.
    EXPECT_EQ(platform::frame().get(410, 350), kWorkArea);
}

TEST_F(DragTest, KeysDuringADragReachTheMainLoopAfterwards) {
    add_panel({100, 100, 200, 150});
    host().move(150, 120).press().tap(0x01).move(160, 130).release();
    host().wait(20).move(160, 131);  // one more event, so the loop passes again
    redraw_and_run();
    // Esc pressed while dragging opens the menu after the release.
    EXPECT_EQ(platform::frame().get(191, 141), kDark);
}

// The box arithmetic, including the branch a pointer inside the object never reaches (a left
// edge at or past the right limit that has not wrapped).
TEST(DragBoxes, MovedBoxLimits) {
    struct Case {
        Box start;
        uint16_t gx, gy, x, y;
        Box expected;
    };
    const Case cases[] = {
        {{100, 100, 200, 150}, 50, 20, 300, 200, {250, 180, 350, 230}},
        {{100, 100, 200, 150}, 0, 0, 639, 479, {539, 429, 639, 479}},  // at the limits
        {{100, 100, 200, 150}, 0, 0, 700, 500, {539, 429, 639, 479}},  // beyond, not wrapped
        {{100, 100, 200, 150}, 0, 0, 801, 801, {0, 0, 100, 50}},       // above 800: wrapped
        {{100, 100, 200, 150}, 0, 0, 800, 800, {539, 429, 639, 479}},  // 800 is not wrapped
        {{100, 100, 200, 150}, 10, 10, 5, 5, {0, 0, 100, 50}},         // below zero
        {{0, 0, 639, 479}, 0, 0, 0, 0, {0, 0, 639, 479}},              // the whole screen
        {{100, 100, 200, 150}, 0, 0, 538, 428, {538, 428, 638, 478}},  // one short of it
    };
    for (const Case& c : cases) {
        Box b = designer::moved_box(c.start, c.gx, c.gy, c.x, c.y);
        expect_box(b, c.expected, "moved_box");
    }
}

TEST(DragBoxes, ResizedBoxMinimum) {
    expect_box(designer::resized_box({100, 100, 200, 150}, 107, 107), {100, 100, 107, 107}, "7");
    expect_box(designer::resized_box({100, 100, 200, 150}, 106, 300), {100, 100, 107, 300}, "x");
    expect_box(designer::resized_box({100, 100, 200, 150}, 0, 0), {100, 100, 107, 107}, "0");
    expect_box(designer::resized_box({100, 100, 200, 150}, 900, 900), {100, 100, 900, 900},
               "no upper limit");
    // Closer than the minimum to the right or bottom edge: the minimum ends at the edge.
    expect_box(designer::resized_box({636, 100, 638, 120}, 637, 130), {636, 100, 639, 130},
               "right edge");
    expect_box(designer::resized_box({100, 476, 120, 478}, 130, 477), {100, 476, 130, 479},
               "bottom edge");
    expect_box(designer::resized_box({639, 479, 639, 479}, 639, 479), {639, 479, 639, 479},
               "last pixel");
    expect_box(designer::resized_box({632, 472, 635, 475}, 634, 474), {632, 472, 639, 479},
               "minimum just fits");
}

// An object made two pixels wide and set at the right edge in its properties, then resized from
// its grip: the box stays on the screen, where its grip can be taken again.
TEST_F(DragTest, ResizeNextToTheRightAndBottomEdgesStaysOnTheScreen) {
    Ref r = add_panel({636, 474, 638, 477});
    drag({{637, 476}, {600, 400}});
    redraw_and_run();
    expect_box(box_of(r), {636, 474, 639, 479}, "at the corner");
    EXPECT_EQ(count_colour(platform::kOutlineColour), 0);
}

}  // namespace

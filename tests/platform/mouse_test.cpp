// The mouse state and the self-drawn pointer: built-in shapes against their letter rows, picture
// placement and clipping at the screen edges, hide/show restoring exactly what lay underneath,
// driver-unit ranges and confinement, and events arriving through the headless host.
#include "platform/mouse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/system.h"
#include "tests/support/test_support.h"

namespace {

using platform::frame;
using platform::mouse;
using platform::headless::EndOfScript;
using platform::headless::kLeft;
using platform::headless::kMiddle;
using platform::headless::kRight;

using Rows = std::vector<std::string_view>;

// clang-format off
const Rows kArrowRows = {
    "w            ", "ww           ", "w.w          ", "w..w         ", "w...w        ",
    "w....w       ", "w.....w      ", "w......w     ", "w.......w    ", "w........w   ",
    "w.........w  ", "w..........w ", "w.........www", "w......www   ", "w..ww..w     ",
    "www  w..w    ", "w    w..w    ", "      w..w   ", "      w..w   ", "       ww    ",
};
// Twenty characters to a row and 23 rows, trailing spaces included, since the shape's stored width
// and height are checked against these strings. A 'w' is drawn in the first pointer colour, a '.'
// in the second, and a space lets the screen show through. The arrow fills the upper left; a
// second figure, 9 by 9, starts at row 14, column 11.
const Rows kMoveRows = {
    "w                   ", "ww                  ", "w.w                 ", "w..w                ",
    "w...w               ", "w....w              ", "w.....w             ", "w......w            ",
    "w.......w           ", "w........w          ", "w.........w         ", "w..........w        ",
    "w.........www       ", "w......www          ", "w..ww..w   www   www", "www  w..w  ww     ww",
    "w    w..w  w w   w w", "      w..w    w w   ", "      w..w     w    ", "       ww     w w   ",
    "           w w   w w", "           ww     ww", "           www   www",
};
// The same size and outline idea as the move picture, but with the letters swapped in the arrow:
// '.' forms the edge and 'w' the inside.
const Rows kResizeRows = {
    ".                   ", "..                  ", "...                 ", ".w..                ",
    ".ww..               ", ".www..              ", ".wwww..             ", ".wwwww..            ",
    ".wwwwww..           ", ".wwwwwww..          ", ".wwwwwwww..         ", ".wwwwwwwww..        ",
    ".wwwwwww.....       ", ".wwwww....          ", ".w....w.   www   www", "...  .w..  ww     ww",
    ".    .ww.  w w   w w", "      .w..    w w   ", "      .ww.     w    ", "       ..     w w   ",
    "           w w   w w", "           ww     ww", "           www   www",
};
// clang-format on

// A background where neighbouring pixels differ and none has the pointer colours 1 or 15.
void fill_pattern() {
    // The remainder is 0 to 199, so the values run from 20 to 219 and fit a byte. One step right
    // adds 7 and one step down adds 13 (modulo 200), so a background put back one pixel off shows
    // up. The low colours the tests draw with, such as 3, 4, 5, 7 and 9, stay outside the range
    // too.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) frame().put(x, y, uint8_t(20 + (x * 7 + y * 13) % 200));
}

// Copies the bytes out, because the frame itself goes on changing while the test draws.
std::vector<uint8_t> snapshot() {
    const uint8_t* d = frame().data();
    return std::vector<uint8_t>(d, d + platform::kFrameBytes);
}

// `background` with the letter picture laid on at (left, top), clipped to the screen.
std::vector<uint8_t> with_picture(std::vector<uint8_t> background, const Rows& rows, int left,
                                  int top, uint8_t first = 1, uint8_t second = 15) {
    // The background came in by value, so the caller's copy stays as it was and one test can build
    // several expected screens from pattern_.
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const int x = left + int(c), y = top + int(r);
            // Only the right and bottom edges are tested, so left and top must not be negative.
            // Without the column test, x = 640 in row y would land on column 0 of row y + 1.
            if (x > 639 || y > 479 || rows[r][c] == ' ') continue;
            // Any letter other than '.' takes the first colour. By default that is 1 for 'w' and
            // 15 for '.'.
            background[size_t(y * 640 + x)] = rows[r][c] == '.' ? second : first;
        }
    }
    return background;
}

::testing::AssertionResult screen_is(const std::vector<uint8_t>& want) {
    // Counts every differing pixel but describes the first alone, so a misplaced picture gives one
    // short message instead of hundreds. The wanted screen must hold kFrameBytes bytes. The index
    // turns back into a place by the row length: 48050 is (50, 75).
    const uint8_t* d = frame().data();
    int wrong = 0;
    std::string first;
    for (int i = 0; i < platform::kFrameBytes; ++i) {
        if (d[i] == want[size_t(i)]) continue;
        if (wrong++ == 0) {
            char text[64];
            std::snprintf(text, sizeof text, "(%d, %d) is %d, expected %d", i % 640, i / 640, d[i],
                          want[size_t(i)]);
            first = text;
        }
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ, first " << first;
}

// Every test starts with the pattern on the screen and no pointer over it. The copy in pattern_
// serves both as the base for expected pictures and as the screen that must return once the
// pointer is hidden.
class MouseTest : public testing_support::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        // The pattern goes in after the base set-up and is copied before any test calls
        // mouse_init(), so the copy holds no pointer pixels.
        fill_pattern();
        pattern_ = snapshot();
    }
    std::vector<uint8_t> pattern_;
};

struct ShapeCase {
    const char* name;
    const uint8_t* shape;
    const Rows* rows;
    int width;
};
// The case's name, so that test names and failure messages stay the same on every build.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class BuiltInShapeTest : public MouseTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(BuiltInShapeTest, PictureBytesAreTheLetterRows) {
    const ShapeCase& c = GetParam();
    const Rows& rows = *c.rows;
    const uint8_t* s = c.shape;
    // A shape begins with its width and height as 16-bit words, low byte first, and then has one
    // byte per pixel, row by row. These are assertions that stop the test, because the loops below
    // index the shape by both sizes.
    ASSERT_EQ(s[0] | (s[1] << 8), c.width);
    ASSERT_EQ(size_t(s[2] | (s[3] << 8)), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), size_t(c.width));
        for (size_t col = 0; col < rows[r].size(); ++col) {
            // Four header bytes come before the pixels. For the arrow, 13 wide, row 2 and column 1
            // is byte 4 + 2 * 13 + 1 = 31, which must be '.'.
            EXPECT_EQ(char(s[4 + r * size_t(c.width) + col]), rows[r][col]) << r << "," << col;
        }
    }
}

TEST_P(BuiltInShapeTest, DrawsInThePointerColours) {
    const ShapeCase& c = GetParam();
    platform::mouse_init();
    platform::set_pointer_shape(1, 0, 0, c.shape);
    // The picture already stands at the start position, so this move must also clear the old place
    // for the comparison to hold.
    platform::set_pointer_position(300, 200);
    EXPECT_TRUE(screen_is(with_picture(pattern_, *c.rows, 300, 200)));
    platform::hide_pointer();
    EXPECT_TRUE(screen_is(pattern_));
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, BuiltInShapeTest,
    testing::Values(ShapeCase{"arrow", platform::kArrowPointer, &kArrowRows, 13},
                    ShapeCase{"move", platform::kMovePointer, &kMoveRows, 20},
                    ShapeCase{"resize", platform::kResizePointer, &kResizeRows, 20}),
    testing_support::case_name<ShapeCase>);

TEST_F(MouseTest, InitShowsTheArrowAtTheDriversStartPosition) {
    platform::mouse_init();
    EXPECT_TRUE(platform::pointer_shown());
    // The start position is (50, 75), and with no hot spot offset the picture's corner lies
    // exactly there.
    EXPECT_TRUE(screen_is(with_picture(pattern_, kArrowRows, 50, 75)));
    // No event yet: the mouse state is untouched.
    EXPECT_EQ(mouse().x, 0);
    EXPECT_EQ(mouse().y, 0);
    EXPECT_EQ(mouse().event_flag, 0);
}

TEST_F(MouseTest, PictureIsClippedAtTheRightAndBottomEdges) {
    platform::mouse_init();
    // From (630, 470) only 10 of the arrow's 13 columns and 10 of its 20 rows fit on the screen.
    platform::set_pointer_position(630, 470);
    std::vector<uint8_t> want = with_picture(pattern_, kArrowRows, 630, 470);
    EXPECT_TRUE(screen_is(want));
    // Only columns 630..639 and rows 470..479 hold any of the picture.
    for (int i = 0; i < platform::kFrameBytes; ++i) {
        // This checks the expected screen itself, so that a slip in the helper's clipping can't
        // hide the same slip in the drawing. Columns wrapped past 639 would appear at x 0 to 2.
        if (want[size_t(i)] != pattern_[size_t(i)]) {
            ASSERT_GE(i % 640, 630);
            ASSERT_GE(i / 640, 470);
        }
    }
    platform::hide_pointer();
    EXPECT_TRUE(screen_is(pattern_));
    // Shown again at the edge and moved away: nothing of the skipped part comes back.
    platform::show_pointer();
    // The picture goes from a cut one to a whole one here, so the area to save and restore changes
    // size between the two drawings.
    platform::mouse_driver_report(100, 100, 0);
    EXPECT_TRUE(screen_is(with_picture(pattern_, kArrowRows, 100, 100)));
    platform::hide_pointer();
    EXPECT_TRUE(screen_is(pattern_));
}

TEST_F(MouseTest, HotSpotShiftsThePictureButNotPastTheTopLeft) {
    platform::mouse_init();
    platform::set_pointer_shape(1, 5, 3, platform::kMovePointer);
    platform::set_pointer_position(100, 100);
    // The corner is the position less the hot spot: 100 - 5 = 95 and 100 - 3 = 97.
    EXPECT_TRUE(screen_is(with_picture(pattern_, kMoveRows, 95, 97)));
    platform::set_pointer_position(2, 1);
    // Here the corner would be (2 - 5, 1 - 3) = (-3, -2). Each coordinate is held at 0 and the
    // whole picture is drawn from there, not cut at the left or top.
    EXPECT_TRUE(screen_is(with_picture(pattern_, kMoveRows, 0, 0)));
}

TEST_F(MouseTest, MovesRestoreWhatLayUnderTheOldPicture) {
    platform::mouse_init();
    struct Step {
        int x, y;
    };
    // Overlapping and far moves.
    for (Step s : {Step{53, 78}, Step{60, 70}, Step{61, 70}, Step{400, 300}, Step{405, 290}}) {
        // The first step shifts the arrow by 3 each way, so old and new places overlap. The old
        // background must be back before the new one is saved, or arrow pixels would be saved as
        // background and left behind later.
        platform::mouse_driver_report(s.x, s.y, 0);
        ASSERT_TRUE(screen_is(with_picture(pattern_, kArrowRows, s.x, s.y))) << s.x << "," << s.y;
    }
    platform::hide_pointer();
    EXPECT_TRUE(screen_is(pattern_));
    EXPECT_FALSE(platform::pointer_shown());
}

TEST_F(MouseTest, ShowDoesNotNest) {
    platform::mouse_init();
    platform::show_pointer();
    platform::show_pointer();
    // Three shows came before this, the one in mouse_init() included, and a single hide undoes
    // them all.
    platform::hide_pointer();
    EXPECT_FALSE(platform::pointer_shown());
    EXPECT_TRUE(screen_is(pattern_));
    // Hidden: events move the state, not the picture.
    platform::mouse_driver_report(200, 100, 0);
    EXPECT_EQ(mouse().x, 200);
    EXPECT_TRUE(screen_is(pattern_));
    // A hide while already hidden must write nothing. The position is now (200, 100), and the
    // background saved at (50, 75) would not match the pattern there.
    platform::hide_pointer();
    EXPECT_TRUE(screen_is(pattern_));
    platform::show_pointer();
    EXPECT_TRUE(screen_is(with_picture(pattern_, kArrowRows, 200, 100)));
}

TEST_F(MouseTest, SettingTheShapeInUseDoesNotRedraw) {
    platform::mouse_init();
    // Paint over the picture as a careless drawing would; a redraw would bring it back.
    frame().fill(50, 75, 13, 20, 123);
    std::vector<uint8_t> painted = snapshot();
    // The kind and picture are those in use, so the call is ignored as a whole, the new hot spot
    // (4, 4) included.
    platform::set_pointer_shape(1, 4, 4, platform::kArrowPointer);
    EXPECT_TRUE(screen_is(painted));
    // The hot spot was not taken either: the picture's corner stays at the pointer.
    platform::set_pointer_position(200, 200);
    // The painted block was exactly the arrow's 13 by 20 rectangle, so the restore on moving away
    // wipes all of it and the plain pattern is the right base. Had the hot spot been taken, the
    // corner would be at (196, 196).
    std::vector<uint8_t> want = with_picture(pattern_, kArrowRows, 200, 200);
    EXPECT_TRUE(screen_is(want));
    // A real change redraws at once.
    platform::set_pointer_shape(1, 0, 0, platform::kResizePointer);
    EXPECT_TRUE(screen_is(with_picture(pattern_, kResizeRows, 200, 200)));
}

TEST_F(MouseTest, PointerColoursTakeEffectAtTheNextDrawing) {
    platform::mouse_init();
    EXPECT_EQ(frame().get(50, 75), 1);   // 'w'
    EXPECT_EQ(frame().get(51, 77), 15);  // '.'
    platform::set_pointer_colours(4, 9);
    // Setting the colours leaves the drawn picture in 1 and 15; the move below is what draws it in
    // 4 and 9.
    EXPECT_TRUE(screen_is(with_picture(pattern_, kArrowRows, 50, 75)));
    platform::mouse_driver_report(70, 80, 0);
    EXPECT_TRUE(screen_is(with_picture(pattern_, kArrowRows, 70, 80, 4, 9)));
}

TEST_F(MouseTest, OtherKindsDrawPaletteIndicesWithZeroTransparent) {
    // Width 3 and height 2, then the rows 5 0 7 and 0 9 0. At (20, 30) that makes three drawn
    // pixels; the zeros leave the pattern visible.
    static const uint8_t kShape[] = {3, 0, 2, 0, 5, 0, 7, 0, 9, 0};
    platform::mouse_init();
    platform::set_pointer_shape(2, 0, 0, kShape);
    platform::set_pointer_position(20, 30);
    std::vector<uint8_t> want = pattern_;
    want[30 * 640 + 20] = 5;
    want[30 * 640 + 22] = 7;
    want[31 * 640 + 21] = 9;
    EXPECT_TRUE(screen_is(want));
    platform::hide_pointer();
    EXPECT_TRUE(screen_is(pattern_));
}

TEST_F(MouseTest, ShapeLargerThanTheSaveBufferStopsAtItsEnd) {
    // 200 x 100 palette bytes: 20,000 pixels, twice what the save buffer holds.
    static std::vector<uint8_t> shape = [] {
        // The value 3 never occurs in the pattern, so a drawn pixel can't be mistaken for
        // background. The first four bytes are then overwritten with the size.
        std::vector<uint8_t> s(4 + 200 * 100, 3);
        s[0] = 200;
        s[1] = 0;
        s[2] = 100;
        s[3] = 0;
        return s;
    }();
    platform::mouse_init();
    platform::set_pointer_shape(2, 0, 0, shape.data());
    platform::set_pointer_position(0, 0);
    EXPECT_EQ(frame().get(199, 49), 3);
    // Row 50 starts at pixel 50 * 200 = 10,000, so column 15 is pixel 10,015 and the buffer holds
    // 10,016. Drawing has to stop where saving stops, or hiding could not restore the rest.
    EXPECT_EQ(frame().get(15, 50), 3);  // pixel 10,015: the last one saved
    EXPECT_EQ(frame().get(16, 50), pattern_[50 * 640 + 16]);
    platform::hide_pointer();
    EXPECT_TRUE(screen_is(pattern_));
}

// A report at frame pixel (x, y) is clamped to the driver's range, in units of 4 across and 2
// down, and arrives as a pointer position.
struct RangeCase {
    const char* name;
    bool confine;
    // The corners are in frame pixels, both inclusive, and are not used when confine is false.
    uint16_t x1, y1, x2, y2;
    int report_x, report_y;
    int want_x, want_y;
};
void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.name;
}

class DriverRangeTest : public MouseTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(DriverRangeTest, ReportLandsInsideTheRange) {
    const RangeCase& c = GetParam();
    platform::mouse_init();
    // Confining must come before the report, since the report is clamped to the range in force
    // when it arrives.
    if (c.confine) platform::confine_pointer(c.x1, c.y1, c.x2, c.y2);
    platform::mouse_driver_report(c.report_x, c.report_y, 0);
    EXPECT_EQ(mouse().x, c.want_x);
    EXPECT_EQ(mouse().y, c.want_y);
    EXPECT_TRUE(screen_is(with_picture(pattern_, kArrowRows, c.want_x, c.want_y)));
}

// The range set by mouse_init() ends at (638, 478), one short of the screen's last column and row;
// confining to the full screen makes (639, 479) reachable. The inside case has an odd y, 101,
// which must come through unrounded.
INSTANTIATE_TEST_SUITE_P(
    Pointer, DriverRangeTest,
    testing::Values(RangeCase{"start_range_far_corner", false, 0, 0, 0, 0, 639, 479, 638, 478},
                    RangeCase{"start_range_origin", false, 0, 0, 0, 0, 0, 0, 0, 0},
                    RangeCase{"full_screen_far_corner", true, 0, 0, 639, 479, 639, 479, 639, 479},
                    RangeCase{"box_below_minimum", true, 100, 50, 200, 150, 10, 10, 100, 50},
                    RangeCase{"box_above_maximum", true, 100, 50, 200, 150, 639, 479, 200, 150},
                    RangeCase{"box_inside", true, 100, 50, 200, 150, 150, 101, 150, 101}),
    testing_support::case_name<RangeCase>);

TEST_F(MouseTest, ConfineMovesThePictureButNotTheMouseState) {
    platform::mouse_init();
    EXPECT_EQ(host().warp_x(), 50);  // the system pointer goes where the driver starts
    EXPECT_EQ(host().warp_y(), 75);
    platform::confine_pointer(0, 0, 639, 479);
    // Confining puts the pointer in the middle of the box, rounded down: 639 / 2 = 319 and 479 / 2
    // = 239. The system pointer is moved along with it, while the mouse state waits for a real
    // report.
    EXPECT_TRUE(screen_is(with_picture(pattern_, kArrowRows, 319, 239)));
    EXPECT_EQ(mouse().x, 0);
    EXPECT_EQ(mouse().y, 0);
    EXPECT_EQ(mouse().left, 0);
    EXPECT_EQ(mouse().event_flag, 0);
    EXPECT_EQ(host().warp_x(), 319);
    EXPECT_EQ(host().warp_y(), 239);

    platform::set_pointer_position(10, 20);
    EXPECT_TRUE(screen_is(with_picture(pattern_, kArrowRows, 10, 20)));
    EXPECT_EQ(mouse().x, 0);
    EXPECT_EQ(host().warp_x(), 10);
    EXPECT_EQ(host().warp_y(), 20);

    platform::mouse_driver_report(5, 6, 0);
    EXPECT_EQ(mouse().x, 5);
    EXPECT_EQ(mouse().y, 6);
    EXPECT_EQ(mouse().event_flag, 1);
}

TEST_F(MouseTest, HandlerSetsButtonsAndPositionFromDriverUnits) {
    platform::mouse_init();
    // Positions arrive in driver units and are divided with the fraction dropped: 1023 / 4 = 255
    // and 301 / 2 = 150. Of the button word 0x0105 only the low byte is kept; its bit 0 is left,
    // bit 1 right and bit 2 middle, so left and middle are down.
    platform::mouse_event_handler(0, 0x0105, 1023, 301);
    EXPECT_EQ(mouse().x, 255);
    EXPECT_EQ(mouse().y, 150);
    EXPECT_EQ(mouse().buttons, 0x05);
    EXPECT_EQ(mouse().left, 1);
    EXPECT_EQ(mouse().right, 0);
    EXPECT_EQ(mouse().middle, 1);
    EXPECT_EQ(mouse().event_flag, 1);
    EXPECT_TRUE(screen_is(with_picture(pattern_, kArrowRows, 255, 150)));
}

TEST_F(MouseTest, NothingHappensBeforeInitOrAfterShutdown) {
    platform::show_pointer();
    EXPECT_FALSE(platform::pointer_shown());
    platform::mouse_driver_report(100, 100, kLeft);
    EXPECT_EQ(mouse().x, 0);
    EXPECT_EQ(mouse().left, 0);
    EXPECT_EQ(mouse().event_flag, 0);
    EXPECT_TRUE(screen_is(pattern_));

    platform::mouse_init();
    platform::mouse_shutdown();
    // Taken after the shutdown, so it includes the arrow, and a late report must not change even
    // that.
    std::vector<uint8_t> shown = snapshot();
    platform::mouse_driver_report(300, 300, kLeft);
    EXPECT_EQ(mouse().x, 0);
    EXPECT_EQ(mouse().left, 0);
    EXPECT_EQ(mouse().event_flag, 0);
    EXPECT_TRUE(screen_is(shown));  // the picture stays where it was
}

TEST_F(MouseTest, ResetGoesBackToTheStateBeforeInit) {
    platform::mouse_init();
    platform::confine_pointer(0, 0, 639, 479);
    // The widened range lets this report reach the far corner, so the reset has both a position
    // and a pressed button to undo.
    platform::mouse_driver_report(639, 479, kRight);
    platform::mouse_reset();
    EXPECT_FALSE(platform::pointer_shown());
    EXPECT_EQ(mouse().x, 0);
    EXPECT_EQ(mouse().right, 0);
    EXPECT_EQ(mouse().event_flag, 0);
    platform::clear_screen(0);
    // The fill writes all 640 by 480 pixels, so the comparison below doesn't depend on what the
    // reset left on the screen.
    fill_pattern();
    platform::mouse_init();
    EXPECT_TRUE(screen_is(with_picture(pattern_, kArrowRows, 50, 75)));
    platform::mouse_driver_report(639, 479, 0);  // the start ranges again
    EXPECT_EQ(mouse().x, 638);
    EXPECT_EQ(mouse().y, 478);
}

TEST_F(MouseTest, InitTakesOneBlockAndDrawsWithoutIt) {
    const int before = host().memory_requests();
    // Requests are counted from the start, so before + 1 names the next one, the block
    // mouse_init() asks for.
    host().fail_memory_request(before + 1);
    platform::mouse_init();
    // The count rises by exactly one even though the request fails: there is no second try, and
    // the pointer still draws, moves and restores the background.
    EXPECT_EQ(host().memory_requests(), before + 1);
    EXPECT_TRUE(screen_is(with_picture(pattern_, kArrowRows, 50, 75)));
    platform::mouse_driver_report(60, 90, 0);
    platform::hide_pointer();
    EXPECT_TRUE(screen_is(pattern_));
}

TEST_F(MouseTest, EventsArriveThroughTheHost) {
    platform::mouse_init();
    // The whole script is queued first. Each wait below takes only as much of it as it needs, so
    // the state can be checked between events.
    host().move(100, 200).press().wait(5).move(110, 210).release().press(kRight).release(kRight);
    host().press(kMiddle);

    platform::wait_mouse_event();  // the move
    EXPECT_EQ(mouse().x, 100);
    EXPECT_EQ(mouse().y, 200);
    EXPECT_EQ(mouse().left, 0);

    // Cleared before each further wait, so that only a new event can set it again.
    mouse().event_flag = 0;
    platform::wait_mouse_event();  // the press
    EXPECT_EQ(mouse().left, 1);
    EXPECT_EQ(mouse().buttons, 1);

    // The move to (110, 210) arrives with the button still down and must not end the wait; it does
    // update the position checked below.
    platform::wait_left_release();  // through the move while held, to the release
    EXPECT_EQ(mouse().left, 0);
    EXPECT_EQ(mouse().x, 110);
    EXPECT_EQ(mouse().y, 210);
    EXPECT_TRUE(screen_is(with_picture(pattern_, kArrowRows, 110, 210)));

    mouse().event_flag = 0;
    platform::wait_mouse_event();
    EXPECT_EQ(mouse().right, 1);
    EXPECT_EQ(mouse().buttons, 2);

    mouse().event_flag = 0;
    platform::wait_mouse_event();
    EXPECT_EQ(mouse().right, 0);

    mouse().event_flag = 0;
    platform::wait_mouse_event();
    EXPECT_EQ(mouse().middle, 1);
    EXPECT_EQ(mouse().buttons, 4);

    mouse().event_flag = 0;
    // The script is used up, so the wait ends with an exception instead of hanging the test.
    EXPECT_THROW(platform::wait_mouse_event(), EndOfScript);
    // Already up: returns without waiting for anything.
    platform::wait_left_release();
}

}  // namespace

// Ring and outline primitives against the frame store: exact pixels and resulting rectangles,
// corner colours, the dotted sequence, the bank-crossing row, used-up rectangles, and the
// save/draw/restore outline round trip with its visiting order.
#include "platform/rings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/colours.h"
#include "platform/display.h"
#include "tests/support/test_support.h"

namespace {

using platform::frame;
using platform::frame_rect;

// Drawing in this value leaves no trace in a comparison, so the colours a test expects from a
// stroke must differ from it.
constexpr uint8_t kBackground = 99;

// Position and colour of one pixel in the 640 by 480 frame, used both for expected strokes and for
// observed changes.
struct Pixel {
    int x, y;
    uint8_t colour;
};

// A background where neighbouring pixels differ and no pixel has the outline colour.
void fill_pattern() {
    // Values run from 41 to 240, so they fit a byte. A step right adds 7 and a step down adds 13,
    // modulo 200: (0,0) is 41, (1,0) is 48 and (0,1) is 54. A pixel saved or restored in the wrong
    // place therefore shows up against its neighbours.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) frame().put(x, y, uint8_t(41 + (x * 7 + y * 13) % 200));
}

// Copies the whole frame, so later drawing does not alter the result and it can serve as the
// reference state.
std::vector<uint8_t> snapshot() {
    const uint8_t* d = frame().data();
    return std::vector<uint8_t>(d, d + platform::kFrameBytes);
}

// Every pixel that differs from `before`, in address order.
std::vector<Pixel> changes_since(const std::vector<uint8_t>& before) {
    std::vector<Pixel> out;
    const uint8_t* d = frame().data();
    for (int i = 0; i < platform::kFrameBytes; ++i) {
        // Index i is row times 640 plus column: 65535 gives x 255, y 102. A pixel overwritten with
        // the colour it already had is not reported.
        if (d[i] != before[size_t(i)]) out.push_back({i % 640, i / 640, d[i]});
    }
    return out;
}

// Width and height are kept in the rectangle beside the corners and are differences, not pixel
// counts: x from 11 to 19 is width 8 although it spans nine pixels. Both forms are checked because
// a primitive has to move them together.
void expect_rect(int x1, int y1, int x2, int y2, int width, int height) {
    const platform::FrameRect& r = frame_rect();
    EXPECT_EQ(r.x1, x1);
    EXPECT_EQ(r.y1, y1);
    EXPECT_EQ(r.x2, x2);
    EXPECT_EQ(r.y2, y2);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
}

class RingsTest : public testing_support::HostTest {
  protected:
    void SetUp() override {
        // The base set-up runs first, then the clear, so every test starts drawing on kBackground.
        HostTest::SetUp();
        platform::clear_screen(kBackground);
    }
    // Refers to the live scheme, so a read after a test has changed a colour gives the new value.
    // Tests that need a steady value copy it first.
    const platform::ColourScheme& scheme() { return platform::colour_scheme(); }
};

// Checks that exactly the listed pixels changed, each to its colour.
void expect_exactly(const std::vector<uint8_t>& before, const std::vector<Pixel>& expected) {
    std::vector<uint8_t> want = before;
    // Applied in list order, so a pixel listed twice keeps its last colour. That lets callers
    // describe overlapping strokes as they are drawn.
    for (const Pixel& p : expected) want[size_t(p.y * 640 + p.x)] = p.colour;
    const uint8_t* d = frame().data();
    int reported = 0;
    for (int i = 0; i < platform::kFrameBytes; ++i) {
        // The count rises only on a mismatch, because the comparison comes first. After ten
        // messages the rest are dropped, which keeps a wholly wrong frame from flooding the log;
        // the test has failed already.
        if (d[i] != want[size_t(i)] && reported++ < 10) {
            ADD_FAILURE() << "pixel (" << i % 640 << ", " << i / 640 << ") is " << int(d[i])
                          << ", expected " << int(want[size_t(i)]);
        }
    }
}

TEST_F(RingsTest, BevelRaisedPixelByPixel) {
    const uint8_t light = scheme().light, shadow = scheme().shadow;
    std::vector<uint8_t> before = snapshot();
    platform::set_frame_rect(10, 10, 20, 15);
    platform::bevel_raised();
    std::vector<Pixel> expected;
    // The top stroke owns both of its corners and the left stroke owns the bottom-left one, so
    // bottom and right start one pixel in. Only (20,15) is listed twice, with the same colour.
    for (int x = 10; x <= 20; ++x) expected.push_back({x, 10, light});
    for (int y = 11; y <= 15; ++y) expected.push_back({10, y, light});
    for (int x = 11; x <= 20; ++x) expected.push_back({x, 15, shadow});
    for (int y = 11; y <= 15; ++y) expected.push_back({20, y, shadow});
    expect_exactly(before, expected);
    // Each side moves in by one pixel, so width 10 becomes 8 and height 5 becomes 3, ready for a
    // nested ring.
    expect_rect(11, 11, 19, 14, 8, 3);
}

TEST_F(RingsTest, ShadowPressedPixelByPixel) {
    const uint8_t shadow = scheme().shadow;
    std::vector<uint8_t> before = snapshot();
    platform::set_frame_rect(10, 10, 20, 15);
    platform::shadow_pressed();
    std::vector<Pixel> expected;
    for (int x = 10; x <= 20; ++x) expected.push_back({x, 10, shadow});
    for (int y = 11; y <= 15; ++y) expected.push_back({10, y, shadow});
    // The second layer starts one pixel further in and still runs to the far right and bottom
    // edges, since this shadow has no strokes on those sides.
    for (int x = 11; x <= 20; ++x) expected.push_back({x, 11, shadow});
    for (int y = 12; y <= 15; ++y) expected.push_back({11, y, shadow});
    expect_exactly(before, expected);
    // Only the top-left corner moves, by two pixels, while x2 and y2 stay. Width and height still
    // shrink by 2 each, the same sizes as after a full ring.
    expect_rect(12, 12, 20, 15, 8, 3);
}

TEST_F(RingsTest, CornerShadowUsesEachStrokesColour) {
    std::vector<uint8_t> before = snapshot();
    platform::set_frame_rect(30, 40, 33, 43);
    // Arguments are outer top, outer left, inner top, inner left. Four different colours reveal
    // which stroke owns each shared corner: (30,40) is 1 and (31,41) is 3.
    platform::draw_corner_shadow(1, 2, 3, 4);
    std::vector<Pixel> expected;
    for (int x = 30; x <= 33; ++x) expected.push_back({x, 40, 1});
    for (int y = 41; y <= 43; ++y) expected.push_back({30, y, 2});
    for (int x = 31; x <= 33; ++x) expected.push_back({x, 41, 3});
    for (int y = 42; y <= 43; ++y) expected.push_back({31, y, 4});
    expect_exactly(before, expected);
    expect_rect(32, 42, 33, 43, 1, 1);
}

// Solid rings: which colour each edge takes, corners included (the top-right corner is the top
// colour, the bottom-left the left colour, the bottom-right the right colour), read from the
// colour scheme as it is when the ring is drawn.
struct SolidRingCase {
    const char* name;
    // A plain function pointer, so a lambda without captures can stand in where a primitive needs
    // an argument.
    void (*ring)();
    char top, bottom, left, right;  // D dark, L light, S shadow, F face
};
// The case's name, so that test names and failure messages stay the same on every build.
void PrintTo(const SolidRingCase& c, std::ostream* out) {
    *out << c.name;
}

class SolidRingTest : public RingsTest, public testing::WithParamInterface<SolidRingCase> {};

TEST_P(SolidRingTest, EdgesAndCornersTakeTheirColours) {
    const SolidRingCase& c = GetParam();
    // Four distinct values, none equal to the background, so that an edge drawn in the wrong role
    // cannot match by chance. They are set before the ring is drawn because the primitives read
    // the scheme at that moment.
    platform::colour_scheme().dark = 21;
    platform::colour_scheme().light = 22;
    platform::colour_scheme().shadow = 23;
    platform::colour_scheme().face = 24;
    auto colour = [](char role) -> uint8_t {
        switch (role) {
            case 'D':
                return 21;
            case 'L':
                return 22;
            case 'S':
                return 23;
            default:
                return 24;
        }
    };
    const int x1 = 100, y1 = 200, x2 = 107, y2 = 204;
    std::vector<uint8_t> before = snapshot();
    platform::set_frame_rect(x1, y1, x2, y2);
    c.ring();
    std::vector<Pixel> expected;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            char role = 0;
            // The order of these tests decides the corners. Right is tried first but leaves out
            // the top row, so (107,204) is right and (107,200) falls to top; left comes before
            // bottom, so (100,204) is left. Interior pixels keep role 0 and must stay unchanged.
            if (x == x2 && y > y1) {
                role = c.right;
            } else if (y == y1) {
                role = c.top;
            } else if (x == x1) {
                role = c.left;
            } else if (y == y2) {
                role = c.bottom;
            }
            if (role) expected.push_back({x, y, colour(role)});
        }
    }
    expect_exactly(before, expected);
    expect_rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 5, 2);
}

// The letters stand for top, bottom, left, right. Status 0x00FD has every bit of the low byte set
// except 0x0002, so the raised look has to follow from that one bit and not from a zero status.
INSTANTIATE_TEST_SUITE_P(
    Rings, SolidRingTest,
    testing::Values(SolidRingCase{"dark", platform::ring_dark, 'D', 'D', 'D', 'D'},
                    SolidRingCase{"face", platform::ring_face, 'F', 'F', 'F', 'F'},
                    SolidRingCase{"light", platform::ring_light, 'L', 'L', 'L', 'L'},
                    SolidRingCase{"raised", platform::bevel_raised, 'L', 'S', 'L', 'S'},
                    SolidRingCase{"sunken", platform::bevel_sunken, 'S', 'L', 'S', 'L'},
                    SolidRingCase{"button_up", [] { platform::bevel_button(0x00FD); }, 'L', 'S',
                                  'L', 'S'}),
    testing_support::case_name<SolidRingCase>);

TEST_F(RingsTest, DrawRingCornersFromFourColours) {
    platform::set_frame_rect(5, 5, 9, 8);
    // Arguments are top, bottom, left, right.
    platform::draw_ring(1, 2, 3, 4);
    EXPECT_EQ(frame().get(5, 5), 1);  // top-left: top
    EXPECT_EQ(frame().get(9, 5), 1);  // top-right: top
    EXPECT_EQ(frame().get(5, 8), 3);  // bottom-left: left
    EXPECT_EQ(frame().get(9, 8), 4);  // bottom-right: written by bottom, then right
    EXPECT_EQ(frame().get(7, 8), 2);
    EXPECT_EQ(frame().get(7, 6), kBackground);
}

TEST_F(RingsTest, PressedButtonSinksIn) {
    // All three values have bit 0x0002 set, with other bits clear or set around it, and each must
    // give the pressed look.
    for (uint16_t status : {uint16_t(0x0002), uint16_t(0x0006), uint16_t(0xFFFF)}) {
        // Cleared on each pass, or the strokes of the previous status would satisfy the checks for
        // this one.
        platform::clear_screen(kBackground);
        platform::set_frame_rect(10, 10, 20, 15);
        platform::bevel_button(status);
        expect_rect(12, 12, 20, 15, 8, 3);
        EXPECT_EQ(frame().get(20, 15), kBackground) << status;  // no bottom-right bevel
        EXPECT_EQ(frame().get(11, 11), scheme().shadow) << status;
    }
}

TEST_F(RingsTest, DottedThreeByThreeSequence) {
    // On this rectangle the alternation makes a checkerboard: shadow where x + y is even, face
    // where it is odd.
    const uint8_t s = scheme().shadow, f = scheme().face;
    std::vector<uint8_t> before = snapshot();
    platform::set_frame_rect(0, 0, 2, 2);
    platform::ring_dotted();
    // (2,2) is visited by the right edge (shadow) and again by the bottom edge (shadow); the
    // left edge goes on with the alternation instead of starting again.
    expect_exactly(
        before,
        {{0, 0, s}, {1, 0, f}, {2, 0, s}, {2, 1, f}, {2, 2, s}, {1, 2, f}, {0, 1, f}, {0, 2, s}});
    // A three by three ring leaves the single middle pixel, which has width and height 0.
    expect_rect(1, 1, 1, 1, 0, 0);
}

TEST_F(RingsTest, DottedLightAlternatesWithTheLightColour) {
    platform::colour_scheme().light = 33;
    platform::colour_scheme().shadow = 34;
    std::vector<uint8_t> before = snapshot();
    platform::set_frame_rect(0, 0, 2, 2);
    // Same pattern as the dotted ring above, with light taking the place of face.
    platform::ring_dotted_light();
    expect_exactly(before, {{0, 0, 34},
                            {1, 0, 33},
                            {2, 0, 34},
                            {2, 1, 33},
                            {2, 2, 34},
                            {1, 2, 33},
                            {0, 1, 33},
                            {0, 2, 34}});
}

TEST_F(RingsTest, DottedRingWithEqualPairIsSolid) {
    // With both colours of the pair equal, the alternation has nothing to switch to, as
    // alternate_colour(7, 7) giving 7 shows.
    platform::colour_scheme().face = scheme().shadow;
    platform::set_frame_rect(40, 40, 46, 44);
    platform::ring_dotted();
    for (int x = 40; x <= 46; ++x) {
        EXPECT_EQ(frame().get(x, 40), scheme().shadow) << x;
        EXPECT_EQ(frame().get(x, 44), scheme().shadow) << x;
    }
    // Rows 40 and 44 were covered with their corners above, so the sides need only the rows
    // between.
    for (int y = 41; y <= 43; ++y) {
        EXPECT_EQ(frame().get(40, y), scheme().shadow) << y;
        EXPECT_EQ(frame().get(46, y), scheme().shadow) << y;
    }
}

TEST_F(RingsTest, AlternateColour) {
    // The shadow colour is the unnamed partner of the pair. A current colour equal to the second
    // argument gives shadow; the other currents tried here give the second argument, even 50,
    // which belongs to neither.
    platform::colour_scheme().shadow = 7;
    EXPECT_EQ(platform::alternate_colour(7, 11), 11);
    EXPECT_EQ(platform::alternate_colour(11, 11), 7);
    EXPECT_EQ(platform::alternate_colour(50, 11), 11);
    EXPECT_EQ(platform::alternate_colour(7, 7), 7);
}

TEST_F(RingsTest, StrokeAcrossTheFirstBankBoundaryHasNoGap) {
    // Row 102 passes from bank 0 into bank 1 at x = 256.
    ASSERT_EQ(platform::pixel_address(255, 102), (platform::BankAddress{0, 65535}));
    // 102 * 640 + 256 is 65536, the first byte past a 64 KB bank.
    ASSERT_EQ(platform::pixel_address(256, 102), (platform::BankAddress{1, 0}));
    platform::set_frame_rect(250, 102, 260, 110);
    platform::ring_dark();
    // Read through the linear frame data, so the check does not depend on the bank arithmetic
    // asserted above.
    const uint8_t* d = frame().data();
    for (int x = 250; x <= 260; ++x) EXPECT_EQ(d[102 * 640 + x], scheme().dark) << x;
    EXPECT_EQ(d[102 * 640 + 249], kBackground);
    EXPECT_EQ(d[102 * 640 + 261], kBackground);
}

TEST_F(RingsTest, SmallestRingThenUsedUp) {
    std::vector<uint8_t> before = snapshot();
    platform::set_frame_rect(60, 70, 61, 71);
    platform::draw_ring(1, 2, 3, 4);
    // In a two by two ring every pixel is a corner. Top takes the upper two, left and right the
    // lower two, so the bottom colour 2 does not survive anywhere.
    expect_exactly(before, {{60, 70, 1}, {61, 70, 1}, {60, 71, 3}, {61, 71, 4}});
    // The rectangle has wrapped past itself: the next rings leave everything alone.
    before = snapshot();
    // A copy, not a reference, so that it keeps the values from before the next calls.
    const platform::FrameRect after = frame_rect();
    platform::ring_dark();
    platform::ring_dotted();
    platform::shadow_pressed();
    EXPECT_TRUE(changes_since(before).empty());
    EXPECT_EQ(frame_rect().x1, after.x1);
    EXPECT_EQ(frame_rect().width, after.width);
}

// Rectangles too small for a ring, or inconsistent: nothing is drawn at all.
struct UsedUpCase {
    const char* name;
    // Listed as x1, y1, x2, y2, width, height. Sizes are given separately so that a case can
    // contradict its own corners.
    platform::FrameRect rect;
    bool corner_shadow_only;  // the ring primitives would fit; only the two-row shadow does not
};
void PrintTo(const UsedUpCase& c, std::ostream* out) {
    *out << c.name;
}

class UsedUpRectTest : public RingsTest, public testing::WithParamInterface<UsedUpCase> {};

TEST_P(UsedUpRectTest, DrawsNothing) {
    const UsedUpCase& c = GetParam();
    struct Named {
        const char* name;
        void (*draw)();
        // Marks the primitives that draw the two-layer corner shadow and so need more room than a
        // ring.
        bool corner;
    };
    const Named primitives[] = {
        {"ring_dark", platform::ring_dark, false},
        {"ring_face", platform::ring_face, false},
        {"ring_light", platform::ring_light, false},
        {"bevel_raised", platform::bevel_raised, false},
        {"bevel_sunken", platform::bevel_sunken, false},
        {"ring_dotted", platform::ring_dotted, false},
        {"ring_dotted_light", platform::ring_dotted_light, false},
        {"shadow_pressed", platform::shadow_pressed, true},
        {"bevel_button pressed", [] { platform::bevel_button(0x0002); }, true},
    };
    for (const Named& p : primitives) {
        // In such a case a plain ring would fit and would rightly draw, so only the shadow
        // primitives are tried.
        if (c.corner_shadow_only && !p.corner) continue;
        std::vector<uint8_t> before = snapshot();
        // Assigned directly so that the width and height reach the primitive exactly as the case
        // states them. Set again on each pass, since a primitive may change the rectangle.
        frame_rect() = c.rect;
        p.draw();
        EXPECT_TRUE(changes_since(before).empty()) << p.name;
    }
}

// Sizes wrap at 16 bits: x2 9 minus x1 11 is -2, stored as 65534. In corners_wrapped the width of
// 1 looks valid and only the corners give it away. The last case has height 1, enough for a ring's
// two rows but not for the double shadow.
INSTANTIATE_TEST_SUITE_P(
    Rings, UsedUpRectTest,
    testing::Values(UsedUpCase{"one_pixel", {5, 5, 5, 5, 0, 0}, false},
                    UsedUpCase{"one_row", {5, 5, 6, 5, 1, 0}, false},
                    UsedUpCase{"one_column", {5, 5, 5, 9, 0, 4}, false},
                    UsedUpCase{"x2_before_x1", {11, 11, 9, 14, 65534, 3}, false},
                    UsedUpCase{"y2_above_y1", {11, 11, 19, 9, 8, 65534}, false},
                    UsedUpCase{"width_beyond_x2", {10, 10, 12, 20, 500, 10}, false},
                    UsedUpCase{"height_beyond_y2", {10, 10, 20, 12, 10, 300}, false},
                    UsedUpCase{"corners_wrapped", {65535, 5, 0, 9, 1, 4}, false},
                    UsedUpCase{"too_low_to_shadow", {630, 470, 639, 471, 9, 1}, true}),
    testing_support::case_name<UsedUpCase>);

TEST_F(RingsTest, OutlineRoundTripLeavesTheScreenAsBefore) {
    fill_pattern();
    std::vector<uint8_t> before = snapshot();
    const int x1 = 100, y1 = 50, x2 = 200, y2 = 120;
    // Saving has to come before drawing, or the buffer would hold the outline colour instead of
    // the picture underneath.
    platform::save_outline(x1, y1, x2, y2);
    platform::draw_outline(x1, y1, x2, y2);
    std::vector<Pixel> expected;
    for (int x = x1; x <= x2; ++x) {
        expected.push_back({x, y1, platform::kOutlineColour});
        expected.push_back({x, y2, platform::kOutlineColour});
    }
    // Starts and ends one row inside, because the loop above has already listed the corners.
    for (int y = y1 + 1; y < y2; ++y) {
        expected.push_back({x1, y, platform::kOutlineColour});
        expected.push_back({x2, y, platform::kOutlineColour});
    }
    expect_exactly(before, expected);  // all four corners included
    // The buffer holds colours without positions, so restoring needs the same corners as saving to
    // put each one back where it came from.
    platform::restore_outline(x1, y1, x2, y2);
    EXPECT_TRUE(changes_since(before).empty());
}

TEST_F(RingsTest, OutlineBufferFollowsTheVisitingOrder) {
    fill_pattern();
    const int x1 = 10, y1 = 20, x2 = 15, y2 = 23;  // w = 5, h = 3
    platform::save_outline(x1, y1, x2, y2);
    const auto& b = platform::outline_buffer();
    std::vector<std::pair<int, int>> order;
    // Each edge gives up one end so that no pixel is visited twice: (15,20) belongs to right,
    // (15,23) to bottom and (10,23) to left. That makes 2 * (5 + 3) = 16 entries.
    for (int x = x1; x < x2; ++x) order.push_back({x, y1});       // top
    for (int y = y1; y < y2; ++y) order.push_back({x2, y});       // right
    for (int y = y1 + 1; y <= y2; ++y) order.push_back({x1, y});  // left
    for (int x = x1 + 1; x <= x2; ++x) order.push_back({x, y2});  // bottom
    ASSERT_EQ(order.size(), 16u);
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(b[i], frame().get(order[i].first, order[i].second)) << i;
    }
}

TEST_F(RingsTest, FullScreenOutlineRoundTrip) {
    fill_pattern();
    std::vector<uint8_t> before = snapshot();
    platform::save_outline(0, 0, 639, 479);
    platform::draw_outline(0, 0, 639, 479);
    // 2 * (639 + 479) = 2236, each border pixel counted once.
    EXPECT_EQ(changes_since(before).size(), 2236u);
    EXPECT_EQ(frame().get(639, 479), platform::kOutlineColour);
    EXPECT_EQ(frame().get(0, 479), platform::kOutlineColour);
    platform::restore_outline(0, 0, 639, 479);
    EXPECT_TRUE(changes_since(before).empty());
}

TEST_F(RingsTest, OutlineReachingOffTheScreenStaysInsideTheBuffer) {
    fill_pattern();
    std::vector<uint8_t> before = snapshot();
    // The top edge alone would take 9000 - 600 = 8400 steps, more than the 4,000 visits allowed,
    // so the walk stops at x 4599 and never reaches the other edges.
    platform::save_outline(600, 400, 9000, 9000);
    platform::draw_outline(600, 400, 9000, 9000);
    // The first 4,000 visited pixels are all on the top edge; of them only x 600..639 are on
    // the screen.
    std::vector<Pixel> changed = changes_since(before);
    // Must stop the test on failure, because front() and back() below need a non-empty list. The
    // list is in address order, so they are the leftmost and rightmost pixels of the row.
    ASSERT_EQ(changed.size(), 40u);
    EXPECT_EQ(changed.front().x, 600);
    EXPECT_EQ(changed.back().x, 639);
    EXPECT_EQ(changed.back().y, 400);
    platform::restore_outline(600, 400, 9000, 9000);
    EXPECT_TRUE(changes_since(before).empty());
}

TEST_F(RingsTest, OutlineWithoutWidthOrHeightDoesNothing) {
    fill_pattern();
    // Puts known picture colours in the buffer first, so that a write by one of the empty boxes
    // below can be noticed.
    platform::save_outline(300, 300, 310, 305);
    // Plain auto makes a copy; a reference would compare the buffer with itself.
    const auto saved = platform::outline_buffer();
    struct Box {
        uint16_t x1, y1, x2, y2;
    };
    // Covers zero and reversed extents on each axis. The last two would come out 1 wide or 1 high
    // if the difference were taken in 16 bits, 0 - 65535 wrapping to 1, yet they must count as
    // reversed.
    for (const Box& b : {Box{50, 50, 50, 60}, Box{60, 50, 50, 60}, Box{50, 60, 60, 60},
                         Box{50, 60, 60, 50}, Box{65535, 0, 0, 10}, Box{0, 65535, 10, 0}}) {
        std::vector<uint8_t> before = snapshot();
        platform::save_outline(b.x1, b.y1, b.x2, b.y2);
        platform::draw_outline(b.x1, b.y1, b.x2, b.y2);
        platform::restore_outline(b.x1, b.y1, b.x2, b.y2);
        EXPECT_TRUE(changes_since(before).empty()) << b.x1 << "," << b.y1;
        // An unchanged screen is not enough: saving an empty box must also leave the earlier
        // contents of the buffer alone.
        EXPECT_EQ(platform::outline_buffer(), saved) << b.x1 << "," << b.y1;
    }
}

}  // namespace

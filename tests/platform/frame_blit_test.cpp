// The software presenting path: which rectangles a changed frame sends, and the scaled copy into
// window pixels with black bars, at 2x and for the stretched 320 x 200 splash frame.
#include "platform/sdl/frame_blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace platform::sdl {
void PrintTo(const PixelRect& r, std::ostream* os) {
    *os << "{" << r.x << "," << r.y << " " << r.w << "x" << r.h << "}";
}
}  // namespace platform::sdl

namespace {

using platform::sdl::changed_rects;
using platform::sdl::FrameBlitter;
using platform::sdl::PixelRect;
using platform::sdl::place_in_window;

void fill(std::vector<uint8_t>& f, int width, PixelRect r, uint8_t v) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) f[size_t(y * width + x)] = v;
    }
}

TEST(FrameBlitTest, ChangedRectsAreBandsAsWideAsTheirChanges) {
    struct Case {
        const char* name;
        std::vector<PixelRect> changes;
        size_t max_rects;
        std::vector<PixelRect> want;
    };
    const Case cases[] = {
        {"nothing", {}, 16, {}},
        // A pointer moved 3 across and 2 down: its old and new squares share rows, one band.
        {"pointer", {{100, 200, 16, 16}, {103, 202, 16, 16}}, 16, {{100, 200, 19, 18}}},
        {"two areas", {{10, 10, 5, 5}, {600, 400, 8, 2}}, 16, {{10, 10, 5, 5}, {600, 400, 8, 2}}},
        {"too many", {{10, 10, 5, 5}, {600, 400, 8, 2}, {0, 470, 1, 1}}, 2, {{0, 10, 608, 461}}},
        {"edges", {{0, 0, 1, 1}, {639, 479, 1, 1}}, 16, {{0, 0, 1, 1}, {639, 479, 1, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> before(640 * 480, 10), after = before;
        for (const PixelRect& r : c.changes) fill(after, 640, r, 1);
        EXPECT_EQ(changed_rects(before.data(), after.data(), 640, 480, c.max_rects), c.want)
            << c.name;
    }
}

// With row flags only the flagged rows are compared: a flagged row that is the same gives
// nothing, a change in a row not flagged is not looked for.
TEST(FrameBlitTest, ChangedRectsLookOnlyAtFlaggedRows) {
    std::vector<uint8_t> before(640 * 480, 10), after = before;
    fill(after, 640, {20, 100, 4, 3}, 1);   // rows 100 to 102
    fill(after, 640, {300, 400, 2, 1}, 1);  // row 400, not flagged
    std::vector<uint8_t> rows(480, 0);
    for (int y = 99; y <= 102; ++y) rows[size_t(y)] = 1;  // 99: flagged, unchanged
    rows[0] = 1;
    EXPECT_EQ(changed_rects(before.data(), after.data(), 640, 480, 16, rows.data()),
              (std::vector<PixelRect>{{20, 100, 4, 3}}));
}

TEST(FrameBlitTest, PlacementIsTheLargestIntegerScaleCentred) {
    const platform::sdl::Placement p = place_in_window(1400, 1000, 640, 480);
    EXPECT_EQ(p.scale, 2);
    EXPECT_EQ(p.x, 60);
    EXPECT_EQ(p.y, 20);
    EXPECT_EQ(place_in_window(600, 400, 640, 480).scale, 1);  // never below 1
}

// A window of window_w x window_h, black, with the frame blitted whole; returns its pixels.
std::vector<uint32_t> show(const std::vector<uint8_t>& frame, int fw, int fh, int window_w,
                           int window_h, PixelRect part) {
    std::array<uint32_t, 256> colours{};
    for (int i = 0; i < 256; ++i) colours[size_t(i)] = 0xFF000000u | uint32_t(i);
    std::vector<uint32_t> window(size_t(window_w * window_h), 0);
    FrameBlitter blitter;
    blitter.configure(fw, fh, place_in_window(window_w, window_h, 640, 480));
    blitter.blit(frame.data(), colours, part, reinterpret_cast<uint8_t*>(window.data()),
                 window_w * 4);
    return window;
}

TEST(FrameBlitTest, TwiceTheFrameWithBarsAndOnlyTheRectangleAsked) {
    // Every frame pixel its own value; the window 1300 x 980 leaves bars of 10 round 1280 x 960.
    std::vector<uint8_t> frame(640 * 480);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(i * 13 + i / 640);
    // Exactly 1280 x 960 as well: rows that start aligned take the copy that bypasses the cache.
    for (int bar_width : {0, 10}) {
        const int ww = 1280 + 2 * bar_width, wh = 960 + 2 * bar_width;
        const std::vector<uint32_t> w = show(frame, 640, 480, ww, wh, {0, 0, 640, 480});
        for (int y = 0; y < wh; ++y) {
            for (int x = 0; x < ww; ++x) {
                const bool bar =
                    x < bar_width || x >= ww - bar_width || y < bar_width || y >= wh - bar_width;
                const size_t at = size_t((y - bar_width) / 2 * 640 + (x - bar_width) / 2);
                const uint32_t want = bar ? 0 : 0xFF000000u | frame[at];
                ASSERT_EQ(w[size_t(y * ww + x)], want) << bar_width << ": " << x << "," << y;
            }
        }
    }
    const std::vector<uint32_t> whole = show(frame, 640, 480, 1300, 980, {0, 0, 640, 480});
    // A part: only its window rectangle is written.
    const std::vector<uint32_t> part = show(frame, 640, 480, 1300, 980, {100, 50, 3, 2});
    FrameBlitter b;
    b.configure(640, 480, place_in_window(1300, 980, 640, 480));
    EXPECT_EQ(b.to_window({100, 50, 3, 2}), (PixelRect{210, 110, 6, 4}));
    for (int y = 0; y < 980; ++y) {
        for (int x = 0; x < 1300; ++x) {
            const bool inside = x >= 210 && x < 216 && y >= 110 && y < 114;
            ASSERT_EQ(part[size_t(y * 1300 + x)], inside ? whole[size_t(y * 1300 + x)] : 0u)
                << x << "," << y;
        }
    }
}

TEST(FrameBlitTest, TheSplashFrameIsStretchedOverTheLogicalArea) {
    // 320 x 200 over 640 x 480 at 1x: 2 across, 2.4 down.
    std::vector<uint8_t> frame(320 * 200);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(i % 251);
    const std::vector<uint32_t> window = show(frame, 320, 200, 640, 480, {0, 0, 320, 200});
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(window[size_t(y * 640 + x)],
                      0xFF000000u | frame[size_t(y * 200 / 480 * 320 + x / 2)])
                << x << "," << y;
        }
    }
}

}  // namespace

namespace {

using platform::sdl::logical_to_window;
using platform::sdl::Placement;
using platform::sdl::Point;
using platform::sdl::window_to_logical;

// The scaling table: window size to scale, filter and island. Integer scaling wherever it leaves
// at most a third of the window's height unused; sharp bilinear (the smallest integer scale that
// covers the largest 4:3 area, filtered down to it) elsewhere.
struct PlacementCase {
    int window_w, window_h;
    int scale;
    bool filtered;
    int x, y, w, h;
};
// clang-format off
const PlacementCase kPlacements[] = {
    // window        scale filtered   x    y     w     h
    { 640,  480,     1,    false,     0,   0,  640,  480},
    {1920, 1080,     2,    false,   320,  60, 1280,  960},  // 120 of 1080 rows unused
    {1280, 1024,     2,    false,     0,  32, 1280,  960},
    {1400, 1000,     2,    false,    60,  20, 1280,  960},
    {1919, 1439,     2,    false,   319, 239, 1280,  960},  // 479 of 1439 rows: just under a third
    {2560, 1440,     3,    false,   320,   0, 1920, 1440},
    {3840, 2160,     4,    false,   640, 120, 2560, 1920},
    {1366,  768,     2,    true,    171,   0, 1024,  768},  // 1x would leave 288 of 768 rows
    {1280,  800,     2,    true,    107,   0, 1066,  800},
    {1440,  900,     2,    true,    120,   0, 1200,  900},
    {1600,  900,     2,    true,    200,   0, 1200,  900},
    {1024,  768,     2,    true,      0,   0, 1024,  768},
    {1920, 1200,     2,    false,   320, 120, 1280,  960},  // 240 of 1200 rows: a fifth
    { 800, 1400,     2,    true,      0, 400,  800,  600},  // a tall window: as wide as it is
    { 640, 1400,     1,    false,     0, 460,  640,  480},  // the largest area is 1x itself
};
// clang-format on

TEST(FrameBlitTest, ScalingTable) {
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(std::to_string(c.window_w) + "x" + std::to_string(c.window_h));
        const Placement p = place_in_window(c.window_w, c.window_h, 640, 480);
        EXPECT_EQ(p.scale, c.scale);
        EXPECT_EQ(p.filtered, c.filtered);
        EXPECT_EQ((PixelRect{p.x, p.y, p.w, p.h}), (PixelRect{c.x, c.y, c.w, c.h}));
        EXPECT_EQ(p.upscaled_w, 640 * c.scale);
        EXPECT_EQ(p.upscaled_h, 480 * c.scale);
    }
}
}  // namespace

namespace {

// The pointer's mapping at a few window sizes: the centre of every logical pixel maps back to that
// pixel, the island's edges are the area's edges, and the bars clamp to them.
TEST(FrameBlitTest, PointerMappingFollowsTheScaling) {
    for (const auto& [ww, wh] : {std::pair{1366, 768}, {1280, 800}, {1920, 1080}, {800, 1400}}) {
        SCOPED_TRACE(std::to_string(ww) + "x" + std::to_string(wh));
        const Placement p = place_in_window(ww, wh, 640, 480);
        for (int x = 0; x < 640; ++x) {
            const Point w = logical_to_window(p, 640, 480, x + 0.5, 0.5);
            ASSERT_EQ(window_to_logical(p, 640, 480, w.x, w.y), (Point{x, 0})) << x;
        }
        for (int y = 0; y < 480; ++y) {
            const Point w = logical_to_window(p, 640, 480, 0.5, y + 0.5);
            ASSERT_EQ(window_to_logical(p, 640, 480, w.x, w.y), (Point{0, y})) << y;
        }
        EXPECT_EQ(window_to_logical(p, 640, 480, p.x, p.y), (Point{0, 0}));
        EXPECT_EQ(window_to_logical(p, 640, 480, p.x + p.w - 1, p.y + p.h - 1), (Point{639, 479}));
        EXPECT_EQ(window_to_logical(p, 640, 480, 0, 0), (Point{0, 0}));
        EXPECT_EQ(window_to_logical(p, 640, 480, ww - 1, wh - 1), (Point{639, 479}));
        EXPECT_EQ(window_to_logical(p, 640, 480, p.x + p.w / 2, p.y + p.h / 2), (Point{320, 240}));
    }
    // 1366 x 768: the island is 1024 x 768 at x 171, 1.6 window pixels a logical pixel.
    const Placement laptop = place_in_window(1366, 768, 640, 480);
    EXPECT_EQ(window_to_logical(laptop, 640, 480, 171 + 16, 8), (Point{10, 5}));
    EXPECT_EQ(window_to_logical(laptop, 640, 480, 170, 767), (Point{0, 479}));
}

std::array<uint32_t, 256> test_colours() {
    std::array<uint32_t, 256> colours{};
    for (uint32_t i = 0; i < 256; ++i) {
        colours[i] =
            0xFF000000u | ((i * 53) & 255) << 16 | ((i * 91) & 255) << 8 | ((i * 37) & 255);
    }
    return colours;
}

// Sharp bilinear as defined, in floating point: the frame scaled up by the integer (nearest),
// then sampled bilinearly at each window pixel's centre, edges clamped.
double reference_channel(const std::vector<uint8_t>& frame, int fw, int fh, const Placement& p,
                         const std::array<uint32_t, 256>& colours, int wx, int wy, int shift) {
    auto upscaled = [&](int ux, int uy) {
        ux = std::clamp(ux, 0, p.upscaled_w - 1);
        uy = std::clamp(uy, 0, p.upscaled_h - 1);
        const uint8_t index = frame[size_t(uy * fh / p.upscaled_h * fw + ux * fw / p.upscaled_w)];
        return double((colours[index] >> shift) & 255);
    };
    const double ux = std::max(0.0, (wx - p.x + 0.5) * p.upscaled_w / p.w - 0.5);
    const double uy = std::max(0.0, (wy - p.y + 0.5) * p.upscaled_h / p.h - 0.5);
    const int x0 = int(ux), y0 = int(uy);
    const double fx = ux - x0, fy = uy - y0;
    return (upscaled(x0, y0) * (1 - fx) + upscaled(x0 + 1, y0) * fx) * (1 - fy) +
           (upscaled(x0, y0 + 1) * (1 - fx) + upscaled(x0 + 1, y0 + 1) * fx) * fy;
}

std::vector<uint32_t> blit_into(std::vector<uint32_t> window, const std::vector<uint8_t>& frame,
                                int fw, int fh, int ww, int wh, PixelRect part) {
    FrameBlitter blitter;
    blitter.configure(fw, fh, place_in_window(ww, wh, 640, 480));
    blitter.blit(frame.data(), test_colours(), part, reinterpret_cast<uint8_t*>(window.data()),
                 ww * 4);
    return window;
}

// The filtered copy agrees with sharp bilinear computed directly (within the rounding of its
// 8-bit weights), leaves the bars black, and keeps block insides crisp: a pixel whose sample
// falls inside one frame pixel's block has exactly that pixel's colour.
TEST(FrameBlitTest, SharpBilinearMatchesItsDefinition) {
    const std::array<uint32_t, 256> colours = test_colours();
    struct Case {
        int fw, fh, ww, wh;
    };
    for (const Case& c : {Case{640, 480, 1366, 768}, Case{640, 480, 1280, 800},
                          Case{640, 480, 800, 1400}, Case{320, 200, 1366, 768}}) {
        SCOPED_TRACE(std::to_string(c.fw) + " on " + std::to_string(c.ww) + "x" +
                     std::to_string(c.wh));
        std::vector<uint8_t> frame(size_t(c.fw * c.fh));
        for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(i * 13 + i / size_t(c.fw));
        const Placement p = place_in_window(c.ww, c.wh, 640, 480);
        ASSERT_TRUE(p.filtered);
        const std::vector<uint32_t> w =
            blit_into(std::vector<uint32_t>(size_t(c.ww * c.wh), 0), frame, c.fw, c.fh, c.ww, c.wh,
                      {0, 0, c.fw, c.fh});
        for (int y = 0; y < c.wh; ++y) {
            for (int x = 0; x < c.ww; ++x) {
                const uint32_t got = w[size_t(y * c.ww + x)];
                if (x < p.x || x >= p.x + p.w || y < p.y || y >= p.y + p.h) {
                    ASSERT_EQ(got, 0u) << "bar " << x << "," << y;
                    continue;
                }
                for (int shift : {0, 8, 16}) {
                    const double want =
                        reference_channel(frame, c.fw, c.fh, p, colours, x, y, shift);
                    ASSERT_NEAR(double((got >> shift) & 255), want, 2.0)
                        << x << "," << y << " channel " << shift;
                }
            }
        }
        // Crisp blocks: along a row (and a column) at most one window pixel at each edge between
        // frame pixels is blended (plain bilinear from the frame would blend nearly all).
        const int mid_y = p.y + p.h / 2, mid_x = p.x + p.w / 2;
        auto pure = [&](uint32_t v) {
            for (uint32_t c : colours) {
                if (c == v) return true;
            }
            return false;
        };
        int blended = 0;
        for (int x = p.x; x < p.x + p.w; ++x) {
            if (pure(w[size_t(mid_y * c.ww + x)])) continue;
            ++blended;
        }
        EXPECT_LE(blended, c.fw - 1);
        blended = 0;
        for (int y = p.y; y < p.y + p.h; ++y) {
            if (pure(w[size_t(y * c.ww + mid_x)])) continue;
            ++blended;
        }
        EXPECT_LE(blended, c.fh - 1);
    }
}

// The filter's weights exactly: frames of stripes one pixel wide, across (the columns' taps) or
// down (the rows'), so that every window pixel is a blend of two known colours along one
// direction only. Window pixel i samples the integer-upscaled frame at (i + 0.5) * upscaled /
// out - 0.5 (clamped at 0); where the two upscaled pixels around the sample show different frame
// pixels, the second weighs the sample's fraction rounded to the nearest 256th, and each channel
// is the blend rounded to the nearest (a weight cut short instead of rounded shows in many).
TEST(FrameBlitTest, SharpBilinearWeighsEachTapToTheNearest256th) {
    struct Case {
        int ww, wh;
        bool across;  // stripes change along a row (else down a column)
    };
    std::array<uint32_t, 256> colours{};
    colours[0] = 0xFF00FF11u;  // r 0, g 255, b 17
    colours[1] = 0xFFFF00C8u;  // r 255, g 0, b 200
    for (const Case& c : {Case{1366, 768, true}, Case{1366, 768, false}, Case{1280, 800, true},
                          Case{1280, 800, false}, Case{800, 1400, true}, Case{800, 1400, false}}) {
        SCOPED_TRACE(std::to_string(c.ww) + "x" + std::to_string(c.wh) +
                     (c.across ? " across" : " down"));
        std::vector<uint8_t> frame(640 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                frame[size_t(y * 640 + x)] = uint8_t((c.across ? x : y) & 1);
        const Placement p = place_in_window(c.ww, c.wh, 640, 480);
        ASSERT_TRUE(p.filtered);
        FrameBlitter blitter;
        blitter.configure(640, 480, p);
        std::vector<uint32_t> window(size_t(c.ww * c.wh), 0);
        blitter.blit(frame.data(), colours, {0, 0, 640, 480},
                     reinterpret_cast<uint8_t*>(window.data()), c.ww * 4);

        const int frame_size = c.across ? 640 : 480;
        const int64_t up = c.across ? p.upscaled_w : p.upscaled_h;
        const int64_t out = c.across ? p.w : p.h;
        int blended = 0;
        for (int i = 0; i < out; ++i) {
            // The sample in units of 1 / (2 * out) of an upscaled pixel.
            const int64_t at = std::max<int64_t>(0, (2 * i + 1) * up - out);
            const int64_t u = std::min(at / (2 * out), up - 1);
            const int64_t next = std::min(u + 1, up - 1);
            const int first = int(u * frame_size / up), second = int(next * frame_size / up);
            const int64_t fraction = at - u * 2 * out;
            const uint32_t w = first == second ? 0 : uint32_t((fraction * 256 + out) / (2 * out));
            blended += w != 0 && w != 256;
            const uint32_t a = colours[size_t(first & 1)], b = colours[size_t(second & 1)];
            const int wx = p.x + (c.across ? i : p.w / 2), wy = p.y + (c.across ? p.h / 2 : i);
            const uint32_t got = window[size_t(wy * c.ww + wx)];
            for (int shift : {0, 8, 16}) {
                const uint32_t want =
                    (((a >> shift) & 255) * (256 - w) + ((b >> shift) & 255) * w + 128) >> 8;
                ASSERT_EQ((got >> shift) & 255, want)
                    << "pixel " << i << " weight " << w << " channel " << shift;
            }
        }
        EXPECT_GT(blended, frame_size / 4) << "the stripes' edges are blended";
    }
}

// A frame rectangle blitted alone over the last frame's picture gives the picture of the new
// frame: to_window covers every window pixel that the changed frame pixels reach through the
// filter's blended edges.
TEST(FrameBlitTest, SharpBilinearChangedRectanglesCoverTheirBlend) {
    const int ww = 1366, wh = 768;
    std::vector<uint8_t> before(640 * 480, 10);
    const std::vector<uint32_t> old_picture = blit_into(std::vector<uint32_t>(size_t(ww * wh), 0),
                                                        before, 640, 480, ww, wh, {0, 0, 640, 480});
    for (const PixelRect& r : {PixelRect{100, 200, 16, 16}, PixelRect{0, 0, 1, 1},
                               PixelRect{639, 479, 1, 1}, PixelRect{333, 17, 5, 100}}) {
        SCOPED_TRACE(r.x);
        std::vector<uint8_t> after = before;
        fill(after, 640, r, 1);
        const std::vector<uint32_t> updated = blit_into(old_picture, after, 640, 480, ww, wh, r);
        const std::vector<uint32_t> whole = blit_into(std::vector<uint32_t>(size_t(ww * wh), 0),
                                                      after, 640, 480, ww, wh, {0, 0, 640, 480});
        ASSERT_EQ(updated, whole);
        FrameBlitter b;
        b.configure(640, 480, place_in_window(ww, wh, 640, 480));
        const PixelRect out = b.to_window(r);
        // Not much more than the rectangle at 1.6x: its blended edge pixels at most.
        EXPECT_LE(out.w, r.w * 16 / 10 + 3);
        EXPECT_LE(out.h, r.h * 16 / 10 + 3);
    }
}

}  // namespace

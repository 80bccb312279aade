// The software presenting path: which parts of a palette frame changed since the last one, where
// the frame lands in a window (the scaling table), and a scaled copy of those parts straight into
// 32-bit window pixels, with black bars: integer scaling, or sharp bilinear where that fills a
// window far better.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::sdl {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The changed parts of a frame as bands of consecutive changed rows, each as wide as the changes
// in it; at most max_rects of them (beyond that, one rectangle round everything changed). With
// rows (height flags), only the flagged rows are compared: the others are taken as unchanged.
std::vector<PixelRect> changed_rects(const uint8_t* before, const uint8_t* after, int width,
                                     int height, size_t max_rects, const uint8_t* rows = nullptr);

// Where a frame lands in a window: the logical 640 x 480 area scaled by the largest integer that
// fits (at least 1), centred. Where that leaves more than a third of the window's height unused
// (1x on a 1366 x 768 or 1280 x 800 screen), the area is instead the largest one of the frame's
// shape that fits, and the frame is scaled up by the smallest integer that covers it and filtered
// down to it ("sharp bilinear": every frame pixel stays a crisp block, only the block edges are
// blended). Frames of another size are stretched over that area. A few divisions.
struct Placement {
    int scale = 1;          // the integer scale (when filtered: the one before the filter)
    bool filtered = false;  // sharp bilinear down to w x h
    int x = 0, y = 0;       // top left of the scaled area in the window
    int w = 0, h = 0;       // its size
    int upscaled_w = 0,
        upscaled_h = 0;  // the logical area times scale (filtered: before the filter)
    bool operator==(const Placement&) const = default;
};
Placement place_in_window(int window_w, int window_h, int logical_w, int logical_h);

// The logical pixel (clamped to the area) that window pixel (x, y) shows, and the window pixel at
// the centre of logical pixel (x, y): the pointer's mapping both ways, for either scaling.
struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};
Point window_to_logical(const Placement& p, int logical_w, int logical_h, int x, int y);
Point logical_to_window(const Placement& p, int logical_w, int logical_h, double x, double y);

// Copies frame rectangles into a window's 32-bit pixels through a colour table, scaled to a
// placement, and answers which window rectangle each covers.
class FrameBlitter {
  public:
    // Prepare for a frame of frame_w x frame_h shown at the placement.
    void configure(int frame_w, int frame_h, const Placement& placement);
    // The window rectangle that shows the frame rectangle.
    PixelRect to_window(const PixelRect& frame_rect) const;
    // Draw the frame rectangle (window pixels with the given pitch in bytes).
    void blit(const uint8_t* frame, const std::array<uint32_t, 256>& colours,
              const PixelRect& frame_rect, uint8_t* window_pixels, int pitch) const;

  private:
    // One output column (or row) of the sharp bilinear filter: the frame pixels on either side
    // and the weight of the second, 0 to 256 (0: the first alone).
    struct Tap {
        int a = 0, b = 0;
        uint32_t weight = 0;
    };
    static std::vector<Tap> taps(int frame_size, int upscaled_size, int out_size);
    void blit_filtered(const uint8_t* frame, const std::array<uint32_t, 256>& colours,
                       const PixelRect& out, uint8_t* window_pixels, int pitch) const;

    int frame_w_ = 0, frame_h_ = 0;
    Placement placement_;
    std::vector<int> source_x_;         // for each column of the scaled area, its frame column
    std::vector<Tap> columns_, rows_;   // the filter's taps, when filtered
    std::vector<int> blended_columns_;  // the columns whose weight is not 0, rising
    mutable std::vector<uint32_t> upper_, lower_;  // filtered rows, for the blit
};

}  // namespace platform::sdl

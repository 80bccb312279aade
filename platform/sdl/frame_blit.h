// The software presenting path: which parts of a palette frame changed since the last one, and
// an integer-scaled copy of those parts straight into 32-bit window pixels, with black bars.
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
// in it; at most max_rects of them (beyond that, one rectangle round everything changed).
std::vector<PixelRect> changed_rects(const uint8_t* before, const uint8_t* after, int width,
                                     int height, size_t max_rects);

// Where a frame lands in a window: the logical 640 x 480 area scaled by the largest integer that
// fits (at least 1), centred; frames of another size are stretched over that area.
struct Placement {
    int scale = 1;
    int x = 0, y = 0;  // top left of the scaled area in the window
    int w = 0, h = 0;  // its size
};
Placement place_in_window(int window_w, int window_h, int logical_w, int logical_h);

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
    int frame_w_ = 0, frame_h_ = 0;
    Placement placement_;
    std::vector<int> source_x_;  // for each column of the scaled area, its frame column
};

}  // namespace platform::sdl

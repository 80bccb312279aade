// Ring primitives on the frame rectangle (solid, bevelled, pressed and dotted rings, each drawing
// one ring and shrinking the rectangle) and the designer's drag outline with its 4,000-byte buffer.
// The colour scheme lives here too: the rings and the text read it at the moment they draw.
#include "platform/rings.h"

#include <cstddef>

#include "platform/colours.h"
#include "platform/display.h"

namespace platform {

namespace {
FrameRect g_rect;
std::array<uint8_t, kOutlineBufferBytes> g_outline{};

// A ring needs at least two columns and two rows, and its strokes (x1 .. x1 + width,
// y1 .. y1 + height) must stay inside the rectangle's corners; a rectangle used up by earlier
// rings (or one whose corners wrapped past each other) fails this and is left alone.
bool ring_fits(int min_height) {
    const FrameRect& r = g_rect;
    return r.width >= 1 && r.height >= min_height && int(r.x1) + r.width <= r.x2 &&
           int(r.y1) + r.height <= r.y2;
}

void shrink_ring() {
    g_rect.x1 = uint16_t(g_rect.x1 + 1);
    g_rect.y1 = uint16_t(g_rect.y1 + 1);
    g_rect.x2 = uint16_t(g_rect.x2 - 1);
    g_rect.y2 = uint16_t(g_rect.y2 - 1);
    g_rect.width = uint16_t(g_rect.width - 2);
    g_rect.height = uint16_t(g_rect.height - 2);
}

// Top, right, bottom, left, one pixel at a time, the colour alternating between the shadow colour
// and `other` all the way round.
void dotted_ring(uint8_t other) {
    if (!ring_fits(1)) return;
    const FrameRect r = g_rect;
    FrameStore& f = frame();
    uint8_t colour = colour_scheme().shadow;
    auto dot = [&](int x, int y) {
        f.put(x, y, colour);
        colour = alternate_colour(colour, other);
    };
    for (int i = 0; i <= r.width; ++i) dot(r.x1 + i, r.y1);
    for (int i = 1; i <= r.height; ++i) dot(r.x2, r.y1 + i);
    for (int i = 1; i <= r.width; ++i) dot(r.x1 + i, r.y2);
    for (int i = 1; i <= r.height; ++i) dot(r.x1, r.y1 + i);
    shrink_ring();
}

// Visits the outline's pixels in the one order that save, draw and restore share: top edge
// without its right end, right edge without its bottom end, left edge without its top end,
// bottom edge without its left end. Stops at the end of the buffer, so an outline reaching off
// the screen can never run past it.
template <typename Visit>
void for_each_outline_pixel(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, Visit visit) {
    if (x2 <= x1 || y2 <= y1) return;
    int position = 0;
    auto step = [&](int x, int y) {
        if (position >= kOutlineBufferBytes) return false;
        visit(x, y, g_outline[std::size_t(position++)]);
        return true;
    };
    for (int x = x1; x < x2; ++x)
        if (!step(x, y1)) return;
    for (int y = y1; y < y2; ++y)
        if (!step(x2, y)) return;
    for (int y = y1 + 1; y <= y2; ++y)
        if (!step(x1, y)) return;
    for (int x = x1 + 1; x <= x2; ++x)
        if (!step(x, y2)) return;
}
}  // namespace

FrameRect& frame_rect() {
    return g_rect;
}

void set_frame_rect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    g_rect = {x1, y1, x2, y2, uint16_t(x2 - x1), uint16_t(y2 - y1)};
}

void draw_ring(uint8_t top, uint8_t bottom, uint8_t left, uint8_t right) {
    if (!ring_fits(1)) return;
    const FrameRect r = g_rect;
    FrameStore& f = frame();
    f.hline(r.x1, r.y1, r.width + 1, top);
    f.hline(r.x1 + 1, r.y2, r.width, bottom);
    f.vline(r.x1, r.y1 + 1, r.height, left);
    f.vline(r.x2, r.y1 + 1, r.height, right);
    shrink_ring();
}

void draw_corner_shadow(uint8_t first_top, uint8_t first_left, uint8_t second_top,
                        uint8_t second_left) {
    if (!ring_fits(2)) return;
    const FrameRect r = g_rect;
    FrameStore& f = frame();
    f.hline(r.x1, r.y1, r.width + 1, first_top);
    f.vline(r.x1, r.y1 + 1, r.height, first_left);
    f.hline(r.x1 + 1, r.y1 + 1, r.width, second_top);
    f.vline(r.x1 + 1, r.y1 + 2, r.height - 1, second_left);
    g_rect.x1 = uint16_t(r.x1 + 2);
    g_rect.y1 = uint16_t(r.y1 + 2);
    g_rect.width = uint16_t(r.width - 2);
    g_rect.height = uint16_t(r.height - 2);
}

uint8_t alternate_colour(uint8_t current, uint8_t other) {
    return current == other ? colour_scheme().shadow : other;
}

void ring_dark() {
    const uint8_t c = colour_scheme().dark;
    draw_ring(c, c, c, c);
}

void ring_face() {
    const uint8_t c = colour_scheme().face;
    draw_ring(c, c, c, c);
}

void ring_light() {
    const uint8_t c = colour_scheme().light;
    draw_ring(c, c, c, c);
}

void bevel_raised() {
    const ColourScheme& s = colour_scheme();
    draw_ring(s.light, s.shadow, s.light, s.shadow);
}

void bevel_sunken() {
    const ColourScheme& s = colour_scheme();
    draw_ring(s.shadow, s.light, s.shadow, s.light);
}

void shadow_pressed() {
    const uint8_t c = colour_scheme().shadow;
    draw_corner_shadow(c, c, c, c);
}

void bevel_button(uint16_t status) {
    constexpr uint16_t kPritisnut = 0x0002;
    if (status & kPritisnut) {
        shadow_pressed();
    } else {
        bevel_raised();
    }
}

void ring_dotted() {
    dotted_ring(colour_scheme().face);
}

void ring_dotted_light() {
    dotted_ring(colour_scheme().light);
}

void save_outline(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    const FrameStore& f = frame();
    for_each_outline_pixel(x1, y1, x2, y2,
                           [&](int x, int y, uint8_t& saved) { saved = f.get(x, y); });
}

void draw_outline(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    FrameStore& f = frame();
    for_each_outline_pixel(x1, y1, x2, y2,
                           [&](int x, int y, uint8_t&) { f.put(x, y, kOutlineColour); });
}

void restore_outline(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    FrameStore& f = frame();
    for_each_outline_pixel(x1, y1, x2, y2,
                           [&](int x, int y, uint8_t& saved) { f.put(x, y, saved); });
}

const std::array<uint8_t, kOutlineBufferBytes>& outline_buffer() {
    return g_outline;
}

}  // namespace platform

// Ring and outline primitives: every frame is a set of nested one-pixel rings drawn on the frame
// rectangle, each ring shrinking it; the designer's drag outline is saved, drawn and restored.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The current drawing rectangle, inclusive corners; width = x2 - x1, height = y2 - y1.
struct FrameRect {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t width = 0, height = 0;
};

FrameRect& frame_rect();
// Set the frame rectangle from inclusive corners (width and height derived).
void set_frame_rect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);

void draw_ring(uint8_t top, uint8_t bottom, uint8_t left, uint8_t right);
void draw_corner_shadow(uint8_t first_top, uint8_t first_left, uint8_t second_top,
                        uint8_t second_left);
uint8_t alternate_colour(uint8_t current, uint8_t other);

void ring_dark();
void ring_face();
void ring_light();
void bevel_raised();
void bevel_sunken();
void shadow_pressed();
void bevel_button(uint16_t status);
void ring_dotted();
void ring_dotted_light();

constexpr uint8_t kOutlineColour = 40;
constexpr int kOutlineBufferBytes = 4000;

void save_outline(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
void draw_outline(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
void restore_outline(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
const std::array<uint8_t, kOutlineBufferBytes>& outline_buffer();

}  // namespace platform

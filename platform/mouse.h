// The mouse: a shared state that the program polls (position, buttons, event flag) and a pointer
// that the system draws itself into the frame store, saving and restoring what lies under it.
#pragma once

#include <cstdint>

namespace platform {

struct MouseState {
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t left = 0;
    uint8_t right = 0;
    uint8_t middle = 0;
    uint8_t buttons = 0;
    uint8_t event_flag = 0;  // set by every event, cleared by the program
};

MouseState& mouse();

// Pointer shape picture: 16-bit width, 16-bit height, then width * height bytes.
// Kind 1: ' ' transparent, '.' second colour, anything else first colour.
constexpr uint8_t kCharacterShape = 1;
extern const uint8_t* const kArrowPointer;
extern const uint8_t* const kMovePointer;
extern const uint8_t* const kResizePointer;

// Back to the state before mouse_init (start of a test).
void mouse_reset();
void mouse_init();
void mouse_shutdown();
void hide_pointer();
void show_pointer();
bool pointer_shown();
// Block (through the host, never spinning) until the left button is up.
void wait_left_release();
// Block until the event flag is set (the caller clears it first).
void wait_mouse_event();
void set_pointer_colours(uint8_t first, uint8_t second);
void set_pointer_shape(uint8_t kind, uint16_t hot_x, uint16_t hot_y, const uint8_t* shape);
void confine_pointer(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
void set_pointer_position(uint16_t x, uint16_t y);

// Called by the driver layer with driver units (4 per pixel across, 2 down).
void mouse_event_handler(uint16_t condition_mask, uint16_t button_bits, uint16_t driver_x,
                         uint16_t driver_y);
// The driver layer: the host reports a pointer at frame pixel (x, y); this clamps it to the
// driver's current ranges in driver units and calls the event handler when installed.
void mouse_driver_report(int x, int y, uint8_t buttons);

}  // namespace platform

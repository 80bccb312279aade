// The engine state and the operations the application calls: colour scheme, font, drawing
// lists and objects, focus and default objects, hit testing, nested dialog contexts, windows,
// filled rectangles, and the number and scroll helpers. run_dialog is in engine/dialog.h.
#pragma once

#include <cstdint>

#include "engine/record.h"
#include "engine/refs.h"
#include "platform/text.h"

namespace engine {

constexpr size_t kStagingBufferBytes = 10016;

struct EngineState {
    Ref current_list = 0;
    uint8_t* staging_buffer = nullptr;  // kStagingBufferBytes long once allocated
    uint16_t caret = 0;
    uint16_t selection_start = platform::kNoSelection;
    uint16_t selection_end = platform::kNoSelection;
    uint8_t selection_active = 0;
    Ref focus_object = 0;
    Ref default_object = 0;
    // Shared by every level and not part of the context.
    uint16_t selection_anchor = 0;
    uint16_t selection_moving_end = 0;
    bool insert_mode = false;
    uint16_t repeat_delay_ms = 205;
    // Sees every key the dialog loop takes, before it is dispatched; returning true ends the
    // dialog as cancelled. Lets a caller end a list whose objects it does not own.
    bool (*key_filter)(uint16_t key) = nullptr;
};

EngineState& state();
// Back to the start values (tests; the program starts with them).
void reset_engine();

// Obtains the 10,016-byte staging buffer; returns true when it failed.
bool allocate_engine_buffer();
void set_colour_scheme(uint8_t accent, uint8_t dark, uint8_t light, uint8_t shadow, uint8_t face,
                       uint8_t spare = 200);
// Font 1 to 4.
void set_font(int font_number);

void draw_list(Ref list);
void draw_object(Record record);
inline void draw_object(Ref ref) {
    draw_object(Record(ref));
}
void set_focus_object(Ref record);
void set_default_object(Ref record);

struct Hit {
    uint16_t index = 0;  // 1-based position in the current list; 0 when nothing was hit
    Ref record = 0;
};
Hit find_object_at(uint16_t x, uint16_t y);

void push_engine_context(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
void pop_engine_context();
size_t engine_context_depth();

void draw_window(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint8_t fill_colour);
// Columns x to x + w, rows y to y + h; does not hide the pointer.
void fill_rectangle(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint8_t colour);

void edit_box_set_number(Record edit_box, uint32_t value);
uint32_t edit_box_get_number(Record edit_box);
void scroll_position_increment(Record scroll_bar);
void scroll_position_decrement(Record scroll_bar);

}  // namespace engine

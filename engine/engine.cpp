// The engine state and the operations the application calls: scheme and font, drawing a list,
// focus and default objects, hit testing, the stack of nested dialog contexts, dialog windows,
// filled rectangles, and the number and scroll-position helpers of edit boxes and scroll bars.
#include "engine/engine.h"

#include <vector>

#include "platform/colours.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/rings.h"
#include "platform/screen_globals.h"
#include "platform/system.h"
#include "platform/text.h"

namespace engine {

namespace {

// What push_engine_context saves for one dialog level.
struct Context {
    uint16_t x, y, w, h;
    Ref current_list;
    uint16_t caret;
    uint16_t selection_start;
    uint16_t selection_end;
    uint8_t selection_active;
    Ref focus_object;
    Ref default_object;
};

EngineState g_state;
std::vector<Context> g_contexts;
// Each screen of a program with several has its own (platform/screen_globals.h).
[[maybe_unused]] const bool g_per_screen = platform::register_screen_globals(g_state, g_contexts);

// The 10,016 bytes are 626 paragraphs of 16 bytes.
constexpr uint32_t kStagingParagraphs = kStagingBufferBytes / 16;

// w + 1 by h + 1 pixels from (x, y), in plain ints so that nothing wraps round to the top-left.
void fill_pixels(int x, int y, int w, int h, uint8_t colour) {
    platform::frame().fill(x, y, w + 1, h + 1, colour);
}

bool is_digit(uint8_t c) {
    return c >= '0' && c <= '9';
}

}  // namespace

EngineState& state() {
    return g_state;
}

void reset_engine() {
    g_state = EngineState{};
    g_contexts.clear();
}

bool allocate_engine_buffer() {
    uint8_t* buffer = platform::obtain_memory(kStagingParagraphs);
    if (buffer == nullptr) return true;
    g_state.staging_buffer = buffer;
    return false;
}

void set_colour_scheme(uint8_t accent, uint8_t dark, uint8_t light, uint8_t shadow, uint8_t face,
                       uint8_t spare) {
    platform::ColourScheme& s = platform::colour_scheme();
    s.accent = accent;
    s.dark = dark;
    s.light = light;
    s.shadow = shadow;
    s.face = face;
    s.spare = spare;
}

void set_font(int font_number) {
    if (font_number < 1 || font_number > 4) return;
    platform::set_current_font(font_number);
}

void draw_list(Ref list) {
    g_state.current_list = list;
    ObjectList objects(list);
    for (size_t i = 0; objects.entry(i) != 0; ++i) draw_object(objects.record(i));
}

void set_focus_object(Ref record) {
    g_state.focus_object = record;
}

void set_default_object(Ref record) {
    g_state.default_object = record;
}

Hit find_object_at(uint16_t x, uint16_t y) {
    ObjectList objects(g_state.current_list);
    for (size_t i = 0; objects.entry(i) != 0; ++i) {
        Record r = objects.record(i);
        const bool inside = r.x1() < x && x < r.x2() && r.y1() < y && y < r.y2();
        if (inside && r.has(Aktivan) && r.has(Postoji)) return {uint16_t(i + 1), r.ref()};
    }
    return {};
}

void push_engine_context(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
    g_contexts.push_back({x, y, w, h, g_state.current_list, g_state.caret, g_state.selection_start,
                          g_state.selection_end, g_state.selection_active, g_state.focus_object,
                          g_state.default_object});
}

void pop_engine_context() {
    if (g_contexts.empty()) return;
    const Context c = g_contexts.back();
    g_contexts.pop_back();
    g_state.default_object = c.default_object;
    g_state.focus_object = c.focus_object;
    g_state.selection_active = c.selection_active;
    g_state.selection_end = c.selection_end;
    g_state.selection_start = c.selection_start;
    g_state.caret = c.caret;
    g_state.current_list = c.current_list;

    platform::hide_pointer();
    fill_pixels(c.x, c.y, c.w, c.h, platform::colour_scheme().face);
    platform::show_pointer();
    draw_list(g_state.current_list);
}

size_t engine_context_depth() {
    return g_contexts.size();
}

void draw_window(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint8_t fill_colour) {
    platform::hide_pointer();
    platform::set_frame_rect(x, y, uint16_t(x + w), uint16_t(y + h));
    platform::ring_dark();
    platform::bevel_raised();
    platform::bevel_raised();
    // The border takes three pixels on every side; a window too small for it has no inside.
    if (w >= 6 && h >= 6) fill_pixels(x + 3, y + 3, w - 6, h - 6, fill_colour);
    platform::show_pointer();
}

void fill_rectangle(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint8_t colour) {
    fill_pixels(x, y, w, h, colour);
}

void edit_box_set_number(Record edit_box, uint32_t value) {
    std::span<uint8_t> buffer = edit_box.edit_buffer();
    char digits[11];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    // A space, then the digits most significant first, cut at the buffer's end.
    for (uint8_t& c : buffer) c = ' ';
    size_t at = 1;
    while (n > 0 && at < buffer.size()) buffer[at++] = uint8_t(digits[--n]);
}

uint32_t edit_box_get_number(Record edit_box) {
    std::span<uint8_t> buffer = edit_box.edit_buffer();
    size_t end = buffer.size();
    while (end > 0 && !is_digit(buffer[end - 1])) --end;
    size_t start = end;
    while (start > 0 && is_digit(buffer[start - 1])) --start;
    uint32_t value = 0;
    for (size_t i = start; i < end; ++i) value = value * 10 + uint32_t(buffer[i] - '0');
    return value;
}

void scroll_position_increment(Record scroll_bar) {
    const uint16_t range = scroll_bar.range();
    const uint16_t visible = scroll_bar.visible();
    const uint16_t position = scroll_bar.position();
    // A bar whose visible part exceeds its range has no room to move forward.
    if (visible <= range && position < range - visible) scroll_bar.set_position(position + 1);
}

void scroll_position_decrement(Record scroll_bar) {
    const uint16_t position = scroll_bar.position();
    if (position > 0) scroll_bar.set_position(position - 1);
}

}  // namespace engine

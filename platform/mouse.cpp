// The mouse state, the pointer the system draws itself (saving and restoring the pixels under
// it), and the emulated driver: positions in driver units (4 per pixel across, 2 down) clamped to
// the driver's ranges, reported to the event handler while it is installed.
#include "platform/mouse.h"

#include <algorithm>
#include <array>

#include "platform/display.h"
#include "platform/screen_globals.h"
#include "platform/system.h"

namespace platform {

namespace {

constexpr int kSaveBufferBytes = 10016;
constexpr uint32_t kSaveBufferParagraphs = kSaveBufferBytes / 16;  // 626
// The events the handler is installed for (movement, press and release of the three buttons);
// the handler treats every call alike, so the driver passes the mask itself.
constexpr uint16_t kEventMask = 0x7F;

// The driver's own state: its position and ranges in driver units, and whether it calls the
// event handler.
struct Driver {
    int x = 0, y = 0;
    int x_min = 0, x_max = 2555;
    int y_min = 0, y_max = 957;
    bool handler_installed = false;
};

struct Pointer {
    uint16_t x = 0, y = 0;              // where the picture follows
    uint16_t drawn_x = 0, drawn_y = 0;  // where the picture on the screen was drawn
    bool shown = false;
    bool enabled = false;
    uint8_t kind = 0;
    uint16_t width = 0, height = 0;
    const uint8_t* shape = nullptr;   // the shape picture as given
    const uint8_t* pixels = nullptr;  // its width * height bytes
    uint16_t hot_x = 0, hot_y = 0;
    uint8_t first_colour = 1, second_colour = 15;
    uint8_t* save = nullptr;
};

MouseState g_mouse;
Driver g_driver;
Pointer g_pointer;
// Used when the system has no block to give, so the pointer never draws through null.
std::array<uint8_t, kSaveBufferBytes> g_fallback_save{};
// Each screen of a program with several has its own (platform/screen_globals.h).
[[maybe_unused]] const bool g_per_screen =
    register_screen_globals(g_mouse, g_driver, g_pointer, g_fallback_save);

uint16_t read_u16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

int clamp_to(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Walks the picture at the drawn position row by row, each row left to right, calling
// visit(screen x, screen y, index into the picture and the save buffer) for every pixel on the
// screen; pixels right of column 639 or below row 479 are skipped.
template <typename Visit>
void for_each_picture_pixel(Visit visit) {
    const Pointer& p = g_pointer;
    const int left = std::max(p.drawn_x, p.hot_x) - p.hot_x;
    const int top = std::max(p.drawn_y, p.hot_y) - p.hot_y;
    for (int row = 0; row < p.height; ++row) {
        const int y = top + row;
        if (y >= kScreenHeight) break;
        for (int col = 0; col < p.width; ++col) {
            const int x = left + col;
            if (x >= kScreenWidth) break;
            const int index = row * p.width + col;
            if (index >= kSaveBufferBytes) return;
            visit(x, y, index);
        }
    }
}

uint8_t* save_buffer() {
    return g_pointer.save ? g_pointer.save : g_fallback_save.data();
}

void save_under_picture() {
    uint8_t* buffer = save_buffer();
    const FrameStore& f = frame();
    for_each_picture_pixel([&](int x, int y, int i) { buffer[i] = f.get(x, y); });
}

void restore_under_picture() {
    const uint8_t* buffer = save_buffer();
    FrameStore& f = frame();
    for_each_picture_pixel([&](int x, int y, int i) { f.put(x, y, buffer[i]); });
}

void draw_picture() {
    const Pointer& p = g_pointer;
    if (!p.pixels) return;
    FrameStore& f = frame();
    for_each_picture_pixel([&](int x, int y, int i) {
        const uint8_t byte = p.pixels[i];
        if (p.kind == kCharacterShape) {
            // A character picture: space transparent, '.' second colour, the rest first colour.
            if (byte == ' ') return;
            f.put(x, y, byte == '.' ? p.second_colour : p.first_colour);
        } else if (byte != 0) {
            f.put(x, y, byte);
        }
    });
}

void warp_host_pointer(uint16_t x, uint16_t y) {
    if (has_host()) host().warp_pointer(x, y);
}

}  // namespace

MouseState& mouse() {
    return g_mouse;
}

void mouse_reset() {
    g_mouse = MouseState{};
    g_driver = Driver{};
    g_pointer = Pointer{};
}

void mouse_init() {
    // The block is not checked; without one the pointer uses its own fallback buffer.
    g_pointer.save = has_host() ? obtain_memory(kSaveBufferParagraphs) : nullptr;

    // Reset the driver (its own cursor is never shown here), then position and ranges.
    g_driver = Driver{};
    g_driver.x = 200;
    g_driver.y = 150;
    g_driver.x_min = 0;
    g_driver.x_max = 2555;
    g_driver.y_min = 0;
    g_driver.y_max = 957;
    // The driver's pointer now stands at (50, 75): the system pointer goes there too, so that
    // the first movement does not make the drawn pointer jump.
    warp_host_pointer(uint16_t(g_driver.x / 4), uint16_t(g_driver.y / 2));

    g_pointer.shown = false;
    g_driver.handler_installed = true;

    g_pointer.x = uint16_t(g_driver.x / 4);
    g_pointer.y = uint16_t(g_driver.y / 2);
    set_pointer_shape(kCharacterShape, 0, 0, kArrowPointer);

    g_pointer.enabled = true;
    show_pointer();
}

void mouse_shutdown() {
    g_driver.handler_installed = false;
}

void hide_pointer() {
    if (!g_pointer.enabled || !g_pointer.shown) return;
    g_pointer.shown = false;
    restore_under_picture();
}

void show_pointer() {
    if (!g_pointer.enabled || g_pointer.shown) return;
    g_pointer.drawn_x = g_pointer.x;
    g_pointer.drawn_y = g_pointer.y;
    save_under_picture();
    draw_picture();
    g_pointer.shown = true;
}

bool pointer_shown() {
    return g_pointer.shown;
}

void wait_left_release() {
    while (g_mouse.left) wait_for_input(kWaitForever);
}

void wait_mouse_event() {
    while (!g_mouse.event_flag) wait_for_input(kWaitForever);
}

void set_pointer_colours(uint8_t first, uint8_t second) {
    g_pointer.first_colour = first;
    g_pointer.second_colour = second;
}

void set_pointer_shape(uint8_t kind, uint16_t hot_x, uint16_t hot_y, const uint8_t* shape) {
    if (kind == g_pointer.kind && shape == g_pointer.shape) return;
    hide_pointer();
    g_pointer.kind = kind;
    g_pointer.shape = shape;
    g_pointer.width = shape ? read_u16(shape) : 0;
    g_pointer.height = shape ? read_u16(shape + 2) : 0;
    g_pointer.pixels = shape ? shape + 4 : nullptr;
    g_pointer.hot_x = hot_x;
    g_pointer.hot_y = hot_y;
    show_pointer();
}

namespace {
// The driver's pointer, the picture's position and the system pointer all go to (x, y).
void place_pointer(uint16_t x, uint16_t y) {
    g_driver.x = x * 4;
    g_driver.y = y * 2;
    g_pointer.x = x;
    g_pointer.y = y;
    warp_host_pointer(x, y);
}
}  // namespace

void confine_pointer(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    hide_pointer();
    g_driver.x_min = x1 * 4;
    g_driver.x_max = x2 * 4;
    g_driver.y_min = y1 * 2;
    g_driver.y_max = y2 * 2;
    place_pointer(uint16_t((int(x1) + x2) / 2), uint16_t((int(y1) + y2) / 2));
    show_pointer();
}

void set_pointer_position(uint16_t x, uint16_t y) {
    hide_pointer();
    place_pointer(x, y);
    show_pointer();
}

void mouse_event_handler(uint16_t condition_mask, uint16_t button_bits, uint16_t driver_x,
                         uint16_t driver_y) {
    (void)condition_mask;  // every call is handled alike
    g_mouse.event_flag = 1;
    g_pointer.x = uint16_t(driver_x / 4);
    g_pointer.y = uint16_t(driver_y / 2);
    g_mouse.buttons = uint8_t(button_bits & 0xFF);
    g_mouse.left = uint8_t(button_bits & 1);
    g_mouse.right = uint8_t((button_bits >> 1) & 1);
    g_mouse.middle = uint8_t((button_bits >> 2) & 1);
    g_mouse.x = g_pointer.x;
    g_mouse.y = g_pointer.y;
    if (g_pointer.shown) {
        restore_under_picture();
        g_pointer.drawn_x = g_pointer.x;
        g_pointer.drawn_y = g_pointer.y;
        save_under_picture();
        draw_picture();
    }
}

void mouse_driver_report(int x, int y, uint8_t buttons) {
    x = clamp_to(x, 0, 0xFFFF);
    y = clamp_to(y, 0, 0xFFFF);
    const int dx = clamp_to(clamp_to(x * 4, g_driver.x_min, g_driver.x_max), 0, 0xFFFF);
    const int dy = clamp_to(clamp_to(y * 2, g_driver.y_min, g_driver.y_max), 0, 0xFFFF);
    g_driver.x = dx;
    g_driver.y = dy;
    if (g_driver.handler_installed)
        mouse_event_handler(kEventMask, buttons, uint16_t(dx), uint16_t(dy));
}

}  // namespace platform

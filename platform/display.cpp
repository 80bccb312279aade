// Frame store, palette and the display mode switches. Banks are kept as recorded selections;
// every access is linear (y * width + x) and clipped to the current mode.
#include "platform/display.h"

#include <algorithm>
#include <cstring>

#include "platform/screen_globals.h"
#include "platform/system.h"

namespace platform {

namespace {
FrameStore g_frame;
PaletteTable g_palette{};
BankSelection g_banks;
VideoMode g_mode = VideoMode::Text;
// Each screen of a program with several has its own (platform/screen_globals.h).
[[maybe_unused]] const bool g_per_screen =
    register_screen_globals(g_frame, g_palette, g_banks, g_mode);

// Clip the run [x, x + len) to [0, limit); returns false when nothing is left.
bool clip_run(int& x, int& len, int limit) {
    if (len <= 0) return false;
    if (x < 0) {
        len += x;
        x = 0;
    }
    if (x + len > limit) len = limit - x;
    return len > 0;
}
}  // namespace

BankAddress pixel_address(uint16_t x, uint16_t y) {
    uint32_t linear = uint32_t(y) * 640u + x;
    return {uint16_t(linear >> 16), uint16_t(linear & 0xFFFF)};
}

void FrameStore::hline(int x, int y, int len, uint8_t colour) {
    if (y < 0 || y >= height_ || !clip_run(x, len, width_)) return;
    std::memset(&pixels_[y * width_ + x], colour, size_t(len));
    mark_rows(y, 1);
}

void FrameStore::vline(int x, int y, int len, uint8_t colour) {
    if (x < 0 || x >= width_ || !clip_run(y, len, height_)) return;
    // A local pointer and stride: a byte store through the member array could alias width_.
    uint8_t* p = &pixels_[size_t(y) * size_t(width_) + size_t(x)];
    const size_t stride = size_t(width_);
    for (int i = 0; i < len; ++i, p += stride) *p = colour;
    mark_rows(y, len);
}

void FrameStore::fill(int x, int y, int w, int h, uint8_t colour) {
    if (!clip_run(x, w, width_) || !clip_run(y, h, height_)) return;
    for (int row = y; row < y + h; ++row)
        std::memset(&pixels_[row * width_ + x], colour, size_t(w));
    mark_rows(y, h);
}

void FrameStore::write_row(int x, int y, const uint8_t* src, int n) {
    if (y < 0 || y >= height_) return;
    int start = x;
    if (!clip_run(x, n, width_)) return;
    std::memcpy(&pixels_[y * width_ + x], src + (x - start), size_t(n));
    mark_rows(y, 1);
}

void FrameStore::fill_all(uint8_t colour) {
    std::memset(pixels_.data(), colour, size_t(width_) * size_t(height_));
    mark_rows(0, height_);
}

void FrameStore::set_geometry(int width, int height) {
    width_ = width;
    height_ = height;
    changed_ = true;
    mark_all_rows();
}

FrameStore& frame() {
    return g_frame;
}
PaletteTable& palette() {
    return g_palette;
}
BankSelection& banks() {
    return g_banks;
}

namespace {
void switch_mode(VideoMode mode) {
    g_mode = mode;
    if (has_host()) host().set_video_mode(mode);
}
}  // namespace

void set_display_mode() {
    g_frame.set_geometry(kScreenWidth, kScreenHeight);
    // The frame store here is readable through either window; as with an adapter whose
    // window A is readable, reads go through A and writes through B.
    g_banks.read_window = 0;
    g_banks.write_window = 1;
    switch_mode(VideoMode::Designer640x480);
}

void set_splash_mode() {
    g_frame.set_geometry(kSplashWidth, kSplashHeight);
    switch_mode(VideoMode::Splash320x200);
}

void set_text_mode() {
    switch_mode(VideoMode::Text);
}

void select_write_bank(uint16_t bank) {
    g_banks.write_bank = bank;
}
void select_read_bank(uint16_t bank) {
    g_banks.read_bank = bank;
}

void load_palette() {
    load_palette(kDesignerPalette);
}

void load_palette(const PaletteTable& table) {
    g_palette = table;
    g_frame.mark_changed();
}

void clear_screen(uint8_t colour) {
    // Banks 0 to 3 whole, then the 45,056 bytes of bank 4; the store is linear here.
    for (uint16_t bank = 0; bank < 5; ++bank) select_write_bank(bank);
    g_frame.fill_all(colour);
}

}  // namespace platform

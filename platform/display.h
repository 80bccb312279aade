// The frame store and its palette: 640 x 480 palette indices (or 320 x 200 while the splash
// screen shows), bank/offset addressing kept for its results, and every write clipped to the store.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kFrameBytes = kScreenWidth * kScreenHeight;  // 307,200
constexpr int kSplashWidth = 320;
constexpr int kSplashHeight = 200;
constexpr int kBankBytes = 65536;
constexpr uint8_t kWorkAreaColourStart = 10;

using PaletteTable = std::array<uint8_t, 768>;  // 256 x (red, green, blue), 6-bit each

// A 6-bit palette component as 8 bits, its top bits repeated below, so that 63 becomes 255
// (bits above the sixth are ignored).
constexpr uint8_t eight_bit_component(uint8_t six_bit) {
    six_bit &= 63;
    return uint8_t((six_bit << 2) | (six_bit >> 4));
}

// The designer palette, entries 0 to 255.
extern const PaletteTable kDesignerPalette;

struct BankAddress {
    uint16_t bank;
    uint16_t offset;
    bool operator==(const BankAddress&) const = default;
};

// Bank and offset of pixel (x, y): linear y * 640 + x in 32 bits, bank = high word.
BankAddress pixel_address(uint16_t x, uint16_t y);

// The frame store. Coordinates are pixels of the current mode; every write outside the mode's
// width and height is dropped, so nothing ever writes outside the store. Writes mark the store
// changed, which makes the next input wait present it, and mark the rows they touch, so that the
// present compares only those rows with the frame shown.
class FrameStore {
  public:
    FrameStore() { rows_changed_.fill(1); }
    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* data() const { return pixels_.data(); }
    // Row y for writing count whole rows from it directly (the caller keeps to the store: y and
    // count within the height); marks those rows.
    uint8_t* mutable_rows(int y, int count) {
        mark_rows(y, count);
        return pixels_.data() + size_t(y) * size_t(width_);
    }

    uint8_t get(int x, int y) const {
        return (x >= 0 && y >= 0 && x < width_ && y < height_) ? pixels_[y * width_ + x] : 0;
    }
    void put(int x, int y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            pixels_[y * width_ + x] = colour;
            changed_ = true;
            rows_changed_[size_t(y)] = 1;
        }
    }
    // Horizontal run of len pixels from (x, y) to the right, clipped.
    void hline(int x, int y, int len, uint8_t colour);
    // Vertical run of len pixels from (x, y) downwards, clipped.
    void vline(int x, int y, int len, uint8_t colour);
    // Filled rectangle of w by h pixels with top-left (x, y), clipped.
    void fill(int x, int y, int w, int h, uint8_t colour);
    // Copy n bytes to the row starting at (x, y), clipped.
    void write_row(int x, int y, const uint8_t* src, int n);
    // Fill the whole store of the current mode.
    void fill_all(uint8_t colour);

    bool changed() const { return changed_; }
    // One flag per row of the current mode (height() entries): nonzero where a write touched the
    // row since the last clear_changed. Rows not flagged hold what they held then.
    const uint8_t* changed_rows() const { return rows_changed_.data(); }
    // What the screen shows changed without a pixel write (a new palette); flags no row.
    void mark_changed() { changed_ = true; }
    // Every row flagged, as when nothing is known of what the display shows (a new host); the
    // store counts as changed only once it is written.
    void mark_all_rows() { rows_changed_.fill(1); }
    void clear_changed() {
        changed_ = false;
        rows_changed_.fill(0);
    }
    // Used by the mode switches.
    void set_geometry(int width, int height);

  private:
    void mark_rows(int y, int count) {
        changed_ = true;
        std::memset(rows_changed_.data() + y, 1, size_t(count));
    }

    std::array<uint8_t, kFrameBytes> pixels_{};
    std::array<uint8_t, kScreenHeight> rows_changed_;
    int width_ = kScreenWidth;
    int height_ = kScreenHeight;
    bool changed_ = true;
};

FrameStore& frame();

// The palette the display shows now.
PaletteTable& palette();

struct BankSelection {
    uint16_t write_bank = 0;
    uint16_t read_bank = 0;
    uint8_t write_window = 1;  // 0 = A, 1 = B
    uint8_t read_window = 0;
};
BankSelection& banks();

// 640 x 480, 256 colours; chooses the window roles. Always succeeds.
void set_display_mode();
// 320 x 200, 256 colours (the splash screen).
void set_splash_mode();
// Back to the text screen (the window closes).
void set_text_mode();
void select_write_bank(uint16_t bank);
void select_read_bank(uint16_t bank);
// Send the designer palette to the display, entries 0 to 255.
void load_palette();
// Send any 256-entry palette to the display from index 0.
void load_palette(const PaletteTable& table);
// Fill all pixels of the current mode with the colour (307,200 in the designer's mode).
void clear_screen(uint8_t colour);

}  // namespace platform

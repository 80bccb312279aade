// The four built-in 8-pixel fonts and every text drawing operation: measuring, fields with
// shortcut markers, edit lines with caret and selection, off-screen strips, splash lettering.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

constexpr int kGlyphCount = 96;        // codes 0x20 to 0x7F
constexpr int kGlyphRecordBytes = 10;  // first column, last column, 8 rows
constexpr int kFontBytes = kGlyphCount * kGlyphRecordBytes + 1;  // 961, ends with a zero byte
using FontImage = std::array<uint8_t, kFontBytes>;

// Font n (1 to 4) in glyph record format.
const FontImage& font_image(int font_number);
// The current font (1 to 4) used by every engine text operation; font 1 at start.
void set_current_font(int font_number);
int current_font();

// Width of the glyph of code c in the font; a code outside 0x20..0x7F is drawn as a blank of
// the space's width.
uint8_t glyph_width(int font_number, uint8_t code);

constexpr uint16_t kNoCaret = 0xFFFF;
constexpr uint16_t kNoSelection = 0xFFFF;

// Bytes before the first zero, looking at no more than limit bytes.
uint16_t text_length(const uint8_t* text, size_t limit = 0xFFFF);
// Width in pixels of the first count bytes in the current font; '&' adds nothing.
uint16_t measure_text(const uint8_t* text, uint16_t count);
void draw_text_field(uint16_t x, uint16_t y, const uint8_t* text, uint16_t count,
                     uint16_t field_width, uint8_t foreground, uint8_t background);
void draw_edit_text(uint16_t x, uint16_t y, const uint8_t* text, uint16_t count,
                    uint16_t field_width, uint8_t foreground, uint8_t background, uint16_t caret,
                    uint16_t selection_first, uint16_t selection_last, uint16_t first_visible);
// Draws into buffer (buffer_bytes long; nothing is written past it) whose rows are pitch apart.
void draw_text_to_buffer(uint8_t* buffer, size_t buffer_bytes, uint16_t pitch, uint16_t x,
                         uint16_t y, const uint8_t* text, uint16_t count, uint8_t foreground,
                         uint8_t background);
// Splash lettering on the 320 x 200 screen, shaded row by row; colour 10 behind.
void draw_gradient_text(uint16_t x, uint16_t y, const char* text, int font_number);

}  // namespace platform

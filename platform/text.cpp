// Text measuring and drawing with the four built-in fonts: screen fields with shortcut markers,
// edit lines with caret and selection, strips in off-screen buffers and the splash lettering.
// Every strip is built one row at a time and written with a single row write.
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/colours.h"
#include "platform/display.h"
#include "platform/fonts/font_format.h"
#include "platform/screen_globals.h"

namespace platform {

namespace {

int g_current_font = 1;
// Each screen of a program with several has its own (platform/screen_globals.h).
[[maybe_unused]] const bool g_per_screen = register_screen_globals(g_current_font);

constexpr uint8_t kShortcutMarker = '&';
constexpr uint8_t kSplashBackground = 10;
constexpr uint8_t kSplashRowColours[8] = {254, 54, 221, 53, 237, 221, 54, 254};

// The glyph record of a code; codes without a glyph use the blank space record.
const uint8_t* glyph_record(const FontImage& font, uint8_t code) {
    if (code < 0x20 || code > 0x7F) code = 0x20;
    return &font[size_t(code - 0x20) * kGlyphRecordBytes];
}

// Columns first..last of a record, kept inside 1..8 whatever the record holds.
inline int record_first(const uint8_t* record) {
    return std::clamp<int>(record[0], 1, 8);
}
inline int record_width(const uint8_t* record) {
    int first = record_first(record);
    int last = std::clamp<int>(record[1], first, 8);
    return last - first + 1;
}

constexpr uint64_t kEveryByte = 0x0101010101010101ull;

// For each glyph row byte, the column masks in pixel order: byte c of the word is 0xFF when bit
// 0x80 >> c is set.
constexpr std::array<uint64_t, 256> make_bit_bytes() {
    std::array<uint64_t, 256> table{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        for (unsigned c = 0; c < 8; ++c) {
            if (bits & (0x80u >> c)) table[bits] |= uint64_t(0xFF) << (8 * c);
        }
    }
    return table;
}
constexpr std::array<uint64_t, 256> kBitBytes = make_bit_bytes();

// Rows first_row .. first_row + rows - 1 of a strip under construction, one row every pitch
// bytes from out. Every row holds the same characters, so a glyph's record, columns and colours
// are looked up once for all its rows. Pixels are appended while room is left, so a strip is cut
// off at its limit, in the middle of a glyph if need be. In a scratch strip (a line buffer of
// which only the written pixels are used) bytes past the written ones may be overwritten.
class StripWriter {
  public:
    StripWriter(uint8_t* out, size_t pitch, size_t room, bool scratch, int first_row, int rows)
        : out_(out),
          pitch_(pitch),
          room_(room),
          scratch_(scratch),
          first_row_(first_row),
          rows_(rows) {}

    bool full() const { return written_ >= room_; }
    size_t written() const { return written_; }

    // One column of the colour in every row.
    void column(uint8_t colour) {
        if (written_ >= room_) return;
        uint8_t* p = out_ + written_;
        const size_t pitch = pitch_;
        const int rows = rows_;
        for (int r = 0; r < rows; ++r, p += pitch) *p = colour;
        ++written_;
    }

    // The glyph: set bits in foreground, clear bits in background. Each row's pixels are built as
    // one word from the bit mask, so no pixel waits on a branch that guesses its bit.
    void glyph(const uint8_t* record, uint8_t foreground, uint8_t background) {
        if (written_ >= room_) return;
        const int shift = record_first(record) - 1;
        const size_t n = std::min(size_t(record_width(record)), room_ - written_);
        const uint64_t fg = kEveryByte * foreground, bg = kEveryByte * background;
        const bool whole_word = room_ - written_ >= 8;
        const uint64_t keep = n >= 8 ? 0 : ~uint64_t(0) << (8 * n);
        // Locals: a store through p could alias the members, which would be read again.
        uint8_t* p = out_ + written_;
        const size_t pitch = pitch_;
        const int rows = rows_;
        const uint8_t* bits = record + 2 + first_row_;
        if (whole_word && scratch_ && rows == 8) {
            // A whole field: one 8-byte store a row, eight rows in a fixed count.
            for (int r = 0; r < 8; ++r, p += pitch) {
                const uint64_t mask = kBitBytes[(unsigned(bits[r]) << shift) & 0xFFu];
                const uint64_t word = (bg & ~mask) | (fg & mask);
                std::memcpy(p, &word, 8);
            }
        } else if (whole_word && scratch_) {
            // One 8-byte store a row; what lands past the glyph is written later or never used.
            for (int r = 0; r < rows; ++r, p += pitch) {
                const uint64_t mask = kBitBytes[(unsigned(bits[r]) << shift) & 0xFFu];
                const uint64_t word = (bg & ~mask) | (fg & mask);
                std::memcpy(p, &word, 8);
            }
        } else if (whole_word) {
            // One 8-byte store a row; the bytes past the glyph keep what they held.
            for (int r = 0; r < rows; ++r, p += pitch) {
                const uint64_t mask = kBitBytes[(unsigned(bits[r]) << shift) & 0xFFu];
                uint64_t held;
                std::memcpy(&held, p, 8);
                const uint64_t word = (((bg & ~mask) | (fg & mask)) & ~keep) | (held & keep);
                std::memcpy(p, &word, 8);
            }
        } else {
            for (int r = 0; r < rows; ++r, p += pitch) {
                const uint64_t mask = kBitBytes[(unsigned(bits[r]) << shift) & 0xFFu];
                const uint64_t word = (bg & ~mask) | (fg & mask);
                for (size_t c = 0; c < n; ++c) p[c] = uint8_t(word >> (8 * c));
            }
        }
        written_ += n;
    }

    void fill_rest(uint8_t colour) {
        if (written_ >= room_) return;
        uint8_t* p = out_ + written_;
        const size_t pitch = pitch_, n = room_ - written_;
        const int rows = rows_;
        for (int r = 0; r < rows; ++r, p += pitch) std::memset(p, colour, n);
        written_ = room_;
    }

  private:
    uint8_t* out_;
    size_t pitch_;
    size_t room_;
    bool scratch_;
    int first_row_;
    int rows_;
    size_t written_ = 0;
};

// A caption: each character followed by its spacing column; a marker is skipped and gives the
// next character the accent colour; a marker as the last byte draws nothing.
void caption(StripWriter& strip, const FontImage& font, const uint8_t* text, uint16_t count,
             uint8_t foreground, uint8_t background) {
    const uint8_t accent = colour_scheme().accent;
    for (uint16_t i = 0; i < count && !strip.full(); ++i) {
        uint8_t fg = foreground;
        if (text[i] == kShortcutMarker) {
            if (++i == count) break;
            fg = accent;
        }
        strip.glyph(glyph_record(font, text[i]), fg, background);
        strip.column(background);
    }
}

// Pixels of a screen strip that can land on the store; the rest would be dropped anyway.
size_t screen_room(uint16_t x, uint16_t field_width) {
    int visible = std::max(0, frame().width() - int(x));
    return size_t(std::min({int(field_width), visible, kScreenWidth}));
}

// Where a field's eight rows are built: straight into the store when they all lie on it (every
// pixel of the room is written, so the strip may be a scratch strip there too), otherwise in line
// buffers that are then written to the store row by row, clipped.
class FieldRows {
  public:
    FieldRows(uint16_t x, uint16_t y, size_t room) : x_(x), y_(y), room_(room) {
        FrameStore& f = frame();
        direct_ = room > 0 && int(y) + 8 <= f.height();
        if (direct_) {
            out_ = f.mutable_rows(y, 8) + x;
            pitch_ = size_t(f.width());
        }
    }
    StripWriter strip() { return StripWriter(out_, pitch_, room_, true, 0, 8); }
    void finish(const StripWriter& strip) {
        if (direct_) return;
        for (int r = 0; r < 8; ++r) frame().write_row(x_, y_ + r, lines_[r], int(strip.written()));
    }

  private:
    uint16_t x_, y_;
    size_t room_;
    bool direct_ = false;
    uint8_t lines_[8][kScreenWidth];
    uint8_t* out_ = lines_[0];
    size_t pitch_ = kScreenWidth;
};

}  // namespace

const FontImage& font_image(int font_number) {
    switch (font_number) {
        case 2:
            return kFont2Image;
        case 3:
            return kFont3Image;
        case 4:
            return kFont4Image;
        default:
            return kFont1Image;
    }
}

void set_current_font(int font_number) {
    if (font_number >= 1 && font_number <= 4) g_current_font = font_number;
}

int current_font() {
    return g_current_font;
}

uint8_t glyph_width(int font_number, uint8_t code) {
    return uint8_t(record_width(glyph_record(font_image(font_number), code)));
}

uint16_t text_length(const uint8_t* text, size_t limit) {
    size_t n = 0;
    while (n < limit && text[n] != 0) ++n;
    return uint16_t(n);
}

uint16_t measure_text(const uint8_t* text, uint16_t count) {
    const FontImage& font = font_image(g_current_font);
    uint16_t width = 0;
    for (uint16_t i = 0; i < count; ++i) {
        if (text[i] == kShortcutMarker) continue;
        width = uint16_t(width + record_width(glyph_record(font, text[i])) + 1);
    }
    return width;
}

void draw_text_field(uint16_t x, uint16_t y, const uint8_t* text, uint16_t count,
                     uint16_t field_width, uint8_t foreground, uint8_t background) {
    const FontImage& font = font_image(g_current_font);
    FieldRows rows(x, y, screen_room(x, field_width));
    StripWriter strip = rows.strip();
    strip.column(background);  // left margin
    caption(strip, font, text, count, foreground, background);
    strip.fill_rest(background);
    rows.finish(strip);
}

void draw_edit_text(uint16_t x, uint16_t y, const uint8_t* text, uint16_t count,
                    uint16_t field_width, uint8_t foreground, uint8_t background, uint16_t caret,
                    uint16_t selection_first, uint16_t selection_last, uint16_t first_visible) {
    const FontImage& font = font_image(g_current_font);
    const uint8_t accent = colour_scheme().accent;
    const bool has_selection = selection_first != kNoSelection && selection_last != kNoSelection;
    FieldRows rows(x, y, screen_room(x, field_width));
    StripWriter strip = rows.strip();
    strip.column(caret == 0 ? accent : background);
    for (uint32_t k = 1; k <= count && !strip.full(); ++k) {
        uint32_t position = k + first_visible;
        bool selected = has_selection && position >= selection_first && position <= selection_last;
        uint8_t fg = selected ? background : foreground;
        uint8_t bg = selected ? foreground : background;
        strip.glyph(glyph_record(font, text[k - 1]), fg, bg);
        strip.column(caret == k ? accent : bg);
    }
    strip.fill_rest(background);
    rows.finish(strip);
}

void draw_text_to_buffer(uint8_t* buffer, size_t buffer_bytes, uint16_t pitch, uint16_t x,
                         uint16_t y, const uint8_t* text, uint16_t count, uint8_t foreground,
                         uint8_t background) {
    if (x >= pitch) return;
    const FontImage& font = font_image(g_current_font);
    const size_t room = size_t(pitch - x);
    if ((size_t(y) + 8) * pitch <= buffer_bytes) {
        // All eight rows lie in the buffer whole: built together.
        StripWriter strip(buffer + size_t(y) * pitch + x, pitch, room, false, 0, 8);
        caption(strip, font, text, count, foreground, background);
        return;
    }
    // The buffer ends within the rows: each row is cut where the buffer ends.
    for (int r = 0; r < 8; ++r) {
        size_t start = (size_t(y) + size_t(r)) * pitch + x;
        if (start >= buffer_bytes) return;
        StripWriter strip(buffer + start, pitch, std::min(room, buffer_bytes - start), false, r, 1);
        caption(strip, font, text, count, foreground, background);
    }
}

void draw_gradient_text(uint16_t x, uint16_t y, const char* text, int font_number) {
    const FontImage& font = font_image(font_number);
    uint8_t line[kScreenWidth];
    const size_t room = screen_room(x, kScreenWidth);
    // Row by row: each row has its own colour.
    for (int r = 0; r < 8; ++r) {
        StripWriter strip(line, kScreenWidth, room, true, r, 1);
        for (const char* p = text; *p != 0 && !strip.full(); ++p) {
            strip.glyph(glyph_record(font, uint8_t(*p)), kSplashRowColours[r], kSplashBackground);
            strip.column(kSplashBackground);
        }
        frame().write_row(x, y + r, line, int(strip.written()));
    }
}

}  // namespace platform

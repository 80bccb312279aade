// Sample sheets of the four built-in fonts for checking the glyphs by eye: all 96 characters in a
// grid (each on its advance, glyph plus spacing column, lighter than the page) and sample lines
// that set easily confused characters side by side. Writes fontN.png and fontN_3x.png.
//
//   font_sheet <output folder>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/headless/png.h"
#include "platform/text.h"

namespace {

// Draws each of four fonts on a page of palette indices and writes the page as a PNG at scale 1
// and 3. main goes through the font numbers, draw_sheet sizes and fills a Page, and Page holds the
// pixels and scales them on output. The measuring and drawing calls take no font argument, so the
// platform's current font has to be set before either.
constexpr int kMargin = 4;
constexpr int kCellWidth = 12;
constexpr int kCellHeight = 11;
constexpr int kLineHeight = 11;
constexpr uint8_t kPage = 11;   // light grey
constexpr uint8_t kStrip = 15;  // white
constexpr uint8_t kInk = 0;     // black

// clang-format off
const char* const kSamples[] = {
    "The quick brown fox jumps over the lazy dog.",
    "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!",
    "0O 1lI| 5S 8B 2Z 6b 9g q rn m vy w cl d",
    "lista1.obl  tmp.asm  x1=120, y2=(45+7)*3;",
    "&Type  O&k  &Cancel  E&xit program  a&&b",
    "{[(<a-b>)]} @#$%^&&*_~`'\" ;:,./?\\ \x7f",
    "Nema dosta memorije!  Font 1 Font 2",
};
// clang-format on

class Page {
  public:
    // The whole page starts in the page colour, so the lighter background passed to text() shows
    // the extent of what was drawn.
    Page(int width, int height)
        : width_(width), height_(height), pixels_(size_t(width * height), kPage) {}

    // The page width is passed as the buffer's row length. Positions and length are narrowed to 16
    // bits, so they must lie in 0 to 65535.
    void text(int x, int y, const std::string& s, uint8_t background) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
        platform::draw_text_to_buffer(pixels_.data(), pixels_.size(), uint16_t(width_), uint16_t(x),
                                      uint16_t(y), bytes, uint16_t(s.size()), kInk, background);
    }

    // Each output pixel copies the page pixel found by whole division: at scale 3, output (7, 4)
    // reads page (2, 1). Indices are never blended, so the same palette fits every scale.
    bool write(const std::string& path, int scale) const {
        const int w = width_ * scale, h = height_ * scale;
        std::vector<uint8_t> out(size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[size_t(y * w + x)] = pixels_[size_t((y / scale) * width_ + x / scale)];
        return platform::headless::write_indexed_png(path, out.data(), w, h,
                                                     platform::kDesignerPalette.data());
    }

  private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

Page draw_sheet(int font) {
    // Whole division: a glyph count that is not a multiple of 16 would leave its last row out of
    // the page height.
    const int grid_rows = platform::kGlyphCount / 16;
    const int samples = int(sizeof kSamples / sizeof kSamples[0]);
    platform::set_current_font(font);
    // The grid sets the least width, 4 * 2 + 16 * 12 = 200; a longer sample line widens the page
    // below.
    int width = kMargin * 2 + 16 * kCellWidth;
    for (const char* sample : kSamples) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(sample);
        width = std::max(width,
                         kMargin * 2 + platform::measure_text(bytes, platform::text_length(bytes)));
    }
    // The three margins lie above the grid, between grid and samples, and under the samples.
    Page page(width, kMargin * 3 + grid_rows * kCellHeight + samples * kLineHeight);
    // Glyph i is character 0x20 + i, placed row by row. For i = 33, 'A', the cell is column 1, row
    // 2, drawn at (16, 26).
    for (int i = 0; i < platform::kGlyphCount; ++i) {
        // A '&' alone would be a marker; two of them draw one.
        char c = char(0x20 + i);
        std::string s = c == '&' ? "&&" : std::string(1, c);
        page.text(kMargin + (i % 16) * kCellWidth, kMargin + (i / 16) * kCellHeight, s, kStrip);
    }
    int y = kMargin * 2 + grid_rows * kCellHeight;
    for (const char* sample : kSamples) {
        page.text(kMargin, y, sample, kStrip);
        y += kLineHeight;
    }
    return page;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: font_sheet <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    // The error_code form does not throw; a folder that could not be made shows up as failed
    // writes below.
    std::filesystem::create_directories(folder, error);
    bool ok = true;
    for (int font = 1; font <= 4; ++font) {
        Page page = draw_sheet(font);
        const std::string base = folder + "/font" + std::to_string(font);
        // The write stands left of &&, so it runs even after an earlier failure and the remaining
        // sheets are still attempted.
        ok = page.write(base + ".png", 1) && ok;
        ok = page.write(base + "_3x.png", 3) && ok;
    }
    if (!ok) std::fprintf(stderr, "font_sheet: could not write every sheet to %s\n", argv[1]);
    return ok ? 0 : 1;
}

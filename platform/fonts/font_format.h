// Turns fonts written as letter pictures into glyph records at compile time. Each glyph is eight
// rows of its exact width, '#' a foreground pixel and '.' background; the glyph occupies columns
// 1 to width of its record. The build fails when a glyph's width differs from the font's width
// digit for that code, or when its rows differ in length.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace platform {

struct GlyphPicture {
    std::string_view rows[8];
};
using FontPicture = std::array<GlyphPicture, kGlyphCount>;

constexpr int glyph_picture_width(const GlyphPicture& g) {
    return int(g.rows[0].size());
}

constexpr bool glyph_picture_valid(const GlyphPicture& g) {
    int width = glyph_picture_width(g);
    if (width < 1 || width > 8) return false;
    for (const std::string_view& row : g.rows) {
        if (int(row.size()) != width) return false;
        for (char c : row)
            if (c != '#' && c != '.') return false;
    }
    return true;
}

// widths: 96 digits, one per code from 0x20.
constexpr bool font_picture_matches(const FontPicture& font, std::string_view widths) {
    if (widths.size() != kGlyphCount) return false;
    for (int i = 0; i < kGlyphCount; ++i) {
        if (!glyph_picture_valid(font[i])) return false;
        if (glyph_picture_width(font[i]) != widths[i] - '0') return false;
    }
    return true;
}

constexpr FontImage build_font_image(const FontPicture& font) {
    FontImage image{};
    for (int i = 0; i < kGlyphCount; ++i) {
        const GlyphPicture& g = font[i];
        int width = glyph_picture_width(g);
        image[i * kGlyphRecordBytes + 0] = 1;
        image[i * kGlyphRecordBytes + 1] = uint8_t(width);
        for (int r = 0; r < 8; ++r) {
            uint8_t bits = 0;
            for (int c = 0; c < width; ++c)
                if (g.rows[r][c] == '#') bits |= uint8_t(0x80 >> c);
            image[i * kGlyphRecordBytes + 2 + r] = bits;
        }
    }
    image[kFontBytes - 1] = 0;
    return image;
}

// The width digits of the four fonts, codes 0x20 to 0x7F.
// clang-format off
constexpr std::string_view kFontWidths[4] = {
    "424556523355252653556555551245456766666775676776667677777754645726767655735637766665677777551547",
    "426666623355262665666666662366666666666665656666666676666765656626666666635536666666666666641464",
    "436666634466362764667667662355566666666663666766676676676765755736666666635637666666666766652567",
    "435767844486473773778777773456578777777772677877777787787875756847767777726638677777677877762677",
};
// clang-format on

// Each font's data file defines its image.
extern const FontImage kFont1Image;
extern const FontImage kFont2Image;
extern const FontImage kFont3Image;
extern const FontImage kFont4Image;

}  // namespace platform

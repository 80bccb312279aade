// The designer's four colour schemes and four font boxes: the values the Miscellaneous dialog
// applies and the command-line tool renders with. A scheme sets the engine's colours and makes
// its face colour the work-area colour.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Six palette indices in the roles set_colour_scheme takes them; the sixth is kept, never used.
struct SchemeColours {
    uint8_t dark, light, shadow, face, accent, sixth;
};

constexpr int kSchemeCount = 4;
constexpr int kFontBoxCount = 4;

// clang-format off
// "Color &1" ... "Color &4": grey, red, blue, green, all with the same red accent.
inline constexpr std::array<SchemeColours, kSchemeCount> kColourSchemes = {{
    //dark  light shadow face  accent sixth
    {0x01, 0x0F, 0x07, 0x0B, 0x28, 0xC8},  // "Color &1"
    {0x31, 0x3F, 0x37, 0x3B, 0x28, 0xC8},  // "Color &2"
    {0xB0, 0xBF, 0xB5, 0xBB, 0x28, 0xC8},  // "Color &3"
    {0x70, 0x7F, 0x74, 0x79, 0x28, 0xC8},  // "Color &4"
}};

// "Font 1" ... "Font 4" select these built-in fonts: the last two are swapped.
inline constexpr std::array<int, kFontBoxCount> kFontOfBox = {1, 2, 4, 3};
// clang-format on

// The palette index behind the edited list; 10 at start, changed by the colour schemes.
uint8_t& work_area_colour();

// Scheme 1 to 4: the engine's colours and the work-area colour; any other number does nothing.
void apply_colour_scheme(int scheme);
// Font box 1 to 4: the engine's current font; any other number does nothing.
void apply_font_box(int box);

}  // namespace engine

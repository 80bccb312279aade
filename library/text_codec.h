// The character set of captions, rows and edit-box texts: the fonts draw 96 glyphs, codes 0x20 to
// 0x7F, which are printable ASCII and, at 0x7F, the house sign U+2302. The program's texts are
// UTF-8; these calls turn them into those codes and back.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zemokar {

// A UTF-8 text turned into font codes, one byte a character. When a character has no glyph, or
// the bytes are no UTF-8, codes is empty and fault says which character or byte (and where).
struct FontText {
    std::string codes;
    std::string fault;
};
// Costs one pass over the text.
FontText font_text_of(std::string_view utf8);

// Font codes as UTF-8. A byte no glyph stands for (only a loaded file can hold one; it is drawn
// as a blank) comes back as U+FFFD, the replacement character.
std::string utf8_of(std::span<const uint8_t> codes);
std::string utf8_of(std::string_view codes);

// "U+263A" for the code point 0x263A.
std::string code_point_name(char32_t c);

}  // namespace zemokar

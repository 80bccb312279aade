// The fonts' code table and the UTF-8 conversions over it.
#include "library/text_codec.h"

#include <array>
#include <cstdio>
#include <optional>

namespace zemokar {

namespace {

constexpr uint8_t kFirstCode = 0x20;

// The character each glyph draws, by code from 0x20; sixteen to a line, the first code in the
// comment. Every code outside 0x20..0x7F has no glyph.
// clang-format off
constexpr std::array<char32_t, 96> kGlyphCharacters = {
    /* 0x20 */ U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    /* 0x30 */ U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7',  U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    /* 0x40 */ U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G',  U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    /* 0x50 */ U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W',  U'X', U'Y', U'Z', U'[', U'\\',U']', U'^', U'_',
    /* 0x60 */ U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g',  U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    /* 0x70 */ U'p', U'q', U'r', U's', U't', U'u', U'v', U'w',  U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
};
// clang-format on

std::optional<uint8_t> code_of(char32_t c) {
    for (size_t i = 0; i < kGlyphCharacters.size(); ++i) {
        if (kGlyphCharacters[i] == c) return uint8_t(kFirstCode + i);
    }
    return std::nullopt;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// The code point starting at text[at], its length in bytes put into length; none for bytes that
// are no UTF-8 (a stray continuation byte, a cut sequence, an over-long form, a surrogate or a
// value past U+10FFFF).
std::optional<char32_t> decode_at(std::string_view text, size_t at, size_t& length) {
    const uint8_t lead = uint8_t(text[at]);
    length = 1;
    if (lead < 0x80) return lead;
    char32_t c;
    char32_t least;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + length > text.size()) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
        const uint8_t next = uint8_t(text[at + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

}  // namespace

std::string code_point_name(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(c));
    return name;
}

FontText font_text_of(std::string_view utf8) {
    FontText out;
    size_t characters = 0;
    for (size_t at = 0; at < utf8.size(); ++characters) {
        size_t length = 0;
        const std::optional<char32_t> c = decode_at(utf8, at, length);
        if (!c) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", unsigned(uint8_t(utf8[at])));
            return {"", "byte " + std::string(byte) + " at " + std::to_string(at) + " is no UTF-8"};
        }
        const std::optional<uint8_t> code = code_of(*c);
        if (!code) {
            std::string shown;
            if (*c >= 0x20 && *c != 0x7F) append_utf8(shown, *c);
            return {"", "character " + std::to_string(characters + 1) + ", " + code_point_name(*c) +
                            (shown.empty() ? "" : " '" + shown + "'") +
                            ", has no glyph in the fonts (they draw U+0020 to U+007E and U+2302)"};
        }
        out.codes.push_back(char(*code));
        at += length;
    }
    return out;
}

std::string utf8_of(std::span<const uint8_t> codes) {
    std::string out;
    out.reserve(codes.size());
    for (uint8_t code : codes) {
        const bool drawn = code >= kFirstCode && code < kFirstCode + kGlyphCharacters.size();
        append_utf8(out, drawn ? kGlyphCharacters[code - kFirstCode] : U'\uFFFD');
    }
    return out;
}

std::string utf8_of(std::string_view codes) {
    return utf8_of(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(codes.data()), codes.size()));
}

}  // namespace zemokar

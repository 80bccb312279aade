// The text of the designer's name fields as the tool's commands read and show them: a field up to
// its first space (as the export and the preview read it), and bytes made printable for a line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cli {

// A name field's bytes up to its first space (the whole field when it holds none).
inline std::span<const uint8_t> up_to_first_space(std::span<const uint8_t> field) {
    size_t end = 0;
    while (end < field.size() && field[end] != ' ') ++end;
    return field.first(end);
}

// Bytes as text for one field of a line: printable ASCII as it is, a backslash doubled, any
// other byte (tabs, line ends, code page 437 letters) as \xNN.
inline std::string escaped(std::span<const uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : bytes) {
        if (b == '\\') {
            out += "\\\\";
        } else if (b >= 0x20 && b < 0x7F) {
            out.push_back(char(b));
        } else {
            out += "\\x";
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 15]);
        }
    }
    return out;
}

inline std::string escaped(std::string_view text) {
    return escaped({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace cli

// The three built-in pointer shapes (arrow, move, resize), written as their letter rows and turned
// into shape pictures (16-bit width, 16-bit height, then the row bytes) at compile time.
// Legend: 'w' first pointer colour, '.' second pointer colour, ' ' transparent.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/mouse.h"

namespace platform {

namespace {

// Fails to compile when a row is not exactly `width` characters or holds another letter.
template <size_t Width, size_t Height>
consteval std::array<uint8_t, 4 + Width * Height> pointer_picture(
    const std::array<std::string_view, Height>& rows) {
    // The header holds each dimension in two bytes, so a larger one would lose its high bits.
    static_assert(Width <= 0xFFFF && Height <= 0xFFFF);
    std::array<uint8_t, 4 + Width * Height> out{};
    // Low byte first, the order in which read_u16 in mouse.cpp reads it back: a width of 13 is
    // stored as 13, 0.
    out[0] = uint8_t(Width & 0xFF);
    out[1] = uint8_t(Width >> 8);
    out[2] = uint8_t(Height & 0xFF);
    out[3] = uint8_t(Height >> 8);
    for (size_t r = 0; r < Height; ++r) {
        // In a consteval function a throw that is reached stops compilation, so nothing is thrown
        // at run time. The length is checked before the row is indexed.
        if (rows[r].size() != Width) throw "pointer row of the wrong width";
        for (size_t c = 0; c < Width; ++c) {
            const char ch = rows[r][c];
            // draw_picture paints every byte except space and '.' in the first colour, so a
            // mistyped letter would otherwise show up only on the screen.
            if (ch != 'w' && ch != '.' && ch != ' ') throw "pointer row with a stray letter";
            // Rows follow each other without padding after the 4 header bytes, matching the row *
            // width + col index used when drawing. In the 13-wide arrow, row 2, column 1 lands at
            // 4 + 26 + 1 = 31.
            out[4 + r * Width + c] = uint8_t(ch);
        }
    }
    return out;
}

// clang-format off
constexpr auto kArrowPicture = pointer_picture<13, 20>({
    "w            ",
    "ww           ",
    "w.w          ",
    "w..w         ",
    "w...w        ",
    "w....w       ",
    "w.....w      ",
    "w......w     ",
    "w.......w    ",
    "w........w   ",
    "w.........w  ",
    "w..........w ",
    "w.........www",
    "w......www   ",
    "w..ww..w     ",
    "www  w..w    ",
    "w    w..w    ",
    "      w..w   ",
    "      w..w   ",
    "       ww    ",
});

// The arrow shares the picture with a diagonal cross in rows 14-22, columns 11-19. Its 20 * 23 =
// 460 pixels fit the pointer's 10016-byte save buffer.
constexpr auto kMovePicture = pointer_picture<20, 23>({
    "w                   ",
    "ww                  ",
    "w.w                 ",
    "w..w                ",
    "w...w               ",
    "w....w              ",
    "w.....w             ",
    "w......w            ",
    "w.......w           ",
    "w........w          ",
    "w.........w         ",
    "w..........w        ",
    "w.........www       ",
    "w......www          ",
    "w..ww..w   www   www",
    "www  w..w  ww     ww",
    "w    w..w  w w   w w",
    "      w..w    w w   ",
    "      w..w     w    ",
    "       ww     w w   ",
    "           w w   w w",
    "           ww     ww",
    "           www   www",
});

// The arrow's colours are swapped here, '.' for the edge and 'w' inside, while the cross stays
// 'w'.
constexpr auto kResizePicture = pointer_picture<20, 23>({
    ".                   ",
    "..                  ",
    "...                 ",
    ".w..                ",
    ".ww..               ",
    ".www..              ",
    ".wwww..             ",
    ".wwwww..            ",
    ".wwwwww..           ",
    ".wwwwwww..          ",
    ".wwwwwwww..         ",
    ".wwwwwwwww..        ",
    ".wwwwwww.....       ",
    ".wwwww....          ",
    ".w....w.   www   www",
    "...  .w..  ww     ww",
    ".    .ww.  w w   w w",
    "      .w..    w w   ",
    "      .ww.     w    ",
    "       ..     w w   ",
    "           w w   w w",
    "           ww     ww",
    "           www   www",
});
// clang-format on

}  // namespace

// The arrays have static storage, so the pointer code can keep these addresses. They must be set
// with kCharacterShape, since another kind would draw the letters as raw colour numbers.
const uint8_t* const kArrowPointer = kArrowPicture.data();
const uint8_t* const kMovePointer = kMovePicture.data();
const uint8_t* const kResizePointer = kResizePicture.data();

}  // namespace platform

// The twelve built-in pictures, written as letter pictures (one letter a pixel) and turned into
// picture images at compile time; at first use they are copied into the built-in arena.
// Legend: F face (0xFC), D dark (0xFA), L light (0xFD), S shadow (0xFB).
#include "engine/pictures.h"

#include <array>
#include <cstddef>
#include <span>

namespace engine {

namespace {

// The images below are constexpr variables, so this runs during compilation. A throw reached there
// is not a constant expression, which turns a mistyped letter into a build error instead of a
// run-time exception.
constexpr uint8_t letter_code(char letter) {
    switch (letter) {
        case 'F':
            return kCodeFace;
        case 'D':
            return kCodeDark;
        case 'L':
            return kCodeLight;
        case 'S':
            return kCodeShadow;
        default:
            throw "a picture letter must be F, D, L or S";  // stops the compilation
    }
}

// Width and height as 16-bit little-endian words, the codes row by row, one trailing zero.
template <size_t W, size_t H>
constexpr std::array<uint8_t, 4 + W * H + 1> picture_image(const char (&rows)[H][W + 1]) {
    // Value-initialised to zeros. The loops never write the last element, index 4 + W * H (68 for
    // an 8x8 picture), and that supplies the trailing zero.
    std::array<uint8_t, 4 + W * H + 1> image{};
    image[0] = uint8_t(W);
    image[1] = uint8_t(W >> 8);
    image[2] = uint8_t(H);
    image[3] = uint8_t(H >> 8);
    for (size_t y = 0; y < H; ++y) {
        // Checks that the terminator sits right after W letters. A row that is too short is padded
        // with '\0' by the language and passes here, but letter_code then rejects the padding.
        if (rows[y][W] != '\0') throw "every row of a picture has the picture's width";
        // Pixel (3, 1) of an 8-wide picture lands at 4 + 1 * 8 + 3 = 15; in kArrowUp that letter
        // is D, so byte 15 is 0xFA.
        for (size_t x = 0; x < W; ++x) image[4 + y * W + x] = letter_code(rows[y][x]);
    }
    return image;
}

// clang-format off
constexpr char kArrowUp[8][9] = {
    "FFFFFFFF",
    "FFFDDFFF",
    "FFDDDDFF",
    "FDDDDDDF",
    "FFFDDFFF",
    "FFFDDFFF",
    "FFFDDFFF",
    "FFFFFFFF",
};
constexpr char kArrowDown[8][9] = {
    "FFFFFFFF",
    "FFFDDFFF",
    "FFFDDFFF",
    "FFFDDFFF",
    "FDDDDDDF",
    "FFDDDDFF",
    "FFFDDFFF",
    "FFFFFFFF",
};
constexpr char kArrowLeft[8][9] = {
    "FFFFFFFF",
    "FFFDFFFF",
    "FFDDFFFF",
    "FDDDDDDF",
    "FDDDDDDF",
    "FFDDFFFF",
    "FFFDFFFF",
    "FFFFFFFF",
};
constexpr char kArrowRight[8][9] = {
    "FFFFFFFF",
    "FFFFDFFF",
    "FFFFDDFF",
    "FDDDDDDF",
    "FDDDDDDF",
    "FFFFDDFF",
    "FFFFDFFF",
    "FFFFFFFF",
};
constexpr char kArrowPlus[8][9] = {
    "FFFFFFFF",
    "FFFDDFFF",
    "FFFDDFFF",
    "FDDDDDDF",
    "FDDDDDDF",
    "FFFDDFFF",
    "FFFDDFFF",
    "FFFFFFFF",
};
constexpr char kArrowMinus[8][9] = {
    "FFFFFFFF",
    "FFFFFFFF",
    "FFFFFFFF",
    "FDDDDDDF",
    "FDDDDDDF",
    "FFFFFFFF",
    "FFFFFFFF",
    "FFFFFFFF",
};
// Widest row first, so this one points down; the next has the same rows in reverse order and
// points up.
constexpr char kArrowMaliDo[3][8] = {
    "FDDDDDF",
    "FFDDDFF",
    "FFFDFFF",
};
constexpr char kArrowMaliGo[3][8] = {
    "FFFDFFF",
    "FFDDDFF",
    "FDDDDDF",
};

// Differs from kRoundClear only in the 6x6 block of columns 3 to 8 and rows 3 to 8. The square
// pair follows the same layout, so a change to a frame has to be made in both pictures of its
// pair.
constexpr char kRoundTicked[12][13] = {
    "FFFSSSSSSSFF",
    "FFSDDDDDDSLF",
    "FSDLLLLLLSSL",
    "SDLLSDDSLLSL",
    "SDLSDDDDSLSL",
    "SDLDDDDDDLSL",
    "SDLDDDDDDLSL",
    "SDLSDDDDSLSL",
    "SDLLSDDSLLSL",
    "FDSLLLLLLSLF",
    "FFLSSSSSSLFF",
    "FFFLLLLLLFFF",
};
constexpr char kRoundClear[12][13] = {
    "FFFSSSSSSSFF",
    "FFSDDDDDDSLF",
    "FSDLLLLLLSSL",
    "SDLLLLLLLLSL",
    "SDLLLLLLLLSL",
    "SDLLLLLLLLSL",
    "SDLLLLLLLLSL",
    "SDLLLLLLLLSL",
    "SDLLLLLLLLSL",
    "FDSLLLLLLSLF",
    "FFLSSSSSSLFF",
    "FFFLLLLLLFFF",
};
constexpr char kSquareTicked[12][13] = {
    "SSSSSSSSSSSS",
    "SDDDDDDDDDDL",
    "SDLLLLLLLLSL",
    "SDLDSLLSDLSL",
    "SDLSDSSDSLSL",
    "SDLLSDDSLLSL",
    "SDLLSDDSLLSL",
    "SDLSDSSDSLSL",
    "SDLDSLLSDLSL",
    "SDLLLLLLLLSL",
    "SDSSSSSSSSSL",
    "SLLLLLLLLLLL",
};
constexpr char kSquareClear[12][13] = {
    "SSSSSSSSSSSS",
    "SDDDDDDDDDDL",
    "SDLLLLLLLLSL",
    "SDLLLLLLLLSL",
    "SDLLLLLLLLSL",
    "SDLLLLLLLLSL",
    "SDLLLLLLLLSL",
    "SDLLLLLLLLSL",
    "SDLLLLLLLLSL",
    "SDLLLLLLLLSL",
    "SDSSSSSSSSSL",
    "SLLLLLLLLLLL",
};
// clang-format on

constexpr auto kArrowUpImage = picture_image<8, 8>(kArrowUp);
constexpr auto kArrowDownImage = picture_image<8, 8>(kArrowDown);
constexpr auto kArrowLeftImage = picture_image<8, 8>(kArrowLeft);
constexpr auto kArrowRightImage = picture_image<8, 8>(kArrowRight);
constexpr auto kArrowPlusImage = picture_image<8, 8>(kArrowPlus);
constexpr auto kArrowMinusImage = picture_image<8, 8>(kArrowMinus);
// The width leaves out the string terminator: char[3][8] is a 7x3 picture, giving 4 + 21 + 1 = 26
// bytes. It must be spelled out because the compiler cannot deduce W from the array bound W + 1.
constexpr auto kArrowMaliDoImage = picture_image<7, 3>(kArrowMaliDo);
constexpr auto kArrowMaliGoImage = picture_image<7, 3>(kArrowMaliGo);
constexpr auto kRoundTickedImage = picture_image<12, 12>(kRoundTicked);
constexpr auto kRoundClearImage = picture_image<12, 12>(kRoundClear);
constexpr auto kSquareTickedImage = picture_image<12, 12>(kSquareTicked);
constexpr auto kSquareClearImage = picture_image<12, 12>(kSquareClear);

// Index i here must name the picture whose reference is at index i of Builtin::named; nothing
// checks that the two orders agree.
constexpr const char* kNames[kNamedPictureCount] = {
    "ArrowUp_data",   "ArrowDown_data",  "ArrowLeft_data",   "ArrowRight_data",
    "ArrowPlus_data", "ArrowMinus_data", "ArrowMaliDo_data", "ArrowMaliGo_data",
};

// The built-in arena with the twelve pictures, named ones first in their order.
struct Builtin {
    Arena arena{kSegmentBuiltin, 2048};  // the twelve take 1,063 bytes
    std::array<Ref, kNamedPictureCount> named{};
    std::array<Ref, 4> check{};

    // A braced list is evaluated left to right, so the pictures enter the arena in the order
    // written.
    Builtin() {
        named = {arena.add(kArrowUpImage),     arena.add(kArrowDownImage),
                 arena.add(kArrowLeftImage),   arena.add(kArrowRightImage),
                 arena.add(kArrowPlusImage),   arena.add(kArrowMinusImage),
                 arena.add(kArrowMaliDoImage), arena.add(kArrowMaliGoImage)};
        // Same order as the CheckPicture enumerators, whose values serve as indexes in
        // check_picture.
        check = {arena.add(kRoundTickedImage), arena.add(kRoundClearImage),
                 arena.add(kSquareTickedImage), arena.add(kSquareClearImage)};
    }
};

// The local static is built on the first call, and later calls return the same object, so a
// picture keeps one reference and is added once.
Builtin& builtin() {
    static Builtin pictures;
    return pictures;
}

}  // namespace

// An index out of range gives an empty string rather than a null pointer.
const char* named_picture_name(int index) {
    return index >= 0 && index < kNamedPictureCount ? kNames[index] : "";
}

Ref named_picture(int index) {
    // Tested before builtin() is called, so a bad index neither reads past the array nor builds
    // the arena.
    if (index < 0 || index >= kNamedPictureCount) return 0;
    return builtin().named[size_t(index)];
}

// There is no range check: which must be one of the four enumerators, for example SquareTicked,
// which reads element 2.
Ref check_picture(CheckPicture which) {
    return builtin().check[size_t(which)];
}

}  // namespace engine

// The splash screen: a banner picture with the program's name in bevelled gold block letters
// over a blue ground, and nine lines of shaded lettering, in the 320 x 200 mode.
#include "app/splash.h"

#include <string_view>

#include "platform/system.h"
#include "platform/text.h"

#ifndef ZEMOKAR_VERSION
#error "ZEMOKAR_VERSION (the project's version) is set by cmake/desktop_files.cmake"
#endif

namespace app {

// clang-format off
const SplashLine kSplashLines[kSplashLineCount] = {
    {"ZEMOKAR v" ZEMOKAR_VERSION,       85,  90, 3},
    {"Made by the ZEMOKAR project",     75, 100, 3},
    {"ZEMOKAR project, 2026",           70, 120, 3},
    {"Contacts:",                        0, 140, 2},
    {"ZEMOKAR project",                 40, 150, 2},
    {"Linux edition",                   98, 160, 2},
    {"Reports: the project's tracker",  40, 170, 2},
    {"Source: the project repository",  40, 180, 2},
    {"Thank you for using it",          84, 190, 2},
};
// clang-format on

namespace {

// The banner's block letters, one cell a character ('#' a block).
constexpr int kLetterColumns = 5, kLetterRows = 7;
// clang-format off
constexpr std::string_view kBannerLetters[7][kLetterRows] = {
    {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
    {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
    {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},  // M
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // O
    {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},  // K
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},  // R
};
// clang-format on
constexpr int kCellWidth = 6, kCellHeight = 7;
constexpr int kLetterGap = 8;
// Seven rows of 7 pixels put the letters on picture rows 6 to 54 and their shadow down to 57,
// clear of the rule that starts at 60.
constexpr int kBannerTop = 6;

// Palette layout of the banner: ground ramp, letter ramp, shadow and stripe colours.
constexpr uint8_t kGroundFirst = 16;  // 32 blues, dark to light
constexpr int kGroundSteps = 32;
constexpr uint8_t kGoldFirst = 64;  // 32 golds, dark to light
constexpr int kGoldSteps = 32;
constexpr uint8_t kShadowColour = 100;
constexpr uint8_t kHighlightColour = 101;
constexpr uint8_t kEdgeColour = 102;
constexpr uint8_t kStripeColour = 103;

// The splash palette: (red, green, blue), 6 bits each, sixteen entries to a line. 0-15 a grey
// ramp, 16-47 the banner's blue ground from dark to light, 64-95 the letters' gold from dark to
// light, 100-103 shadow, highlight, edge and stripe. The lettering's row colours are fixed:
// 53 (31,26,17), 54 (24,20,13), 221 (28,24,15), 237 (33,28,21), 254 (26,24,15), and 10 (40,40,40)
// is the grey ground behind everything.
// clang-format off
constexpr platform::PaletteTable kSplashPalette = {
    /*   0 */  0, 0, 0,  4, 4, 4,  8, 8, 8, 12,12,12, 16,16,16, 21,21,21, 25,25,25, 29,29,29, 33,33,33, 37,37,37, 40,40,40, 46,46,46, 50,50,50, 54,54,54, 58,58,58, 63,63,63,
    /*  16 */  2, 6,18,  2, 6,19,  2, 7,20,  3, 8,21,  3, 8,22,  3, 9,23,  4,10,24,  4,10,25,  4,11,26,  5,12,27,  5,12,28,  5,13,29,  6,14,30,  6,14,31,  6,15,32,  7,16,33,
    /*  32 */  7,16,34,  7,17,35,  8,18,36,  8,18,37,  8,19,38,  9,20,39,  9,20,40,  9,21,41, 10,22,42, 10,22,43, 10,23,44, 11,24,45, 11,24,46, 11,25,47, 12,26,48, 12,26,49,
    /*  48 */  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0, 31,26,17, 24,20,13,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,
    /*  64 */ 30,16, 2, 31,17, 2, 32,19, 3, 33,20, 3, 34,22, 4, 35,23, 4, 36,25, 5, 37,26, 5, 38,28, 6, 39,29, 6, 40,31, 7, 41,32, 7, 42,34, 8, 43,35, 8, 44,37, 9, 45,38, 9,
    /*  80 */ 46,40,10, 47,41,10, 48,43,11, 49,44,11, 50,46,12, 51,47,12, 52,49,13, 53,50,13, 54,52,14, 55,53,14, 56,55,15, 57,56,15, 58,58,16, 59,59,16, 60,61,17, 61,62,17,
    /*  96 */  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  1, 3,10, 63,60,40, 22,10, 2, 12,20,40,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,
    /* 112 */  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,
    /* 128 */  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,
    /* 144 */  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,
    /* 160 */  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,
    /* 176 */  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,
    /* 192 */  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,
    /* 208 */  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0, 28,24,15,  0, 0, 0,  0, 0, 0,
    /* 224 */  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0, 33,28,21,  0, 0, 0,  0, 0, 0,
    /* 240 */  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0, 26,24,15,  0, 0, 0
};
// clang-format on

bool banner_block(int letter, int column, int row) {
    // The upper bounds matter as much as the lower ones: block_at passes letter 7 for the last
    // picture columns and row 7 or 8 for the rows under the letters, and both must read as empty.
    if (letter < 0 || letter >= 7 || column < 0 || column >= kLetterColumns || row < 0 ||
        row >= kLetterRows)
        return false;
    return kBannerLetters[letter][row][column] == '#';
}

// Which letter cell covers picture pixel (x, y), if any: returns false outside every block.
bool block_at(int x, int y, int& cell_x, int& cell_y) {
    // With these sizes a letter is 30 pixels wide and the next starts 38 further on; the banner is
    // 258 wide and starts at column 31, ending at 288.
    constexpr int letter_width = kLetterColumns * kCellWidth;
    constexpr int banner_width = 7 * letter_width + 6 * kLetterGap;
    constexpr int left = (kSplashPictureWidth - banner_width) / 2;
    int bx = x - left, by = y - kBannerTop;
    // Must come before the divisions: they truncate towards zero, so a bx of -1 would otherwise
    // count as column 0 of the first letter.
    if (bx < 0 || by < 0) return false;
    int letter = bx / (letter_width + kLetterGap);
    int in_letter = bx % (letter_width + kLetterGap);
    // Remainders 30 to 37 are the gap after a letter. As an example of a hit, (70, 20) gives bx 39
    // and by 14, hence letter 1, column 0, row 2, which is a block of the E, with cell position
    // (1, 0).
    if (in_letter >= letter_width) return false;
    int column = in_letter / kCellWidth, row = by / kCellHeight;
    if (!banner_block(letter, column, row)) return false;
    cell_x = in_letter % kCellWidth;
    cell_y = by % kCellHeight;
    return true;
}

// The tests run from the front layer to the back one: letter, shadow, rule, stripe, ground. The
// first match gives the colour, so changing their order changes what covers what.
uint8_t banner_pixel(int x, int y) {
    int cx = 0, cy = 0;
    if (block_at(x, y, cx, cy)) {
        // Tested before the edge, so the top-right and bottom-left corner pixels of a block, which
        // belong to both borders, take the highlight.
        if (cx == 0 || cy == 0) return kHighlightColour;
        if (cx == kCellWidth - 1 || cy == kCellHeight - 1) return kEdgeColour;
        int row_in_banner = y - kBannerTop;
        // The ramp runs downwards from light to dark over the whole letter height, not per block:
        // row 1 gives 95, row 24 gives 80 and row 47, the last one inside a block's borders, gives
        // 66.
        return uint8_t(kGoldFirst + kGoldSteps - 1 -
                       row_in_banner * (kGoldSteps - 1) / (kLetterRows * kCellHeight));
    }
    // A pixel is in shadow when the one 3 left of it and 3 above it is on a letter, which shifts
    // the shadow right and down. Near the picture's left and top the arguments go negative, which
    // block_at accepts.
    if (block_at(x - 3, y - 3, cx, cy)) return kShadowColour;
    if (y >= 60 && y <= 62) return kGoldFirst + 20;  // the rule under the name
    // True on diagonals where x + y is a multiple of 16, so a stripe recurs every 16 pixels along
    // a row and moves one pixel left with each row down.
    if (((x + y) & 15) == 0) return kStripeColour;
    // Scaled so that the first row gets the first blue and the last row the last: y 0 gives 16, y
    // 33 gives 31 and y 67 gives 47.
    return uint8_t(kGroundFirst + y * (kGroundSteps - 1) / (kSplashPictureHeight - 1));
}

SplashAssets build_assets() {
    SplashAssets a{};
    // 256 colours of three bytes each; the header follows directly at offset 768, where the
    // accessors of SplashAssets expect it.
    for (int i = 0; i < 768; ++i) a.bytes[size_t(i)] = kSplashPalette[size_t(i)];
    uint8_t* header = a.bytes.data() + 768;
    header[0] = 0;
    // Both sizes are stored low byte first: 320 becomes 64, 1 and 68 becomes 68, 0.
    header[1] = uint8_t(kSplashPictureWidth);
    header[2] = uint8_t(kSplashPictureWidth >> 8);
    header[3] = uint8_t(kSplashPictureHeight);
    header[4] = uint8_t(kSplashPictureHeight >> 8);
    uint8_t* pixels = header + kSplashHeaderBytes;
    // Rows are stored top to bottom without padding, which the row offsets in show_splash_screen
    // rely on.
    for (int y = 0; y < kSplashPictureHeight; ++y)
        for (int x = 0; x < kSplashPictureWidth; ++x)
            pixels[y * kSplashPictureWidth + x] = banner_pixel(x, y);
    return a;
}

}  // namespace

// Built at the first call and kept until the program ends, so pointers taken from it stay valid.
const SplashAssets& splash_assets() {
    static const SplashAssets assets = build_assets();
    return assets;
}

platform::PaletteTable splash_palette() {
    platform::PaletteTable p{};
    for (int i = 0; i < 768; ++i) p[size_t(i)] = splash_assets().palette()[i];
    return p;
}

void show_splash_screen() {
    platform::set_splash_mode();
    // Colour 10 is the grey of the splash palette, which is loaded only on the next line.
    platform::clear_screen(10);
    platform::load_palette(splash_palette());
    const uint8_t* picture = splash_assets().picture();
    // The picture fills screen rows 10 to 77, above the first text line at y 90.
    for (int row = 0; row < kSplashPictureHeight; ++row) {
        platform::frame().write_row(0, kSplashPictureRow + row, picture + row * kSplashPictureWidth,
                                    kSplashPictureWidth);
    }
    for (const SplashLine& line : kSplashLines) {
        platform::draw_gradient_text(line.x, line.y, line.text, line.font);
    }
    // Nothing here restores an earlier mode or palette after the key.
    platform::wait_for_key();
}

}  // namespace app

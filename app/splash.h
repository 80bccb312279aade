// The splash screen's assets (palette, picture header and 320 x 68 picture, in one block of
// program data) and its text lines.
#pragma once

#include <array>
#include <cstdint>

#include "platform/display.h"

namespace app {

constexpr int kSplashPictureWidth = 320;
constexpr int kSplashPictureHeight = 68;
constexpr int kSplashPictureBytes = kSplashPictureWidth * kSplashPictureHeight;  // 21,760
constexpr int kSplashPictureRow = 10;  // first screen row of the picture
constexpr int kSplashHeaderBytes = 5;  // a zero byte, width and height as 16-bit words
constexpr int kSplashAssetBytes = 768 + kSplashHeaderBytes + kSplashPictureBytes;  // 22,533

struct SplashAssets {
    std::array<uint8_t, kSplashAssetBytes> bytes;
    const uint8_t* palette() const { return bytes.data(); }
    const uint8_t* header() const { return bytes.data() + 768; }
    const uint8_t* picture() const { return bytes.data() + 768 + kSplashHeaderBytes; }
};

const SplashAssets& splash_assets();
platform::PaletteTable splash_palette();

struct SplashLine {
    const char* text;
    uint16_t x, y;
    int font;
};
constexpr int kSplashLineCount = 9;
extern const SplashLine kSplashLines[kSplashLineCount];

// Show the splash screen in the 320 x 200 mode and wait for one key.
void show_splash_screen();

}  // namespace app

// The twelve built-in pictures in picture image format (16-bit width, 16-bit height, the pixel
// codes, one trailing zero byte): eight named arrows offered to BitmapButtons and the four 12x12
// check-box pictures.
#pragma once

#include <cstdint>

#include "engine/refs.h"

namespace engine {

// Picture codes drawn in scheme colours.
constexpr uint8_t kCodeDark = 0xFA;
constexpr uint8_t kCodeLight = 0xFD;
constexpr uint8_t kCodeShadow = 0xFB;
constexpr uint8_t kCodeFace = 0xFC;

constexpr int kNamedPictureCount = 8;
// Names in the designer's order: ArrowUp_data ... ArrowMaliGo_data.
const char* named_picture_name(int index);
// Reference to named picture 0 to 7 (0 for another index).
Ref named_picture(int index);

enum class CheckPicture { RoundTicked, RoundClear, SquareTicked, SquareClear };
Ref check_picture(CheckPicture which);

}  // namespace engine

// The colour scheme: five palette indices with fixed roles, read by the ring and text primitives
// at the moment they draw. The engine sets it; the platform only reads it.
#pragma once

#include <cstdint>

namespace platform {

struct ColourScheme {
    uint8_t accent = 40;  // shortcut letters, the edit caret
    uint8_t dark = 1;     // outlines, active text
    uint8_t light = 15;   // bevel highlights, edit and list backgrounds
    uint8_t shadow = 7;   // bevel shadows, inactive text, focus dots, scroll troughs
    uint8_t face = 11;    // object and dialog backgrounds; erasing
    uint8_t spare = 200;  // the sixth byte, kept with the scheme
};

ColourScheme& colour_scheme();

}  // namespace platform

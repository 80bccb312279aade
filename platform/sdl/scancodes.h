// The SDL host's keyboard mapping: each physical key SDL reports becomes its PC scan-code set-1
// make code, with the 0xE0 prefix for the extended keys, and the bytes a press or release sends.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/host.h"

namespace platform::sdl {

struct Set1Code {
    uint8_t make;   // 0: the key has no set-1 code and sends nothing
    bool extended;  // sent after the 0xE0 prefix
};

Set1Code set1_code(SDL_Scancode code);

// Send the bytes of one key change to the sink: on a press (and on each automatic repeat, which
// is another press) [0xE0] make, on a release [0xE0] make | 0x80. Keys without a code send
// nothing.
void send_key(platform::InputSink& sink, SDL_Scancode code, bool pressed);

}  // namespace platform::sdl

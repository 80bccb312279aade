// The preview: the edited list run as a program built on the engine runs it, on a copy of the
// store, every object's action naming its routine in a strip along the bottom of the screen.
#pragma once

#include <cstdint>
#include <string_view>

namespace designer {

// The key code of F5, which starts the preview in the main loop and, like Esc, ends it.
constexpr uint8_t kPreviewKey = 0x18;

// Runs the preview until F5 or Esc. Afterwards the store, the engine state and the work area
// are as they were before, whatever was typed, ticked or moved. (An exception from the host, which
// only the test host raises, leaves the copy attached, so a test can look at it.)
void run_preview();

// What the strip says now.
std::string_view preview_strip_text();

}  // namespace designer

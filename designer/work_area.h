// The work area: the whole screen behind the edited list, in the work-area colour.
#pragma once

#include <cstdint>

namespace designer {

// The palette index behind the edited list; 10 at start, changed by the colour schemes.
uint8_t& work_area_colour();

// Hide the pointer, clear the whole screen in the work-area colour, draw the edited list (which
// makes it the engine's current list again), show the pointer.
void redraw_work_area();

}  // namespace designer

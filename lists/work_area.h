// The work area: the whole screen behind the edited list, in the work-area colour.
#pragma once

namespace lists {

// Hide the pointer, clear the whole screen in the work-area colour, draw the edited list (which
// makes it the engine's current list again), show the pointer.
void redraw_work_area();

}  // namespace lists

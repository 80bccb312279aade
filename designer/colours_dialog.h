// The Miscellaneous dialog: four colour schemes and four fonts, applied at once.
#pragma once

namespace designer {

// Runs the dialog until its Ok; the caller then repaints the whole work area.
void run_miscellaneous_dialog();

}  // namespace designer

// The type dialog: the eleven types in a list; choosing one applies its defaults to a copy of
// the working copy, and Ok writes the copy back and resets the object's texts to the type's.
#pragma once

namespace designer {

// Runs the dialog 20 pixels right of and below the dialog origin; true when it was confirmed.
// The caller saves and restores the screen behind it (or repaints it).
bool run_type_dialog();

}  // namespace designer

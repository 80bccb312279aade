// The status dialog: the status flags as eight check boxes, those the working copy's type may
// not change disabled; Ok writes the ticked flags into the working copy.
#pragma once

namespace designer {

// Runs the dialog 20 pixels right of and below the dialog origin; true when it was confirmed.
bool run_status_dialog();

}  // namespace designer

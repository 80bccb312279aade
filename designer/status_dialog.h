// The status dialog: the status flags as eight check boxes, those the working copy's type may
// not change disabled; Ok writes the ticked flags into the working copy.
#pragma once

#include <cstddef>

#include "engine/record.h"

namespace designer {

// Runs the dialog 20 pixels right of and below the dialog origin; true when it was confirmed.
bool run_status_dialog();

// Check box k (0 to 7, in list order: CrniOkvir, Pritisnut, Aktivan, BSokvir, OneClick,
// ZaUdubiti, BSinvert, NeZaKey) with the flags and tick the last opening gave it; an invalid
// record past the eighth.
engine::Record status_check_box(size_t k);

}  // namespace designer

// The arrange dialog, opened by the A key on the work area: one button for each arrangement of
// the selection, each with a letter that works alone (the dialog holds no field to type in).
#pragma once

#include <cstdint>
#include <optional>

#include "designer/arrange.h"

namespace designer {

// The window: columns 220 to 425, rows 120 to 300 (around the buttons).
constexpr uint16_t kArrangeWindowX = 220, kArrangeWindowY = 120, kArrangeWindowW = 205,
                   kArrangeWindowH = 180;

// Runs the dialog over the work area and takes it away again (the window filled in the
// work-area colour, the edited list drawn); returns the arrangement chosen, none after Cancel or
// Esc. Changes nothing of the list itself.
std::optional<Arrangement> run_arrange_dialog(uint8_t work_area_colour);

// The dialog, then the chosen arrangement applied to the selection.
void arrange_from_dialog(uint8_t work_area_colour);

// The arrangement a key on the work area gives directly (L, R, T, B align, H, V spread; no
// Ctrl or Alt), none for any other key.
std::optional<Arrangement> arrangement_key(uint16_t key);
// The key that opens the dialog: A without Ctrl or Alt.
bool is_arrange_dialog_key(uint16_t key);

}  // namespace designer

// Placing objects with the keyboard: the arrow keys move the selected objects by one pixel
// (eight with Shift) and a PanelBox what lies inside it (not with Alt), Ctrl+arrow moves their
// bottom-right corners by one, within the drags' limits.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/builders.h"
#include "engine/refs.h"

namespace designer {

// The object the main loop names after a drag, a create, a copy or the properties dialog: it
// becomes the whole selection (designer/selection.h); forget_touched clears the selection (New,
// Load). touched() is the key object, 0 when nothing is selected.
void touch(engine::Ref record);
void forget_touched();
engine::Ref touched();

// Whether the key event is a nudge key: an arrow, with or without Shift or Ctrl, or with Alt
// (and not Ctrl), which moves a PanelBox without what it holds.
bool is_nudge_key(uint16_t key);

// What an arrow key does to a box, or none when the key is no nudge key. Left, Right, Up, Down
// move by one (by eight with Shift) inside 639 x 479, a box pushed past the left or top border
// stopping at 0; with Ctrl they move the bottom-right corner by one, the box at least
// kMinimumSize across and its corner not moved past 639 x 479.
std::optional<engine::Box> nudged_box(const engine::Box& box, uint16_t key);

// True when the key is a nudge key, which it then uses on the selection: a move shifts every
// selected object, and what their PanelBoxes hold unless Alt is held, by the same offset, the
// box around them all kept on the screen as one box is; Ctrl+arrow moves each one's corner. The
// old boxes are filled in the work-area colour and the edited list redrawn. With nothing
// selected, or a Ctrl+arrow that reaches only BitmapButtons (whose box follows the picture), the
// error sound.
bool nudge(uint16_t key, uint8_t work_area_colour);

}  // namespace designer

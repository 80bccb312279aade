// Placing an object with the keyboard: the arrow keys move the object last touched by one pixel
// (eight with Shift), Ctrl+arrow moves its bottom-right corner by one, within the drags' limits.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/builders.h"
#include "engine/refs.h"

namespace designer {

// The object the arrow keys act on: the main loop names it after a drag, a create, a copy or
// the properties dialog, and forgets it when the list is replaced (New, Load). Only a reference
// still in the edited list counts; none at start.
void touch(engine::Ref record);
void forget_touched();
// The touched object while it is still in the edited list, 0 otherwise.
engine::Ref touched();

// Whether the key event is a nudge key: an arrow, with or without Shift or Ctrl, Alt not held.
bool is_nudge_key(uint16_t key);

// What an arrow key does to a box, or none when the key is no nudge key (no arrow, or Alt held).
// Left, Right, Up, Down move by one (by eight with Shift) inside 639 x 479, a box pushed past
// the left or top border stopping at 0; with Ctrl they move the bottom-right corner by one, the
// box at least kMinimumSize across and its corner not moved past 639 x 479.
std::optional<engine::Box> nudged_box(const engine::Box& box, uint16_t key);

// True when the key is a nudge key, which it then uses: the touched object gets its nudged box,
// its old box filled in the work-area colour and the edited list redrawn. With no touched
// object, or Ctrl+arrow on a BitmapButton (whose box follows its picture), the error sound.
bool nudge(uint16_t key, uint8_t work_area_colour);

}  // namespace designer

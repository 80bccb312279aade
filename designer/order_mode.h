// Order mode: the edited list's order (the order of Tab, of the shortcut search, of hit testing
// and of drawing) set by clicking the objects one after another, each showing its place.
#pragma once

#include <cstdint>

#include "engine/builders.h"
#include "engine/refs.h"

namespace designer {

// The key code of F6, which starts order mode in the main loop and, like Esc, ends it.
constexpr uint8_t kOrderModeKey = 0x19;

// Runs order mode until F6 or Esc. Every object shows its place in the list (1-based) in a
// small box at its top-left corner. A left click on an object (or on its number) that this run
// has not placed yet gives it the next place, 1 for the first click, and the objects not placed
// keep their order after the placed ones; a click on an object placed already lets the count go
// on after it. Clicks elsewhere, the right button and other keys do nothing. Only the list's
// entries move; no slot changes. Leaving repaints the work area.
void run_order_mode();

// The box of the number at the object's top-left corner: wide enough for the digits in the
// current font, kept on the screen.
engine::Box order_number_box(const engine::Box& object, int place);

// Moves the list entry at index `from` to index `to`, the entries between moving one place
// (both indexes 0-based and inside the list; otherwise nothing changes).
void move_list_entry(int from, int to);

}  // namespace designer

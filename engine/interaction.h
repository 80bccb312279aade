// Internal to the engine: the handlers the dialog loop hands presses and keys to (edit box, list
// box, scroll bars) and the loop's focus change, which those handlers call in turn.
#pragma once

#include <cstdint>

#include "engine/record.h"
#include "engine/refs.h"

namespace engine {

// True when the result ends the dialog.
inline bool ends_dialog(ActionResult result) {
    return result != ActionResult::Continue;
}

// --- The loop (dialog.cpp) ------------------------------------------------------------------
// Makes the record the focus object, selecting an edit box's whole text, notifying a previous
// focus edit box and redrawing the previous focus and the default object. The new focus itself
// is not redrawn. Returns false when the record already was the focus object.
bool focus_change(Ref record);

// --- Edit box (edit_box.cpp) ----------------------------------------------------------------
// The caret position just after the last non-space character (0 for an all-space buffer).
uint16_t edit_text_end(Record edit_box);
// Selection start and end from the anchor and the moving end; marks the selection active.
void recompute_selection();
// The caret position under screen column x.
uint16_t caret_under_pointer(Record edit_box, uint16_t x);
// A key for the focused edit box. Edit boxes never call their own action.
void edit_box_key(uint16_t key);
// Left button down on the edit box: focus, caret placing and drag selection until release.
void edit_box_mouse(Record edit_box);

// --- List box (list_box.cpp) ----------------------------------------------------------------
// Left button down on the list box (called on every pass while the button stays down).
ActionResult list_box_mouse(Record list_box);
ActionResult list_box_row_up(Record list_box);
ActionResult list_box_row_down(Record list_box);

// --- Scroll bars (scroll_bar.cpp) -----------------------------------------------------------
// Left button down on the bar: a page click or a thumb drag, until release.
ActionResult scroll_bar_mouse(Record bar);
// Page keys: towards the start (Up, Left) and towards the end (Down, Right).
ActionResult scroll_bar_page_back(Record bar);
ActionResult scroll_bar_page_forward(Record bar);

}  // namespace engine

// What the main loop does with the selection: a press on an object or on the empty work area,
// and the keys that act on the selected objects (Ctrl+A, Delete, the arrange dialog and its
// direct keys). Each change of the list is meant to run as one undo step.
#pragma once

#include <cstdint>

#include "engine/refs.h"

namespace designer {

// The left button down on an object's body. A plain press on an object that is not selected
// selects only it; on a selected one it makes it the key object. Then the move drag of the
// selection (or of the object alone), with what its PanelBoxes hold unless Alt is held. A press
// released where it went down is a click: with Shift it adds the object to the selection or
// takes it out (and moves nothing); without, on an object of a larger selection, it selects
// only that object. A Shift press that moves the pointer drags as a plain press does.
void press_on_object(engine::Ref object, uint8_t work_area_colour);

// The left button down on the empty work area: the rubber band. On release the objects wholly
// inside it become the selection (Shift adds them to it); a click without Shift clears the
// selection.
void press_on_background();

// Every object of the edited list, the last as key object.
void select_all();

// Removes the selected objects, after one question when there are several (none for one); the
// work area is repainted. With nothing selected, the error sound.
void delete_selection(uint8_t work_area_colour);

// Ctrl+A, Delete, A (the arrange dialog) and the direct arrange keys; true when the key was one
// of them, which it then carries out (those that change the list as one undo step).
bool selection_key(uint16_t key, uint8_t work_area_colour);

}  // namespace designer

// The modal dialog loop: runs an object list until an action ends it, dispatching the mouse and
// the keyboard to the objects, and the inner interaction of edit boxes, list boxes and bars.
#pragma once

#include "engine/record.h"

namespace engine {

// Makes the list current, discards pending keys and runs it until an action ends the dialog.
// Returns true when it ended cancelled. Ticking a round box clears the others of its ring among
// this list's records only: a ring is cut where it leads to a record that is not in the list,
// which is then neither changed nor drawn.
bool run_dialog(Ref list);

// How long an idle pass of the loop waits for input while an ArrayBox lies under the pointer, so
// that it gets its action about 60 times a second; any input ends the wait at once. With none
// under the pointer the loop waits until input arrives.
constexpr uint32_t kIdleWaitMs = 16;

}  // namespace engine

// Creating, opening, copying and deleting objects through the working copy and the properties
// dialog.
#pragma once

#include "engine/refs.h"

namespace designer {

// The main menu's "&Create new object": type dialog, a new slot, the properties dialog.
void create_new_object();
// The right button on an object of the edited list: its properties dialog and the result.
void open_properties(engine::Ref record);

}  // namespace designer

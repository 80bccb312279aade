// Stand-in: the selection as a plain list of objects, until the designer's own selection (click,
// Shift+click, rubber band, handles) takes its place with these same four calls.
#pragma once

#include <span>
#include <vector>

#include "engine/refs.h"

namespace designer {

// The selected objects in list order (empty when none).
std::vector<engine::Ref> selected_objects();
// The object pressed last among them, 0 when none is selected.
engine::Ref key_object();
// Replace the selection with these objects (the last becomes the key object).
void select_objects(std::span<const engine::Ref> objects);
void clear_selection();

}  // namespace designer

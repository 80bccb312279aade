// The designer's selection: the objects of the edited list picked together (Shift+click, a
// rubber band, Ctrl+A, a plain click), the key object among them (the one picked last), their
// handles on the work area, and the group a drag or a nudge moves (a PanelBox carries what lies
// wholly inside it). The selection is the designer's alone: it is no change of the list, nothing
// of it is saved, and preview, order mode and the library never see it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/builders.h"
#include "engine/refs.h"

namespace designer {

// The selected objects in list order (empty when none). Only objects still in the edited list
// count, so a deletion, an undo or a load never leaves a stale reference behind. Costs one pass
// over the list.
std::vector<engine::Ref> selected_objects();
// The object pressed last among them, 0 when none is selected.
engine::Ref key_object();
// Replace the selection with these objects (the last becomes the key object). References not in
// the edited list are ignored.
void select_objects(std::span<const engine::Ref> objects);
void clear_selection();

// Whether the object is selected.
bool is_selected(engine::Ref object);
// Shift+click: adds the object (it becomes the key object) or takes it out (the key object is
// then the one selected last before it, or none).
void toggle_selected(engine::Ref object);
// Adds the objects to the selection, keeping what is already selected; the last added becomes
// the key object.
void add_to_selection(std::span<const engine::Ref> objects);
// Drops the objects that left the edited list (after a delete, an undo, a load).
void prune_selection();

// The objects of the edited list whose box lies wholly inside the box (edges included), in list
// order.
std::vector<engine::Ref> objects_inside(const engine::Box& box);
// What a move of these objects takes along: the objects themselves and, with carry, every object
// wholly inside one of their PanelBoxes, each once, in list order.
std::vector<engine::Ref> moving_group(std::span<const engine::Ref> objects, bool carry);
// The smallest box holding every object's box; {0, 0, 0, 0} for none.
engine::Box bounding_box(std::span<const engine::Ref> objects);

// Handles show for a selection of several objects, and for one made by a selection gesture
// (Shift+click, the rubber band, Ctrl+A: mark_selection). The one object a plain click, a drag,
// a create or the properties dialog leaves selected shows none, so that working on one object
// looks as it always did.
void mark_selection();

// Draws the handles of the selected objects over the work area: a 4 x 4 square in the outline's
// colour inside each corner, filled for the key object and hollow for the others. When handles
// drawn before belong to objects no longer selected (or the key object changed), the work area
// is repainted first to take them away. Cheap when nothing was deselected: 4 squares an object.
void show_selection_handles();
// The handles are gone from the screen (a full repaint, a dialog drawn over the work area): the
// next show draws them without repainting.
void handles_hidden();

}  // namespace designer

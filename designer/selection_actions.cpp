// The selection's mouse presses and keys on the work area.
#include "designer/selection_actions.h"

#include <string>
#include <vector>

#include "designer/arrange.h"
#include "designer/arrange_dialog.h"
#include "designer/drags.h"
#include "designer/question_dialog.h"
#include "designer/selection.h"
#include "designer/undo.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/keyboard.h"
#include "platform/system.h"

namespace designer {

namespace {
// Turns presses and keys on the work area into changes of the selection, or into operations on the
// selected objects. The press handlers read Shift before they start a drag, and what the drag
// reports then decides whether it was a click. selection_key sends a key to the first handler that
// matches and wraps those that can change the list in as_step, so each makes one undo step.
void select_only(engine::Ref object) {
    select_objects(std::span<const engine::Ref>(&object, 1));
}
}  // namespace

void press_on_object(engine::Ref object, uint8_t work_area_colour) {
    const bool shift = shift_held();
    const bool was_selected = is_selected(object);
    // Taken before anything is added, because the click rule at the end needs the size of the
    // selection as it was at the press.
    const std::vector<engine::Ref> before = selected_objects();
    std::vector<engine::Ref> moving;
    if (was_selected) {
        // The key object is the one pressed last.
        add_to_selection(std::span<const engine::Ref>(&object, 1));
        moving = selected_objects();
    } else {
        // An unselected object moves alone; the old selection stays put and is replaced after the
        // drag.
        moving = {object};
    }
    moving = moving_group(moving, !alt_held());
    const bool dragged = move_group_drag(moving, work_area_colour);
    if (shift && !dragged) {
        toggle_selected(object);
        mark_selection();
    } else if (!was_selected || (!dragged && before.size() > 1)) {
        // Reached by a plain click on one of several, say one of three, or by a press on an
        // unselected object. Dragging a selected group keeps it whole.
        select_only(object);
    }
}

void press_on_background() {
    const bool shift = shift_held();
    const Band band = band_drag();
    if (!band.moved) {
        if (!shift) clear_selection();
        return;
    }
    const std::vector<engine::Ref> inside = objects_inside(band.box);
    if (shift) {
        add_to_selection(inside);
    } else {
        select_objects(inside);
    }
    mark_selection();
}

void select_all() {
    std::vector<engine::Ref> all;
    for (int i = 0, n = lists::object_count(); i < n; ++i) all.push_back(lists::object_at(i));
    select_objects(all);
    mark_selection();
}

void delete_selection(uint8_t work_area_colour) {
    const std::vector<engine::Ref> objects = selected_objects();
    if (objects.empty()) {
        platform::error_sound();
        return;
    }
    if (objects.size() > 1 &&
        !ask_yes_no("Delete " + std::to_string(objects.size()) + " objects?", work_area_colour)) {
        return;
    }
    // Works through a copy of the refs, so removals do not disturb the loop.
    for (engine::Ref r : objects) lists::remove_object(r);
    clear_selection();
    handles_hidden();
    lists::redraw_work_area();
}

bool selection_key(uint16_t key, uint8_t work_area_colour) {
    // Shift is left out of the mask, so it does not affect the tests on mods.
    const uint16_t mods = key & (platform::kModCtrl | platform::kModAlt);
    const uint8_t code = uint8_t(key & 0xFF);
    // Not run as a step, since it changes the selection and not the list. Ctrl+Alt+A fails the
    // exact comparison.
    if (mods == platform::kModCtrl && (code == 'a' || code == 'A')) {
        select_all();
        return true;
    }
    if (mods == 0 && code == platform::key::Delete) {
        as_step([&] { delete_selection(work_area_colour); });
        return true;
    }
    if (is_arrange_dialog_key(key)) {
        as_step([&] { arrange_from_dialog(work_area_colour); });
        return true;
    }
    if (const std::optional<Arrangement> how = arrangement_key(key)) {
        as_step([&] { apply_arrangement(*how, work_area_colour); });
        return true;
    }
    return false;
}

}  // namespace designer

// The designer's main loop over the work area: Esc or the right button on the background opens
// the main menu, the left button on an object starts a move or a resize, F5 previews the list,
// F6 sets its order, the arrow keys nudge the selection, G turns the grid on or off, Ctrl+Z
// undoes and Ctrl+Y or Ctrl+Shift+Z redoes, Ctrl+C, X, V and D copy, cut, paste and duplicate
// through the clipboard, and the pointer shape follows what lies under it. Shift+click, a rubber
// band from the empty work area and Ctrl+A select; Delete, A (arrange) and its direct keys act
// on the selection. Everything the loop starts is one undo step (a run of nudges is one step); a
// selection alone is none. Between passes the loop waits for input.
#include <cstdint>
#include <span>

#include "app/app.h"
#include "designer/clipboard.h"
#include "designer/drags.h"
#include "designer/file_dialogs.h"
#include "designer/nudge.h"
#include "designer/objects.h"
#include "designer/order_mode.h"
#include "designer/preview.h"
#include "designer/recovery.h"
#include "designer/selection.h"
#include "designer/selection_actions.h"
#include "designer/undo.h"
#include "engine/colour_schemes.h"
#include "engine/engine.h"
#include "engine/record.h"
#include "lists/store.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"

namespace app {

namespace {
constexpr uint16_t kGripSize = 6;

void set_shape(const uint8_t* shape) {
    platform::set_pointer_shape(platform::kCharacterShape, 0, 0, shape);
}

// The grip is the 6 x 6 interior square at the bottom-right corner. The subtractions wrap, so
// an object with x2 or y2 below 6 has none; a BitmapButton never has one.
bool on_grip(const engine::Record& r, uint16_t x, uint16_t y) {
    if (r.type() == engine::BitmapButton) return false;
    return x >= uint16_t(r.x2() - kGripSize) && y >= uint16_t(r.y2() - kGripSize);
}

// Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z (Alt not held): true when the key was one of them.
bool undo_key(uint16_t key) {
    if ((key & (platform::kModCtrl | platform::kModAlt)) != platform::kModCtrl) return false;
    const uint8_t code = uint8_t(key & 0xFF);
    if (code == 'z') {
        designer::undo();
    } else if (code == 'Z' || code == 'y' || code == 'Y') {
        designer::redo();
    } else {
        return false;
    }
    designer::show_window_title();  // the Save dialog's name may have gone back with the list
    return true;
}

// G or Shift+G, without Ctrl or Alt, turns the grid of the drags on or off.
bool grid_key(uint16_t key) {
    if (key & (platform::kModCtrl | platform::kModAlt)) return false;
    const uint8_t code = uint8_t(key & 0xFF);
    if (code != 'g' && code != 'G') return false;
    designer::grid_on() = !designer::grid_on();
    return true;
}

// The main menu as one step. A create leaves its new object, the last of the list, touched;
// New and Load replace the list, so nothing is touched afterwards.
void main_menu_step() {
    const int count = lists::object_count();
    designer::as_step(open_main_menu);
    const uint8_t result = menu_result();
    if (result == kMenuCreate && lists::object_count() == count + 1) {
        designer::touch(lists::object_at(count));
    } else if (result == kMenuNewList || result == kMenuLoaded) {
        designer::forget_touched();
    }
}

// An object's properties as one step. Afterwards the object stays touched (O&k or Cancel; in a
// selection that held it, the selection stays with it as key object), a copy made with Copy
// becomes touched; after Delete nothing is.
void properties_step(engine::Ref record) {
    const int count = lists::object_count();
    designer::as_step([&] { designer::open_properties(record); });
    if (lists::object_count() == count + 1) {
        designer::touch(lists::object_at(count));
    } else if (lists::object_count() == count && designer::is_selected(record)) {
        designer::add_to_selection(std::span<const engine::Ref>(&record, 1));
    } else if (lists::object_count() == count) {
        designer::touch(record);
    } else {
        designer::forget_touched();  // deleted: its slot may soon hold another object
    }
}

// One pass; true when it took a key or started something, so the next pass should follow
// without waiting.
bool pass() {
    uint16_t key = platform::get_key();
    if ((key & 0xFF) == platform::key::Esc) {
        main_menu_step();
        return true;
    }
    if ((key & 0xFF) == designer::kPreviewKey) {
        designer::as_step(designer::run_preview);
        return true;
    }
    if ((key & 0xFF) == designer::kOrderModeKey) {
        designer::as_step(designer::run_order_mode);
        return true;
    }
    if (undo_key(key)) {
        // An undone create or a redone delete takes selected objects out of the list.
        designer::prune_selection();
        return true;
    }
    if (grid_key(key)) return true;
    if (designer::is_clipboard_key(key)) {
        // Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+D on the selection; a copy changes nothing and keeps no
        // step.
        designer::as_step([&] { designer::clipboard_key(key); });
        return true;
    }
    if (designer::is_nudge_key(key)) {
        // Nudges of one object run together into one step.
        designer::as_run_step(designer::touched(),
                              [&] { designer::nudge(key, engine::work_area_colour()); });
        return true;
    }
    if (designer::selection_key(key, engine::work_area_colour())) return true;
    // Other keys are dropped.
    const platform::MouseState& m = platform::mouse();
    engine::Hit hit = engine::find_object_at(m.x, m.y);
    if (hit.index == 0) {
        set_shape(platform::kArrowPointer);
        if (m.right) {
            main_menu_step();
            return true;
        }
        if (m.left) {
            designer::press_on_background();
            return true;
        }
        return key != 0;
    }
    engine::Record object(hit.record);
    if (on_grip(object, m.x, m.y)) {
        if (m.right) {
            properties_step(hit.record);
            return true;
        } else if (m.left) {
            designer::as_step(
                [&] { designer::resize_drag(hit.record, engine::work_area_colour()); });
            designer::touch(hit.record);
            return true;
        } else {
            set_shape(platform::kResizePointer);
        }
    } else {
        set_shape(platform::kMovePointer);
        if (m.left) {
            designer::as_step(
                [&] { designer::press_on_object(hit.record, engine::work_area_colour()); });
            return true;
        }
        if (m.right) {
            properties_step(hit.record);
            return true;
        }
    }
    return key != 0;
}
}  // namespace

void run_main_loop() {
    // Undoing a Load gives back the name and header the list had in the Save dialog.
    designer::track_with_the_list(designer::current_file_name);
    designer::track_with_the_list(designer::current_header_name);
    designer::on_history_change(designer::show_window_title);  // the unsaved mark
    for (;;) {
        answer_close_request();
        const uint32_t recovery_due_ms = designer::keep_recovery_file();
        if (pass()) {
            designer::show_selection_handles();
            platform::poll_input();
        } else {
            // Nothing on the work area changes by time but the recovery file's write: sleep
            // until input arrives or the write is due.
            platform::wait_for_input(recovery_due_ms);
        }
    }
}

}  // namespace app

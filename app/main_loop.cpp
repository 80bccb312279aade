// The designer's main loop over the work area: Esc or the right button on the background opens
// the main menu, the left button on an object starts a move or a resize, F5 previews the list,
// Ctrl+Z undoes and Ctrl+Y or Ctrl+Shift+Z redoes, and the pointer shape follows what lies under
// it. Everything the loop starts is one undo step. Between passes the loop waits for input.
#include <cstdint>

#include "app/app.h"
#include "designer/drags.h"
#include "designer/objects.h"
#include "designer/preview.h"
#include "designer/store.h"
#include "designer/undo.h"
#include "designer/work_area.h"
#include "engine/engine.h"
#include "engine/record.h"
#include "files/file_dialogs.h"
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
    files::show_window_title();  // the Save dialog's name may have gone back with the list
    return true;
}

// One pass; true when it took a key or started something, so the next pass should follow
// without waiting.
bool pass() {
    uint16_t key = platform::get_key();
    if ((key & 0xFF) == platform::key::Esc) {
        designer::as_step(open_main_menu);
        return true;
    }
    if ((key & 0xFF) == designer::kPreviewKey) {
        designer::as_step(designer::run_preview);
        return true;
    }
    if (undo_key(key)) return true;
    // Other keys are dropped.
    const platform::MouseState& m = platform::mouse();
    engine::Hit hit = engine::find_object_at(m.x, m.y);
    if (hit.index == 0) {
        set_shape(platform::kArrowPointer);
        if (m.right) {
            designer::as_step(open_main_menu);
            return true;
        }
        return key != 0;
    }
    engine::Record object(hit.record);
    if (on_grip(object, m.x, m.y)) {
        if (m.right) {
            designer::as_step([&] { designer::open_properties(hit.record); });
            return true;
        } else if (m.left) {
            designer::as_step(
                [&] { designer::resize_drag(hit.record, designer::work_area_colour()); });
            return true;
        } else {
            set_shape(platform::kResizePointer);
        }
    } else {
        set_shape(platform::kMovePointer);
        if (m.left) {
            designer::as_step(
                [&] { designer::move_drag(hit.record, designer::work_area_colour()); });
            return true;
        }
        if (m.right) {
            designer::as_step([&] { designer::open_properties(hit.record); });
            return true;
        }
    }
    return key != 0;
}
}  // namespace

void run_main_loop() {
    // Undoing a Load gives back the name and header the list had in the Save dialog.
    designer::track_with_the_list(files::current_file_name);
    designer::track_with_the_list(files::current_header_name);
    for (;;) {
        if (pass()) {
            platform::poll_input();
        } else {
            // Nothing on the work area changes by time: sleep until input arrives.
            platform::wait_for_input(platform::kWaitForever);
        }
    }
}

}  // namespace app

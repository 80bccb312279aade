// The full repaint of the work area.
#include "lists/work_area.h"

#include "engine/colour_schemes.h"
#include "engine/engine.h"
#include "lists/store.h"
#include "platform/display.h"
#include "platform/mouse.h"

namespace lists {

void redraw_work_area() {
    platform::hide_pointer();
    platform::clear_screen(engine::work_area_colour());
    engine::draw_list(edited_list());
    platform::show_pointer();
}

}  // namespace lists

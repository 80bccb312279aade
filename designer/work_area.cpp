// The work area colour and the full repaint of the work area.
#include "designer/work_area.h"

#include "designer/store.h"
#include "engine/engine.h"
#include "platform/display.h"
#include "platform/mouse.h"

namespace designer {

uint8_t& work_area_colour() {
    static uint8_t colour = platform::kWorkAreaColourStart;
    return colour;
}

void redraw_work_area() {
    platform::hide_pointer();
    platform::clear_screen(work_area_colour());
    engine::draw_list(edited_list());
    platform::show_pointer();
}

}  // namespace designer

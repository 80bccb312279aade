// The work-area colour, and applying a colour scheme or a font box.
#include "engine/colour_schemes.h"

#include "engine/engine.h"
#include "platform/display.h"

namespace engine {

uint8_t& work_area_colour() {
    static uint8_t colour = platform::kWorkAreaColourStart;
    return colour;
}

void apply_colour_scheme(int scheme) {
    if (scheme < 1 || scheme > kSchemeCount) return;
    const SchemeColours& c = kColourSchemes[size_t(scheme - 1)];
    set_colour_scheme(c.accent, c.dark, c.light, c.shadow, c.face, c.sixth);
    work_area_colour() = c.face;
}

void apply_font_box(int box) {
    if (box < 1 || box > kFontBoxCount) return;
    set_font(kFontOfBox[size_t(box - 1)]);
}

}  // namespace engine

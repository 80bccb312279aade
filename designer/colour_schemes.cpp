// Applying a colour scheme or a font box of the designer.
#include "designer/colour_schemes.h"

#include "designer/work_area.h"
#include "engine/engine.h"

namespace designer {

void apply_colour_scheme(int scheme) {
    if (scheme < 1 || scheme > kSchemeCount) return;
    const SchemeColours& c = kColourSchemes[size_t(scheme - 1)];
    engine::set_colour_scheme(c.accent, c.dark, c.light, c.shadow, c.face, c.sixth);
    work_area_colour() = c.face;
}

void apply_font_box(int box) {
    if (box < 1 || box > kFontBoxCount) return;
    engine::set_font(kFontOfBox[size_t(box - 1)]);
}

}  // namespace designer

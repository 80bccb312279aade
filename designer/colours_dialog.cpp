// The Miscellaneous dialog: four colour schemes and four fonts in two rings of round boxes, each
// choice applied at once to the dialog itself. A scheme's face colour is also the work area's.
#include "designer/colours_dialog.h"

#include <array>

#include "engine/builders.h"
#include "engine/colour_schemes.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "platform/colours.h"
#include "platform/text.h"

namespace designer {

namespace {
using engine::ActionResult;
using engine::Record;
using engine::Ref;

constexpr uint16_t kWindowX = 210, kWindowY = 200, kWindowW = 180, kWindowH = 110;
constexpr uint16_t kBoxStatus = engine::Aktivan | engine::Postoji;  // 0x0c
constexpr uint16_t kOkStatus =
    engine::CrniOkvir | engine::Aktivan | engine::Postoji | engine::OneClick;  // 0x2d

ActionResult choose_scheme(Record box);
ActionResult choose_font(Record box);

struct MiscellaneousDialog {
    engine::Arena arena{engine::kSegmentColoursDialog, 512};
    std::array<Ref, 4> schemes{}, fonts{};
    Ref ok = 0, list = 0;

    MiscellaneousDialog() {
        const Ref scheme = engine::register_action(&choose_scheme);
        const Ref font = engine::register_action(&choose_font);
        const Ref done = engine::end_accepted_action();
        // clang-format off
        schemes[0] = arena.add(engine::make_round_check_box({{230, 220, 296, 230}, kBoxStatus, scheme, 0x0231}, 1, 0, "Color &1"));  // Alt+1
        schemes[1] = arena.add(engine::make_round_check_box({{230, 235, 296, 245}, kBoxStatus, scheme, 0x0232}, 0, 0, "Color &2"));  // Alt+2
        schemes[2] = arena.add(engine::make_round_check_box({{230, 250, 296, 260}, kBoxStatus, scheme, 0x0233}, 0, 0, "Color &3"));  // Alt+3
        schemes[3] = arena.add(engine::make_round_check_box({{230, 265, 296, 275}, kBoxStatus, scheme, 0x0234}, 0, 0, "Color &4"));  // Alt+4
        fonts[0]   = arena.add(engine::make_round_check_box({{300, 220, 360, 230}, kBoxStatus, font}, 1, 0, "Font 1"));
        fonts[1]   = arena.add(engine::make_round_check_box({{300, 235, 360, 245}, kBoxStatus, font}, 0, 0, "Font 2"));
        fonts[2]   = arena.add(engine::make_round_check_box({{300, 250, 360, 260}, kBoxStatus, font}, 0, 0, "Font 3"));
        fonts[3]   = arena.add(engine::make_round_check_box({{300, 265, 360, 275}, kBoxStatus, font}, 0, 0, "Font 4"));
        ok         = arena.add(engine::make_normal_button({{290, 285, 330, 301}, kOkStatus, done}, done, "Ok"));
        // clang-format on
        list = arena.add_list({schemes[0], schemes[1], schemes[2], schemes[3], fonts[0], fonts[1],
                               fonts[2], fonts[3], ok});
        // Each group is a ring: 1 -> 2 -> 3 -> 4 -> 1.
        for (size_t i = 0; i < 4; ++i) {
            Record(schemes[i]).set_u32(engine::field::next, schemes[(i + 1) % 4]);
            Record(fonts[i]).set_u32(engine::field::next, fonts[(i + 1) % 4]);
        }
    }
};

MiscellaneousDialog& dialog() {
    static MiscellaneousDialog d;
    return d;
}

// Position of the record among the four, or 4 when it is none of them.
size_t index_of(const std::array<Ref, 4>& group, Ref record) {
    size_t i = 0;
    while (i < group.size() && group[i] != record) ++i;
    return i;
}

ActionResult choose_scheme(Record box) {
    const size_t i = index_of(dialog().schemes, box.ref());
    if (i >= dialog().schemes.size()) return ActionResult::Continue;
    engine::apply_colour_scheme(int(i) + 1);
    engine::draw_window(kWindowX, kWindowY, kWindowW, kWindowH, engine::work_area_colour());
    engine::draw_list(dialog().list);
    return ActionResult::Continue;
}

ActionResult choose_font(Record box) {
    const size_t i = index_of(dialog().fonts, box.ref());
    if (i >= dialog().fonts.size()) return ActionResult::Continue;
    engine::apply_font_box(int(i) + 1);
    engine::draw_list(dialog().list);
    return ActionResult::Continue;
}
// Ticks the box of the scheme and the font in use, which an undo or redo may have changed
// since the dialog was last closed; a scheme that is none of the four leaves the ticks alone.
void tick_what_is_in_use(MiscellaneousDialog& d) {
    const platform::ColourScheme& now = platform::colour_scheme();
    for (size_t i = 0; i < d.schemes.size(); ++i) {
        const engine::SchemeColours& c = engine::kColourSchemes[i];
        if (c.dark != now.dark || c.light != now.light || c.shadow != now.shadow ||
            c.face != now.face || c.accent != now.accent || c.sixth != now.spare) {
            continue;
        }
        for (size_t j = 0; j < d.schemes.size(); ++j) {
            Record(d.schemes[j]).set_state(j == i ? 1 : 0);
        }
        break;
    }
    for (size_t i = 0; i < d.fonts.size(); ++i) {
        if (engine::kFontOfBox[i] != platform::current_font()) continue;
        for (size_t j = 0; j < d.fonts.size(); ++j) {
            Record(d.fonts[j]).set_state(j == i ? 1 : 0);
        }
        break;
    }
}
}  // namespace

void run_miscellaneous_dialog() {
    MiscellaneousDialog& d = dialog();
    tick_what_is_in_use(d);
    engine::push_engine_context(kWindowX, kWindowY, kWindowW, kWindowH);
    // In the work-area colour: until a scheme is chosen it differs from the face colour.
    engine::draw_window(kWindowX, kWindowY, kWindowW, kWindowH, engine::work_area_colour());
    engine::set_default_object(d.ok);
    engine::set_focus_object(d.ok);
    engine::draw_list(d.list);
    engine::run_dialog(d.list);  // only Ok ends it
    engine::pop_engine_context();
}

}  // namespace designer

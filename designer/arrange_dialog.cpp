// The arrange dialog as a table of NormalButtons, one a line in list order, each ending the
// dialog with its arrangement; Cancel (Esc) ends it with none.
#include "designer/arrange_dialog.h"

#include <array>
#include <string_view>

#include "engine/builders.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "lists/store.h"
#include "platform/colours.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace designer {

namespace {
using engine::ActionResult;
using engine::Record;
using engine::Ref;

// One row of the button table. A row's position in kButtons is also its index in
// ArrangeDialog::buttons, and chosen relies on that match.
struct ArrangeButton {
    engine::Box box;  // relative to the window's top-left corner
    uint16_t shortcut;
    std::string_view text;
    Arrangement how;
};

// Pritisnut is not among the starting flags; run_arrange_dialog clears it again before each run.
constexpr uint16_t kButtonStatus =
    engine::CrniOkvir | engine::Aktivan | engine::Postoji | engine::OneClick;  // 0x2d
constexpr uint16_t kEsc = 0x0007;

// clang-format off
constexpr std::array<ArrangeButton, 11> kButtons = {{
    {{ 10,  10,  98,  26}, 'l', "Align &lefts",    Arrangement::AlignLefts},
    {{107,  10, 195,  26}, 'r', "Align &rights",   Arrangement::AlignRights},
    {{ 10,  30,  98,  46}, 't', "Align &tops",     Arrangement::AlignTops},
    {{107,  30, 195,  46}, 'b', "Align &bottoms",  Arrangement::AlignBottoms},
    {{ 10,  50,  98,  66}, 'c', "&Centres: col.",  Arrangement::AlignCentresAcross},
    {{107,  50, 195,  66}, 'o', "Centres: r&ow",   Arrangement::AlignCentresDown},
    {{ 10,  76,  98,  92}, 'h', "Spread &horiz.",  Arrangement::SpreadAcross},
    {{107,  76, 195,  92}, 'v', "Spread &vert.",   Arrangement::SpreadDown},
    {{ 10, 102,  98, 118}, 'w', "Same &width",     Arrangement::SameWidth},
    {{107, 102, 195, 118}, 'e', "Same h&eight",    Arrangement::SameHeight},
    {{ 10, 122,  98, 138}, 's', "Same &size",      Arrangement::SameSize},
}};
// clang-format on
constexpr engine::Box kCancelBox = {107, 148, 195, 164};

// Carries the choice out of the dialog: an action can return only an ActionResult, so chosen and
// cancelled leave the answer here for run_arrange_dialog to return.
std::optional<Arrangement> g_chosen;

// Declared ahead because ArrangeDialog's constructor registers it, while its body needs the
// complete ArrangeDialog.
ActionResult chosen(Record button);
ActionResult cancelled(Record) {
    g_chosen.reset();
    return ActionResult::EndCancelled;
}

// Window coordinates to screen coordinates: {10, 10, 98, 26} becomes {230, 130, 318, 146}. The
// sums are int, so the casts are needed for the braces to accept them as uint16_t.
engine::Box placed(const engine::Box& b) {
    return {uint16_t(kArrangeWindowX + b.x1), uint16_t(kArrangeWindowY + b.y1),
            uint16_t(kArrangeWindowX + b.x2), uint16_t(kArrangeWindowY + b.y2)};
}

struct ArrangeDialog {
    engine::Arena arena{engine::kSegmentArrangeDialog, 1024};
    std::array<Ref, kButtons.size()> buttons{};
    Ref cancel = 0, list = 0;

    ArrangeDialog() {
        const Ref on_choose = engine::register_action(chosen);
        const Ref on_cancel = engine::register_action(cancelled);
        // One entry more than the table, for Cancel, which goes last in the list.
        std::array<Ref, kButtons.size() + 1> entries{};
        for (size_t i = 0; i < kButtons.size(); ++i) {
            const ArrangeButton& b = kButtons[i];
            buttons[i] = arena.add(engine::make_normal_button(
                {placed(b.box), kButtonStatus, on_choose, b.shortcut}, on_choose, b.text));
            entries[i] = buttons[i];
        }
        cancel = arena.add(engine::make_normal_button(
            {placed(kCancelBox), kButtonStatus, on_cancel, kEsc}, on_cancel, "Cancel"));
        entries[kButtons.size()] = cancel;
        list = arena.add_list(entries);
    }
};

// Built on the first call and kept, so the actions are registered and the arena filled once,
// however often the dialog runs.
ArrangeDialog& dialog() {
    static ArrangeDialog d;
    return d;
}

// Finds the pressed button by its ref and takes the arrangement from the same index of the table:
// buttons[2] gives AlignTops.
ActionResult chosen(Record button) {
    const ArrangeDialog& d = dialog();
    for (size_t i = 0; i < d.buttons.size(); ++i) {
        if (d.buttons[i] == button.ref()) g_chosen = kButtons[i].how;
    }
    return ActionResult::EndAccepted;
}

// Other modifier bits are not looked at.
bool plain(uint16_t key) {
    return (key & (platform::kModCtrl | platform::kModAlt)) == 0;
}

// The letter of a key event, lower case.
uint8_t letter(uint16_t key) {
    const uint8_t code = uint8_t(key & 0xFF);
    return code >= 'A' && code <= 'Z' ? uint8_t(code - 'A' + 'a') : code;
}
}  // namespace

std::optional<Arrangement> run_arrange_dialog(uint8_t work_area_colour) {
    ArrangeDialog& d = dialog();
    // Without this, a run that ended through neither action would return the previous run's
    // choice.
    g_chosen.reset();
    // The records outlive a run, so a flag left set by the last one would show in this one.
    for (Ref button : d.buttons) Record(button).set_flag(engine::Pritisnut, false);
    Record(d.cancel).set_flag(engine::Pritisnut, false);
    platform::hide_pointer();
    engine::draw_window(kArrangeWindowX, kArrangeWindowY, kArrangeWindowW, kArrangeWindowH,
                        platform::colour_scheme().face);
    platform::show_pointer();
    // Default and focus are set before draw_list, so the first drawing already finds them.
    engine::set_default_object(d.buttons[0]);
    engine::set_focus_object(d.buttons[0]);
    engine::draw_list(d.list);
    engine::run_dialog(d.list);
    platform::hide_pointer();
    // The fill comes before the list is drawn; the other way round it would wipe out the objects
    // the window had covered.
    engine::fill_rectangle(kArrangeWindowX, kArrangeWindowY, kArrangeWindowW, kArrangeWindowH,
                           work_area_colour);
    platform::show_pointer();
    engine::draw_list(lists::edited_list());
    return g_chosen;
}

void arrange_from_dialog(uint8_t work_area_colour) {
    // By now the window is gone and the list redrawn, so apply_arrangement draws on the restored
    // work area. With too few objects selected it only sounds the error.
    if (const std::optional<Arrangement> how = run_arrange_dialog(work_area_colour)) {
        apply_arrangement(*how, work_area_colour);
    }
}

std::optional<Arrangement> arrangement_key(uint16_t key) {
    // Ctrl+V is a clipboard key; without this test it would also read as SpreadDown.
    if (!plain(key)) return std::nullopt;
    switch (letter(key)) {
        case 'l':
            return Arrangement::AlignLefts;
        case 'r':
            return Arrangement::AlignRights;
        case 't':
            return Arrangement::AlignTops;
        case 'b':
            return Arrangement::AlignBottoms;
        case 'h':
            return Arrangement::SpreadAcross;
        case 'v':
            return Arrangement::SpreadDown;
        // Centres and sizes have no direct key and are reached through the dialog alone.
        default:
            return std::nullopt;
    }
}

bool is_arrange_dialog_key(uint16_t key) {
    // No case of arrangement_key uses this letter, so the two tests can be made in either order.
    return plain(key) && letter(key) == 'a';
}

}  // namespace designer

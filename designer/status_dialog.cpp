// The status dialog: eight square check boxes for the status flags (Postoji has none), each
// enabled only when the working copy's type may change its flag, then Ok and Cancel. The boxes
// change a copy of the status; Ok writes it into the working copy.
#include "designer/status_dialog.h"

#include <array>
#include <string_view>
#include <vector>

#include "designer/working_copy.h"
#include "engine/builders.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "platform/colours.h"

namespace designer {

namespace {
using engine::ActionResult;
using engine::Record;
using engine::Ref;

struct FlagBox {
    uint16_t flag;
    std::string_view text;
    uint16_t shortcut;
};

// clang-format off
constexpr std::array<FlagBox, 8> kFlagBoxes = {{
    {engine::CrniOkvir, "&Crni okvir", 0x0263},  // Alt+C
    {engine::Pritisnut, "&Pritisnut",  0x0270},  // Alt+P
    {engine::Aktivan,   "&Aktivan",    0x0261},  // Alt+A
    {engine::BSokvir,   "&B????????",  0x0262},  // Alt+B
    {engine::OneClick,  "&One click",  0x026F},  // Alt+O
    {engine::ZaUdubiti, "Za &udubiti", 0x0275},  // Alt+U
    {engine::BSinvert,  "???&i?????",  0x0269},  // Alt+I
    {engine::NeZaKey,   "NeZa&Tipke",  0x0274},  // Alt+T
}};

// The flags each type may change, for types 1 to 11; any other type as NormalButton.
constexpr uint16_t kAllowed[] = {
    0x167,  // NormalButton
    0x004,  // ArrayBox
    0x004,  // PanelBox
    0x105,  // EditBox
    0x167,  // SpriteButton
    0x104,  // CheckBoxKruzic
    0x104,  // CheckBoxKvadratic
    0x167,  // BitmapButton
    0x107,  // HorizontalScrollBar
    0x107,  // VerticalScrollBar
    0x105,  // ListBox
};
// clang-format on
constexpr uint16_t kOtherAllowed = 0x167;

uint16_t allowed_flags(uint16_t type) {
    return type >= 1 && type <= std::size(kAllowed) ? kAllowed[type - 1] : kOtherAllowed;
}

uint16_t g_status_copy = 0;

struct StatusDialog;
StatusDialog& dialog();

ActionResult toggled(Record box);

constexpr uint16_t kBoxStatus = engine::Aktivan | engine::Postoji;  // 0x0c
constexpr uint16_t kButton = 0x2D;

std::vector<uint8_t> button(engine::Box b, std::string_view text, Ref action,
                            uint16_t shortcut = engine::kNoShortcut) {
    return engine::make_normal_button({b, kButton, action, shortcut}, action, text);
}

struct StatusDialog {
    engine::Arena arena{engine::kSegmentStatusDialog, 512};
    std::array<Ref, kFlagBoxes.size()> boxes{};
    Ref ok_button = 0, cancel_button = 0;
    Ref list = 0;

    // Boxes relative to the dialog's top-left corner (origin + 20): check box k at row 10 + 12k.
    StatusDialog() {
        const Ref on_toggle = engine::register_action(toggled);
        const Ref on_ok = engine::end_accepted_action(), on_cancel = engine::end_cancelled_action();
        std::array<Ref, kFlagBoxes.size() + 2> entries{};
        for (size_t k = 0; k < kFlagBoxes.size(); ++k) {
            const FlagBox& f = kFlagBoxes[k];
            const uint16_t top = uint16_t(10 + 12 * k);
            boxes[k] = arena.add(engine::make_square_check_box(
                {{10, top, 90, uint16_t(top + 10)}, kBoxStatus, on_toggle, f.shortcut}, 0, f.text));
            entries[k] = boxes[k];
        }
        // clang-format off
        ok_button     = arena.add(button({10, 126,  45, 140}, "Ok",     on_ok));
        cancel_button = arena.add(button({50, 126, 115, 140}, "Cancel", on_cancel, 0x0007));  // Esc
        // clang-format on
        entries[kFlagBoxes.size()] = ok_button;
        entries[kFlagBoxes.size() + 1] = cancel_button;
        list = arena.add_list(entries);
    }
};

StatusDialog& dialog() {
    static StatusDialog d;
    return d;
}

// A check box was toggled: its flag follows its tick. The mouse and the shortcuts reach only
// enabled boxes, but Space reaches the focus box even when it is disabled (the first box is
// the focus at every opening): such a toggle is undone, so a flag outside the type's mask never
// changes.
ActionResult toggled(Record box) {
    if (!box.has(engine::Aktivan)) {
        box.set_state(box.state() != 0 ? 0 : 1);
        engine::draw_object(box);
        return ActionResult::Continue;
    }
    const StatusDialog& d = dialog();
    for (size_t k = 0; k < d.boxes.size(); ++k) {
        if (d.boxes[k] != box.ref()) continue;
        const uint16_t flag = kFlagBoxes[k].flag;
        g_status_copy =
            box.state() != 0 ? uint16_t(g_status_copy | flag) : uint16_t(g_status_copy & ~flag);
    }
    return ActionResult::Continue;
}
}  // namespace

bool run_status_dialog() {
    StatusDialog& d = dialog();
    WorkingCopy& w = working_copy();
    g_status_copy = w.status;
    const uint16_t allowed = allowed_flags(w.type);
    for (size_t k = 0; k < d.boxes.size(); ++k) {
        Record box(d.boxes[k]);
        box.set_flag(engine::Aktivan, (allowed & kFlagBoxes[k].flag) != 0);
        box.set_state((w.status & kFlagBoxes[k].flag) != 0 ? 1 : 0);
    }

    const uint16_t px = uint16_t(w.origin_x + 20), py = uint16_t(w.origin_y + 20);
    engine::draw_window(px, py, 130, 146, platform::colour_scheme().face);
    for (size_t k = 0; k < d.boxes.size(); ++k) {
        const uint16_t top = uint16_t(py + 10 + 12 * k);
        Record(d.boxes[k]).set_box(uint16_t(px + 10), top, uint16_t(px + 90), uint16_t(top + 10));
    }
    Record(d.ok_button)
        .set_box(uint16_t(px + 10), uint16_t(py + 126), uint16_t(px + 45), uint16_t(py + 140));
    Record(d.cancel_button)
        .set_box(uint16_t(px + 50), uint16_t(py + 126), uint16_t(px + 115), uint16_t(py + 140));
    engine::set_default_object(d.ok_button);
    engine::set_focus_object(d.boxes[0]);
    engine::draw_list(d.list);
    const bool confirmed = !engine::run_dialog(d.list);
    if (confirmed) w.status = g_status_copy;
    return confirmed;
}

engine::Record status_check_box(size_t k) {
    const StatusDialog& d = dialog();
    return k < d.boxes.size() ? Record(d.boxes[k]) : Record();
}

}  // namespace designer

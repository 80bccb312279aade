// The frame dialog of ArrayBoxes and PanelBoxes: the frame list with its scroll bar and step
// buttons kept in step, and two rings of alignment boxes (inactive for an ArrayBox).
#include <array>

#include "designer/option_dialog_parts.h"
#include "designer/working_copy.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/pictures.h"

namespace designer {

namespace {
using engine::ActionResult;
using engine::Record;
using engine::Ref;

constexpr uint16_t kListStatus = engine::CrniOkvir | engine::Aktivan | engine::Postoji;  // 0x0d
constexpr uint16_t kStepStatus = kListStatus | engine::NeZaKey;                          // 0x10d
constexpr uint16_t kBoxStatus = kListStatus | engine::ZaUdubiti;                         // 0x4d
// kFrameCount has to match the number of row texts built in the constructor. With 8 of 12 rows
// visible, the highest first row that still fills the list is 4.
constexpr uint16_t kFrameCount = 12, kVisibleFrames = 8;
// The alignment byte packs two choices: bits 0 and 1 hold the horizontal one, bits 2 and 3 the
// vertical one. The value 5, binary 0101, is centred both ways.
constexpr uint8_t kHorizontalBits = 0x03, kVerticalBits = 0x0C;

// Private values while the dialog is open.
uint16_t g_frame_type = 0;
// Bits outside the two masks pass through the dialog unchanged.
uint8_t g_alignment = 0;

// Declared ahead because the constructor of FrameDialog registers these routines, while their
// bodies need dialog().
ActionResult pick_frame(Record list);
ActionResult step_up(Record);
ActionResult step_down(Record);
ActionResult bar_moved(Record bar);
ActionResult choose_alignment(Record box);

// The dialog's objects, built once and reused on each run, with references kept to those whose
// state is read or set later.
struct FrameDialog {
    PlacedList objects;
    Ref list_box, bar, ok;
    // The order carries meaning: index / 3 selects the ring and index % 3 is the value stored in
    // its bits.
    std::array<Ref, 6> boxes{};  // "Hor. left" ... "Vert. down"

    FrameDialog() {
        // clang-format off
        const Ref rows = option_arena().add(engine::make_row_texts({
            "Bez okvira",      // 0
            "1xSivi okvir",    // 1
            "1xCrni Okvir",    // 2
            "BS okvir",        // 3
            "1xCrni + 1xBSn",  // 4
            "1xCrni + 2xBSn",  // 5
            "1xCrni + 1xBSi",  // 6
            "1xCrni + 2xBSi",  // 7
            "1xCrni + BSni",   // 8
            "1xCrni + BSin",   // 9
            "BSni",            // 10
            "BSin",            // 11
        }));
        // clang-format on
        const Ref pick = engine::register_action(&pick_frame);
        const Ref up_step = engine::register_action(&step_up);
        const Ref down_step = engine::register_action(&step_down);
        const Ref moved = engine::register_action(&bar_moved);
        const Ref align = engine::register_action(&choose_alignment);
        const Ref none = engine::no_action();
        const Ref arrow_up = engine::named_picture(0), arrow_down = engine::named_picture(1);
        // clang-format off
        list_box  = objects.add(engine::make_list_box({{35, 20, 165, 87}, kListStatus, pick}, rows, 0, 0, kFrameCount, kVisibleFrames));
                    objects.add(engine::make_bitmap_button({{165, 20, 176, 31}, kStepStatus, none}, up_step, arrow_up));
        bar       = objects.add(engine::make_scroll_bar(engine::VerticalScrollBar, {{165, 31, 176, 76}, kStepStatus, moved}, moved, kFrameCount, kVisibleFrames, 0));
                    objects.add(engine::make_bitmap_button({{165, 76, 176, 87}, kStepStatus, none}, down_step, arrow_down));
        boxes[0]  = objects.add(engine::make_round_check_box({{25, 93, 125, 105}, kBoxStatus, align}, 0, 0, "Hor. left"));
        boxes[1]  = objects.add(engine::make_round_check_box({{25, 105, 125, 117}, kBoxStatus, align}, 0, 0, "Hor. center"));
        boxes[2]  = objects.add(engine::make_round_check_box({{25, 117, 125, 129}, kBoxStatus, align}, 0, 0, "Hor. right"));
        boxes[3]  = objects.add(engine::make_round_check_box({{25, 132, 125, 144}, kBoxStatus, align}, 0, 0, "Vert. up"));
        boxes[4]  = objects.add(engine::make_round_check_box({{25, 144, 125, 156}, kBoxStatus, align}, 0, 0, "Vert. center"));
        boxes[5]  = objects.add(engine::make_round_check_box({{25, 156, 125, 168}, kBoxStatus, align}, 0, 0, "Vert. down"));
        ok        = objects.add(ok_button({135, 103, 185, 119}));
                    objects.add(cancel_button({135, 123, 185, 139}));
        // clang-format on
        objects.finish();
        // Two rings of three: each box refers to the next of its ring, the last to the first.
        for (size_t i = 0; i < boxes.size(); ++i) {
            // For i = 4 the ring starts at 3 and the next box is 3 + 5 % 3 = 5; for i = 5 it is 3
            // + 6 % 3 = 3, which closes the ring.
            const size_t ring = i / 3 * 3;
            Record(boxes[i]).set_u32(engine::field::next, boxes[ring + (i + 1) % 3]);
        }
    }
};

// Built on the first call and kept for the rest of the program, so state left by one run is still
// there at the next and run_frame_dialog must set it again.
FrameDialog& dialog() {
    static FrameDialog d;
    return d;
}

// Picking can leave the list at another first row, so the bar is set from the list here, the
// reverse of bar_moved.
ActionResult pick_frame(Record list) {
    g_frame_type = list.current_row();
    Record bar(dialog().bar);
    bar.set_position(list.first_row());
    engine::draw_object(bar);
    return ActionResult::Continue;
}

// The list shows the rows from the bar's position on.
ActionResult bar_moved(Record bar) {
    Record list(dialog().list_box);
    list.set_first_row(bar.position());
    engine::draw_object(list);
    return ActionResult::Continue;
}

// Moves the bar first and then hands it to bar_moved, which reads the new position to scroll the
// list.
ActionResult step_up(Record) {
    Record bar(dialog().bar);
    engine::scroll_position_decrement(bar);
    engine::draw_object(bar);
    return bar_moved(bar);
}

ActionResult step_down(Record) {
    Record bar(dialog().bar);
    engine::scroll_position_increment(bar);
    engine::draw_object(bar);
    return bar_moved(bar);
}

// Boxes 0 to 2 set the horizontal bits to 0, 1 or 2, boxes 3 to 5 the vertical bits.
ActionResult choose_alignment(Record box) {
    const std::array<Ref, 6>& boxes = dialog().boxes;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i] != box.ref()) continue;
        // With g_alignment 5, box 5 gives n = 2: the vertical bits are cleared, leaving 1, and 2
        // << 2 is added, giving 9. The horizontal choice survives.
        const uint8_t n = uint8_t(i % 3);
        if (i < 3) {
            g_alignment = uint8_t((g_alignment & ~kHorizontalBits) | n);
        } else {
            g_alignment = uint8_t((g_alignment & ~kVerticalBits) | (n << 2));
        }
    }
    return ActionResult::Continue;
}
}  // namespace

void run_frame_dialog() {
    FrameDialog& d = dialog();
    WorkingCopy& w = working_copy();
    open_window(d.objects, {15, 10, 180, 168});

    // The flag is written both ways on each run, since the boxes may still carry the setting of an
    // object of the other type.
    const bool aligned = w.type == engine::PanelBox;
    for (Ref box : d.boxes) Record(box).set_flag(engine::Aktivan, aligned);

    // Starting from the working copy's value means that confirming without a pick stores the same
    // frame type again.
    g_frame_type = w.frame_type;
    Record list(d.list_box);
    list.set_current_row(g_frame_type);
    // From row 0 the list shows types 0 to 7, from row 4 types 4 to 11, so either start keeps the
    // current type in view.
    list.set_first_row(g_frame_type >= 6 ? 4 : 0);
    Record(d.bar).set_position(list.first_row());

    // A ring whose bits are 3 shows no tick.
    g_alignment = w.alignment;
    // An alignment of 9 gives h = 1 and v = 2, ticking boxes 1 and 5.
    const unsigned h = g_alignment & kHorizontalBits, v = (g_alignment & kVerticalBits) >> 2;
    for (unsigned i = 0; i < 3; ++i) {
        Record(d.boxes[i]).set_state(h == i ? 1 : 0);
        Record(d.boxes[3 + i]).set_state(v == i ? 1 : 0);
    }

    show(d.objects, d.list_box, d.ok);
    // run_dialog returns true on cancel; the working copy is then left untouched and the private
    // values are dropped.
    if (!engine::run_dialog(d.objects.list())) {
        w.frame_type = g_frame_type;
        w.alignment = g_alignment;
    }
    // Reached after both confirming and cancelling, so the engine context is popped either way.
    engine::pop_engine_context();
}

}  // namespace designer

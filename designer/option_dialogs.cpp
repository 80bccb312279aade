// The "&Options" dialog of the working copy's type, and what the option dialogs share: their
// arena, records placed from the dialog origin, Ok and Cancel, opening the window.
#include "designer/option_dialogs.h"

#include "designer/option_dialog_parts.h"
#include "designer/working_copy.h"
#include "engine/engine.h"
#include "platform/colours.h"

namespace designer {

namespace {

constexpr uint16_t kButtonStatus =
    engine::CrniOkvir | engine::Aktivan | engine::Postoji | engine::OneClick;  // 0x2d
constexpr uint16_t kEsc = 0x0007;
}  // namespace

engine::Arena& option_arena() {
    // Built on the first call, so a dialog's static tables can add records to it whatever the
    // order in which source files are initialised.
    static engine::Arena arena(engine::kSegmentOptionDialogs, 4096);
    return arena;
}

// The box is read back before place() can move the record, and both vectors grow together, so
// index i names the same object in each.
engine::Ref PlacedList::add(const std::vector<uint8_t>& image) {
    engine::Ref ref = option_arena().add(image);
    engine::Record r(ref);
    records_.push_back(ref);
    offsets_.push_back({r.x1(), r.y1(), r.x2(), r.y2()});
    return ref;
}

// Call once, after the last add(): a record added later would still be placed but would be missing
// from the list.
void PlacedList::finish() {
    list_ = option_arena().add_list(records_);
}

// Starts from the saved offsets, not the current boxes, so repeated openings do not add up and a
// box resized during the last run is reset. With origin (200, 50), offsets {60, 100, 80, 111}
// become {260, 150, 280, 161}.
void PlacedList::place(uint16_t ox, uint16_t oy) const {
    for (size_t i = 0; i < records_.size(); ++i) {
        const engine::Box& b = offsets_[i];
        engine::Record(records_[i])
            .set_box(uint16_t(ox + b.x1), uint16_t(oy + b.y1), uint16_t(ox + b.x2),
                     uint16_t(oy + b.y2));
    }
}

std::vector<uint8_t> ok_button(engine::Box box) {
    const engine::Ref action = engine::end_accepted_action();
    return engine::make_normal_button({box, kButtonStatus, action}, action, "Ok");
}

std::vector<uint8_t> cancel_button(engine::Box box) {
    const engine::Ref action = engine::end_cancelled_action();
    return engine::make_normal_button({box, kButtonStatus, action, kEsc}, action, "Cancel");
}

// The caller must end with pop_engine_context(). Only the window is shifted by dx and dy; object
// offsets count from the dialog origin, not from the window corner.
void open_window(const PlacedList& objects, Window window) {
    const WorkingCopy& w = working_copy();
    const uint16_t x = uint16_t(w.origin_x + window.dx), y = uint16_t(w.origin_y + window.dy);
    engine::push_engine_context(x, y, window.w, window.h);
    engine::draw_window(x, y, window.w, window.h, platform::colour_scheme().face);
    objects.place(w.origin_x, w.origin_y);
}

// Call after open_window(), which gives the records their screen positions.
void show(const PlacedList& objects, engine::Ref focus, engine::Ref ok) {
    engine::set_default_object(ok);
    engine::set_focus_object(focus);
    engine::draw_list(objects.list());
}

void open_option_dialog() {
    switch (working_copy().type) {
        case engine::ArrayBox:
        case engine::PanelBox:
            run_frame_dialog();
            break;
        case engine::EditBox:
            run_length_dialog();
            break;
        case engine::BitmapButton:
            run_picture_dialog();
            break;
        case engine::HorizontalScrollBar:
        case engine::VerticalScrollBar:
            run_range_dialog();
            break;
        case engine::ListBox:
            run_rows_dialog();
            break;
        default:  // the other types have no options
            break;
    }
}

}  // namespace designer

// The picture dialog of BitmapButtons: "<<" and ">>" step through the eight pictures of the
// bitmap table (the error sound at either end), the preview takes each picture's size, and on Ok
// the object is fitted to the picture, on the screen.
#include "designer/option_dialog_parts.h"
#include "designer/working_copy.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "lists/builtin_lists.h"
#include "platform/colours.h"
#include "platform/mouse.h"
#include "platform/system.h"

namespace designer {

namespace {
using engine::ActionResult;
using engine::Record;
using engine::Ref;

constexpr uint16_t kStepStatus = engine::CrniOkvir | engine::Aktivan | engine::Postoji;  // 0x0d
constexpr uint16_t kFrameStatus = engine::Aktivan | engine::Postoji;                     // 0x0c
constexpr int kLastPicture = 7;

// Private values while the dialog is open.
int g_index = 0;
Ref g_picture = 0;

ActionResult previous_picture(Record);
ActionResult next_picture(Record);
ActionResult sound(Record) {
    platform::error_sound();
    return ActionResult::Continue;
}

struct PictureDialog {
    PlacedList objects;
    Ref ok, preview;

    PictureDialog() {
        const Ref back = engine::register_action(&previous_picture);
        const Ref forward = engine::register_action(&next_picture);
        const Ref error = engine::register_action(&sound);
        const Ref none = engine::no_action();
        // clang-format off
                   objects.add(engine::make_normal_button({{60, 100, 80, 111}, kStepStatus, none}, back, "<<"));
                   objects.add(engine::make_normal_button({{140, 100, 160, 111}, kStepStatus, none}, forward, ">>"));
        ok       = objects.add(ok_button({50, 130, 100, 146}));
                   objects.add(cancel_button({110, 130, 160, 146}));
                   objects.add(engine::make_array_box({{90, 90, 122, 121}, kFrameStatus, none}, 10));
        preview  = objects.add(engine::make_bitmap_button({{100, 100, 100, 100}, kStepStatus, error}, error, 0));  // sized to its picture
        // clang-format on
        objects.finish();
    }
};

PictureDialog& dialog() {
    static PictureDialog d;
    return d;
}

// The preview shows the picture and takes its size, from its top-left corner.
void set_preview(Record preview, Ref picture) {
    preview.set_u32(engine::field::picture, picture);
    preview.set_box(preview.x1(), preview.y1(),
                    uint16_t(preview.x1() + lists::picture_width(picture) + kPictureMargin),
                    uint16_t(preview.y1() + lists::picture_height(picture) + kPictureMargin));
}

void change_picture(int index) {
    Record preview(dialog().preview);
    platform::hide_pointer();
    engine::fill_rectangle(preview.x1(), preview.y1(), uint16_t(preview.x2() - preview.x1()),
                           uint16_t(preview.y2() - preview.y1()), platform::colour_scheme().face);
    platform::show_pointer();
    g_index = index;
    g_picture = lists::bitmap_table_entry(index);
    set_preview(preview, g_picture);
    engine::draw_object(preview);
}

ActionResult previous_picture(Record) {
    if (g_index <= 0) {
        platform::error_sound();
    } else {
        change_picture(g_index - 1);
    }
    return ActionResult::Continue;
}

ActionResult next_picture(Record) {
    if (g_index >= kLastPicture) {
        platform::error_sound();
    } else {
        change_picture(g_index + 1);
    }
    return ActionResult::Continue;
}
}  // namespace

void run_picture_dialog() {
    PictureDialog& d = dialog();
    WorkingCopy& w = working_copy();
    open_window(d.objects, {40, 80, 130, 80});

    // An index outside the table (a record read from a file may hold anything) starts at 0.
    g_index = w.picture_index <= kLastPicture ? w.picture_index : 0;
    g_picture = lists::bitmap_table_entry(g_index);
    set_preview(Record(d.preview), g_picture);

    show(d.objects, d.ok, d.ok);
    if (!engine::run_dialog(d.objects.list())) {
        w.picture = g_picture;
        w.picture_index = uint16_t(g_index);
        set_box(
            w, box_on_screen(w.x1, w.y1, uint16_t(lists::picture_width(g_picture) + kPictureMargin),
                             uint16_t(lists::picture_height(g_picture) + kPictureMargin)));
    }
    engine::pop_engine_context();
}

}  // namespace designer

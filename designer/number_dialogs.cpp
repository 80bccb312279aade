// The range, rows and length dialogs: number fields with small step buttons, each value kept
// within its bounds whether stepped or typed (a refused value is replaced by the current one).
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

constexpr uint16_t kFieldStatus = engine::CrniOkvir | engine::Aktivan | engine::Postoji;  // 0x0d
constexpr uint16_t kStepStatus = kFieldStatus | engine::NeZaKey;                          // 0x10d
constexpr uint16_t kLabelStatus = engine::Aktivan | engine::Postoji | engine::NeZaKey;    // 0x10c
constexpr uint16_t kFieldFrame = 2;     // one dark ring
constexpr uint8_t kLabelAlignment = 4;  // left, centred vertically
// Wide enough for the largest accepted value behind the leading space edit_box_set_number
// writes, so that reading a field back never cuts a digit.
constexpr uint16_t kRangeDigits = 6, kRowsDigits = 4, kLengthDigits = 4;
constexpr uint16_t kMaxRange = 65535, kMaxRows = 60, kMaxLength = 120;

struct Bounds {
    uint32_t low, high;
};

// One value of a dialog: its field, its step buttons and the value while the dialog is open.
struct Number {
    Ref field = 0, up = 0, down = 0;
    uint16_t value = 0;
};

struct NumberDialog {
    PlacedList objects;
    std::array<Number, 2> numbers{};
    size_t count = 0;
    Ref ok = 0;
    // The bounds of value `which` given the dialog's current values: the step buttons stop at
    // them and a typed value outside them is refused.
    Bounds (*bounds)(const NumberDialog& d, size_t which) = nullptr;
};

NumberDialog* g_open = nullptr;  // the dialog being run

ActionResult field_notified(Record field);
ActionResult step_up(Record button);
ActionResult step_down(Record button);

std::vector<uint8_t> field(engine::Box box, uint16_t digits) {
    return engine::make_edit_box({box, kFieldStatus, engine::register_action(&field_notified)},
                                 kFieldFrame, digits, "");
}
std::vector<uint8_t> label(engine::Box box, std::string_view text) {
    return engine::make_panel_box({box, kLabelStatus, engine::no_action()}, 0, kLabelAlignment,
                                  text);
}
std::vector<uint8_t> up_button(engine::Box box) {
    return engine::make_bitmap_button({box, kStepStatus, engine::no_action()},
                                      engine::register_action(&step_up),
                                      engine::named_picture(7));  // ArrowMaliGo_data
}
std::vector<uint8_t> down_button(engine::Box box) {
    return engine::make_bitmap_button({box, kStepStatus, engine::no_action()},
                                      engine::register_action(&step_down),
                                      engine::named_picture(6));  // ArrowMaliDo_data
}

// The range may not drop below the visible part, nor below 1; the visible part may not exceed
// the range.
Bounds range_bounds(const NumberDialog& d, size_t which) {
    const uint16_t range = d.numbers[0].value, visible = d.numbers[1].value;
    if (which == 0) return {visible > 1 ? visible : 1u, kMaxRange};
    return {0, range};
}
Bounds rows_bounds(const NumberDialog&, size_t) {
    return {1, kMaxRows};
}
Bounds length_bounds(const NumberDialog&, size_t) {
    return {1, kMaxLength};
}

NumberDialog& range_dialog() {
    static NumberDialog d = [] {
        NumberDialog n;
        Number& r = n.numbers[0];
        Number& v = n.numbers[1];
        // clang-format off
        r.field  = n.objects.add(field({110, 57, 150, 68}, kRangeDigits));
                   n.objects.add(label({50, 58, 105, 66}, "Ukupno:"));
        r.up     = n.objects.add(up_button({152, 56, 162, 62}));
        r.down   = n.objects.add(down_button({152, 63, 162, 69}));
        v.field  = n.objects.add(field({110, 76, 150, 87}, kRangeDigits));
                   n.objects.add(label({50, 77, 105, 85}, "dio:"));
        v.up     = n.objects.add(up_button({152, 75, 162, 81}));
        v.down   = n.objects.add(down_button({152, 82, 162, 88}));
        n.ok     = n.objects.add(ok_button({50, 95, 100, 111}));
                   n.objects.add(cancel_button({110, 95, 160, 111}));
        // clang-format on
        n.objects.finish();
        n.count = 2;
        n.bounds = &range_bounds;
        return n;
    }();
    return d;
}

// The rows and length dialogs differ only in their label, field width and bounds.
NumberDialog single_number_dialog(std::string_view caption, uint16_t digits,
                                  Bounds (*bounds)(const NumberDialog&, size_t)) {
    NumberDialog n;
    Number& x = n.numbers[0];
    // clang-format off
    x.field  = n.objects.add(field({115, 57, 150, 68}, digits));
               n.objects.add(label({50, 58, 112, 66}, caption));
    x.up     = n.objects.add(up_button({152, 56, 162, 62}));
    x.down   = n.objects.add(down_button({152, 63, 162, 69}));
    n.ok     = n.objects.add(ok_button({50, 77, 100, 93}));
               n.objects.add(cancel_button({110, 77, 160, 93}));
    // clang-format on
    n.objects.finish();
    n.count = 1;
    n.bounds = bounds;
    return n;
}

NumberDialog& rows_dialog() {
    static NumberDialog d = single_number_dialog("Br. redova", kRowsDigits, &rows_bounds);
    return d;
}
NumberDialog& length_dialog() {
    static NumberDialog d = single_number_dialog("Znakova:", kLengthDigits, &length_bounds);
    return d;
}

void refresh(const Number& n) {
    Record field(n.field);
    engine::edit_box_set_number(field, n.value);
    engine::draw_object(field);
}

// The value whose field or step button the record is; nullptr for another record.
Number* number_of(Record record) {
    if (g_open == nullptr) return nullptr;
    for (size_t i = 0; i < g_open->count; ++i) {
        Number& n = g_open->numbers[i];
        if (record.ref() == n.field || record.ref() == n.up || record.ref() == n.down) return &n;
    }
    return nullptr;
}

Bounds bounds_of(const Number* n) {
    return g_open->bounds(*g_open, size_t(n - g_open->numbers.data()));
}

// The field tells that the user may have typed: keep the number when it lies within the
// bounds; either way the field shows the value again.
ActionResult field_notified(Record field) {
    Number* n = number_of(field);
    if (n == nullptr) return ActionResult::Continue;
    const uint32_t typed = engine::edit_box_get_number(field);
    const Bounds b = bounds_of(n);
    if (typed >= b.low && typed <= b.high) n->value = uint16_t(typed);
    refresh(*n);
    return ActionResult::Continue;
}

ActionResult step_up(Record button) {
    Number* n = number_of(button);
    if (n == nullptr) return ActionResult::Continue;
    if (n->value < bounds_of(n).high) ++n->value;
    refresh(*n);
    return ActionResult::Continue;
}

ActionResult step_down(Record button) {
    Number* n = number_of(button);
    if (n == nullptr) return ActionResult::Continue;
    if (n->value > bounds_of(n).low) --n->value;
    refresh(*n);
    return ActionResult::Continue;
}

// The values come from the working copy fields and go back to them on Ok.
void run_number_dialog(NumberDialog& d, uint16_t height, std::array<uint16_t*, 2> values) {
    open_window(d.objects, {40, 40, 130, height});
    for (size_t i = 0; i < d.count; ++i) d.numbers[i].value = *values[i];
    show(d.objects, d.ok, d.ok);
    for (size_t i = 0; i < d.count; ++i) refresh(d.numbers[i]);

    g_open = &d;
    const bool cancelled = engine::run_dialog(d.objects.list());
    g_open = nullptr;
    if (!cancelled) {
        for (size_t i = 0; i < d.count; ++i) *values[i] = d.numbers[i].value;
    }
    engine::pop_engine_context();
}
}  // namespace

void run_range_dialog() {
    WorkingCopy& w = working_copy();
    run_number_dialog(range_dialog(), 80, {&w.scroll_range, &w.scroll_visible});
}

void run_rows_dialog() {
    run_number_dialog(rows_dialog(), 60, {&working_copy().list_rows, nullptr});
}

void run_length_dialog() {
    run_number_dialog(length_dialog(), 60, {&working_copy().edit_length, nullptr});
}

}  // namespace designer

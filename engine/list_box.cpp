// List box interaction: selecting a row with the mouse (also while the button is held and
// dragged over the rows) and with the Up and Down keys, keeping the selected row in view.
#include "engine/engine.h"
#include "engine/interaction.h"
#include "platform/mouse.h"

namespace engine {

namespace {

constexpr int kRowHeight = 8;
constexpr int kTextTop = 2;  // rows start two pixels inside the top edge

ActionResult changed(Record list_box) {
    draw_object(list_box);
    return call_action(list_box.proc(), list_box);
}

}  // namespace

ActionResult list_box_mouse(Record list_box) {
    // The focus mark is drawn when the list takes the focus, even if no row changes.
    if (focus_change(list_box.ref())) draw_object(list_box);
    const int y = platform::mouse().y;
    const int top = int(list_box.y1()) + kTextTop;
    if (y < top) return ActionResult::Continue;
    const int first = list_box.first_row();
    const int row = (y - top) / kRowHeight + first;
    if (row >= int(list_box.total_rows()) || row - first >= int(list_box.visible_rows()) ||
        row == int(list_box.current_row())) {
        return ActionResult::Continue;
    }
    list_box.set_current_row(uint16_t(row));
    return changed(list_box);
}

ActionResult list_box_row_up(Record list_box) {
    const uint16_t current = list_box.current_row();
    if (current == 0) return ActionResult::Continue;
    list_box.set_current_row(uint16_t(current - 1));
    if (list_box.current_row() < list_box.first_row()) {
        list_box.set_first_row(list_box.current_row());
    }
    return changed(list_box);
}

ActionResult list_box_row_down(Record list_box) {
    const int current = list_box.current_row();
    if (current >= int(list_box.total_rows()) - 1) return ActionResult::Continue;
    list_box.set_current_row(uint16_t(current + 1));
    if (current + 1 >= int(list_box.first_row()) + int(list_box.visible_rows())) {
        list_box.set_first_row(uint16_t(list_box.first_row() + 1));
    }
    return changed(list_box);
}

}  // namespace engine

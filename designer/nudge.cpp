// The nudge keys: the touched object's reference, the box arithmetic of the arrow keys (the
// drags' own limits) and the redraw, which is the drag's release: the old box filled, the list
// drawn again.
#include "designer/nudge.h"

#include "designer/drags.h"
#include "engine/engine.h"
#include "engine/record.h"
#include "lists/store.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"

namespace designer {

namespace {
constexpr int kShiftStep = 8;

engine::Ref& touched_ref() {
    static engine::Ref ref = 0;
    return ref;
}

bool listed(engine::Ref record) {
    for (int i = 0, n = lists::object_count(); i < n; ++i) {
        if (lists::object_at(i) == record) return true;
    }
    return false;
}

bool is_arrow(uint8_t code) {
    using namespace platform::key;
    return code == Left || code == Right || code == Up || code == Down;
}

// The far edge one pixel further out (not past the limit) or in (not below 0).
uint16_t grown(uint16_t edge, uint16_t limit) {
    return edge < limit ? uint16_t(edge + 1) : edge;
}
uint16_t shrunk(uint16_t edge) {
    return edge > 0 ? uint16_t(edge - 1) : edge;
}
}  // namespace

void touch(engine::Ref record) {
    touched_ref() = record;
}

void forget_touched() {
    touched_ref() = 0;
}

engine::Ref touched() {
    const engine::Ref ref = touched_ref();
    return ref != 0 && listed(ref) ? ref : 0;
}

bool is_nudge_key(uint16_t key) {
    return is_arrow(uint8_t(key & 0xFF)) && !(key & platform::kModAlt);
}

std::optional<engine::Box> nudged_box(const engine::Box& box, uint16_t key) {
    using namespace platform::key;
    const uint8_t code = uint8_t(key & 0xFF);
    if (!is_nudge_key(key)) return std::nullopt;
    if (key & platform::kModCtrl) {
        uint16_t x2 = box.x2, y2 = box.y2;
        if (code == Right) x2 = grown(x2, kRightLimit);
        if (code == Left) x2 = shrunk(x2);
        if (code == Down) y2 = grown(y2, kBottomLimit);
        if (code == Up) y2 = shrunk(y2);
        return resized_box(box, x2, y2);
    }
    const int step = (key & platform::kModShift) ? kShiftStep : 1;
    int dx = 0, dy = 0;
    if (code == Left) dx = -step;
    if (code == Right) dx = step;
    if (code == Up) dy = -step;
    if (code == Down) dy = step;
    // The move of a drag whose grab offset is the top-left corner itself.
    return moved_box(box, 0, 0, uint16_t(box.x1 + dx), uint16_t(box.y1 + dy));
}

bool nudge(uint16_t key, uint8_t work_area_colour) {
    if (!is_nudge_key(key)) return false;
    const engine::Record record(touched());
    if (!record.valid() || ((key & platform::kModCtrl) && record.type() == engine::BitmapButton)) {
        platform::error_sound();
        return true;
    }
    const engine::Box old{record.x1(), record.y1(), record.x2(), record.y2()};
    const engine::Box box = *nudged_box(old, key);
    if (box.x1 == old.x1 && box.y1 == old.y1 && box.x2 == old.x2 && box.y2 == old.y2) {
        return true;  // at a limit already
    }
    platform::hide_pointer();
    engine::fill_rectangle(old.x1, old.y1, uint16_t(old.x2 - old.x1), uint16_t(old.y2 - old.y1),
                           work_area_colour);
    record.set_box(box.x1, box.y1, box.x2, box.y2);
    engine::draw_list(lists::edited_list());
    platform::show_pointer();
    return true;
}

}  // namespace designer

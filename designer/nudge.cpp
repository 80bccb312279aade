// The nudge keys: the box arithmetic of the arrow keys (the drags' own limits) and the redraw,
// which is the drag's release: the old boxes filled, the list drawn again.
#include "designer/nudge.h"

#include <vector>

#include "designer/drags.h"
#include "designer/selection.h"
#include "engine/engine.h"
#include "engine/record.h"
#include "lists/store.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"

namespace designer {

namespace {
constexpr int kShiftStep = 8;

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

engine::Box box_of(const engine::Record& r) {
    return {r.x1(), r.y1(), r.x2(), r.y2()};
}

bool same(const engine::Box& a, const engine::Box& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
}  // namespace

void touch(engine::Ref record) {
    select_objects(std::span<const engine::Ref>(&record, 1));
}

void forget_touched() {
    clear_selection();
}

engine::Ref touched() {
    return key_object();
}

bool is_nudge_key(uint16_t key) {
    const uint16_t ctrl_alt = platform::kModCtrl | platform::kModAlt;
    return is_arrow(uint8_t(key & 0xFF)) && (key & ctrl_alt) != ctrl_alt;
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
    const std::vector<engine::Ref> selected = selected_objects();
    const bool corner = (key & platform::kModCtrl) != 0;
    std::vector<engine::Ref> moving;
    std::vector<engine::Box> boxes;
    if (corner) {
        for (engine::Ref ref : selected) {
            const engine::Record r(ref);
            if (r.type() == engine::BitmapButton) continue;
            moving.push_back(ref);
            boxes.push_back(*nudged_box(box_of(r), key));
        }
    } else {
        moving = moving_group(selected, (key & platform::kModAlt) == 0);
        // The box around them all moves as one box would; each object follows it.
        const engine::Box around = bounding_box(moving);
        const engine::Box to = *nudged_box(around, key);
        const int dx = int(to.x1) - int(around.x1), dy = int(to.y1) - int(around.y1);
        for (engine::Ref ref : moving) {
            const engine::Box b = box_of(engine::Record(ref));
            boxes.push_back({uint16_t(b.x1 + dx), uint16_t(b.y1 + dy), uint16_t(b.x2 + dx),
                             uint16_t(b.y2 + dy)});
        }
    }
    if (moving.empty()) {
        platform::error_sound();
        return true;
    }
    bool changed = false;
    platform::hide_pointer();
    for (size_t i = 0; i < moving.size(); ++i) {
        const engine::Box old = box_of(engine::Record(moving[i]));
        if (same(old, boxes[i])) continue;  // at a limit already
        engine::fill_rectangle(old.x1, old.y1, uint16_t(old.x2 - old.x1), uint16_t(old.y2 - old.y1),
                               work_area_colour);
        changed = true;
    }
    if (changed) {
        for (size_t i = 0; i < moving.size(); ++i) {
            engine::Record(moving[i]).set_box(boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2);
        }
        engine::draw_list(lists::edited_list());
    }
    platform::show_pointer();
    return true;
}

}  // namespace designer

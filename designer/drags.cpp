// The move and resize drags. While the left button is held only the outline of the candidate box
// is drawn (its pixels saved first and put back after the next mouse event); the release fills
// the old box in the work-area colour, writes the new box and redraws the edited list.
#include "designer/drags.h"

#include "designer/store.h"
#include "engine/engine.h"
#include "engine/record.h"
#include "platform/mouse.h"
#include "platform/rings.h"

namespace designer {

namespace {

// One edge pair along an axis: the near edge from the pointer, the far edge at the size, both
// kept inside 0..limit. Arithmetic is 16-bit and wraps, as the coordinates do.
void limit_axis(uint16_t near, uint16_t size, uint16_t limit, uint16_t& out_near,
                uint16_t& out_far) {
    if (near >= limit && near > kWrapLimit) {  // went past the left or top border
        out_near = 0;
        out_far = size;
    } else if (near >= limit || uint16_t(near + size) >= limit) {
        out_near = uint16_t(limit - size);
        out_far = limit;
    } else {
        out_near = near;
        out_far = uint16_t(near + size);
    }
}

void show_outline(const engine::Box& b) {
    platform::hide_pointer();
    platform::save_outline(b.x1, b.y1, b.x2, b.y2);
    platform::draw_outline(b.x1, b.y1, b.x2, b.y2);
    platform::show_pointer();
}

// Clear the event flag and block until the next movement or button change.
void wait_next_mouse_event() {
    platform::mouse().event_flag = 0;
    platform::wait_mouse_event();
}

// The single redraw at the release: the old box in the work-area colour, the new box written,
// the whole edited list drawn again (objects under the old box reappear).
void finish(const engine::Record& record, const engine::Box& old_box, const engine::Box& new_box,
            uint8_t work_area_colour) {
    platform::hide_pointer();
    engine::fill_rectangle(old_box.x1, old_box.y1, uint16_t(old_box.x2 - old_box.x1),
                           uint16_t(old_box.y2 - old_box.y1), work_area_colour);
    record.set_box(new_box.x1, new_box.y1, new_box.x2, new_box.y2);
    engine::draw_list(edited_list());
    platform::show_pointer();
    platform::set_pointer_shape(platform::kCharacterShape, 0, 0, platform::kArrowPointer);
}

engine::Box box_of(const engine::Record& r) {
    return {r.x1(), r.y1(), r.x2(), r.y2()};
}
}  // namespace

engine::Box moved_box(const engine::Box& start, uint16_t gx, uint16_t gy, uint16_t x, uint16_t y) {
    engine::Box b{};
    limit_axis(uint16_t(x - gx), uint16_t(start.x2 - start.x1), kRightLimit, b.x1, b.x2);
    limit_axis(uint16_t(y - gy), uint16_t(start.y2 - start.y1), kBottomLimit, b.y1, b.y2);
    return b;
}

namespace {
// The far edge a resize gives on one axis: the pointer, or near + kMinimumSize when that is
// further; the minimum gives way at the screen's edge, so that an object close to it keeps its
// far edge (and its grip) on the screen.
uint16_t resized_edge(uint16_t near, uint16_t pointer, uint16_t limit) {
    uint16_t minimum = uint16_t(near + kMinimumSize);
    if (near <= limit && minimum > limit) minimum = limit;
    return pointer < minimum ? minimum : pointer;
}
}  // namespace

engine::Box resized_box(const engine::Box& start, uint16_t x, uint16_t y) {
    return {start.x1, start.y1, resized_edge(start.x1, x, kRightLimit),
            resized_edge(start.y1, y, kBottomLimit)};
}

void move_drag(engine::Ref ref, uint8_t work_area_colour) {
    engine::Record record(ref);
    if (!record.valid()) return;
    platform::MouseState& m = platform::mouse();
    platform::set_pointer_shape(platform::kCharacterShape, 0, 0, platform::kMovePointer);
    const engine::Box start = box_of(record);
    const uint16_t gx = uint16_t(m.x - start.x1);
    const uint16_t gy = uint16_t(m.y - start.y1);
    engine::Box box{};
    do {
        box = moved_box(start, gx, gy, m.x, m.y);
        show_outline(box);
        wait_next_mouse_event();
        platform::hide_pointer();
        platform::restore_outline(box.x1, box.y1, box.x2, box.y2);
    } while (m.left);
    finish(record, start, box, work_area_colour);
}

void resize_drag(engine::Ref ref, uint8_t work_area_colour) {
    engine::Record record(ref);
    if (!record.valid()) return;
    platform::MouseState& m = platform::mouse();
    const engine::Box start = box_of(record);
    engine::Box box{};
    do {
        box = resized_box(start, m.x, m.y);
        show_outline(box);
        wait_next_mouse_event();
        platform::hide_pointer();
        platform::restore_outline(box.x1, box.y1, box.x2, box.y2);
        platform::show_pointer();
    } while (m.left);
    finish(record, start, box, work_area_colour);
}

}  // namespace designer

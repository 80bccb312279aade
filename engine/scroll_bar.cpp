// Scroll bar interaction: page clicks before and after the thumb, dragging the thumb, and the
// page keys. Clicks find the thumb where drawing shows it, and page or drag from the position it
// shows. A bar whose range is 0 has no thumb to divide by: every click pages forward to 0.
#include <algorithm>
#include <cstdint>

#include "engine/engine.h"
#include "engine/interaction.h"
#include "engine/scroll_geometry.h"
#include "platform/mouse.h"

namespace engine {

namespace {

// The bar's geometry along its axis.
struct Axis {
    bool vertical;
    int start;   // y1 or x1
    int length;  // L: y2 - y1 or x2 - x1
};

Axis axis_of(Record bar) {
    const bool vertical = bar.type() == VerticalScrollBar;
    const int start = vertical ? bar.y1() : bar.x1();
    const int end = vertical ? bar.y2() : bar.x2();
    return {vertical, start, end - start};
}

int along(const Axis& axis, const platform::MouseState& m) {
    return axis.vertical ? m.y : m.x;
}

// The last position that still shows a full page (0 when the page is larger than the range).
uint16_t last_position(Record bar) {
    return bar.visible() < bar.range() ? uint16_t(bar.range() - bar.visible()) : 0;
}

bool inside(Record bar, const platform::MouseState& m) {
    return m.x >= bar.x1() && m.x <= bar.x2() && m.y >= bar.y1() && m.y <= bar.y2();
}

// p0: the position the thumb showed at the press.
ActionResult thumb_drag(Record bar, const Axis& axis, uint16_t p0) {
    platform::MouseState& m = platform::mouse();
    bar.set_flag(Pritisnut, true);
    draw_object(bar);
    const int press = along(axis, m);
    uint16_t last_x = m.x, last_y = m.y;
    while (m.left) {
        m.event_flag = 0;
        platform::wait_mouse_event();
        if (!m.left) break;
        if (m.x == last_x && m.y == last_y) continue;
        last_x = m.x;
        last_y = m.y;
        if (!inside(bar, m)) continue;
        const int d = along(axis, m) - press;
        const int length = std::max(axis.length, 1);
        const int moved = int(int64_t(d < 0 ? -d : d) * bar.range() / length);
        Ref action;
        if (d < 0) {
            bar.set_position(uint16_t(std::max(p0 - moved, 0)));
            action = bar.proc();
        } else {
            bar.set_position(uint16_t(std::min(p0 + moved, int(last_position(bar)))));
            action = bar.repeat_proc();
        }
        draw_object(bar);
        ActionResult result = call_action(action, bar);
        if (ends_dialog(result)) return result;
    }
    ActionResult result = call_action(bar.proc(), bar);
    if (ends_dialog(result)) return result;
    bar.set_flag(Pritisnut, false);
    draw_object(bar);
    focus_change(bar.ref());
    draw_object(bar);
    return ActionResult::Continue;
}

ActionResult set_and_act(Record bar, uint16_t position) {
    bar.set_position(position);
    ActionResult result = call_action(bar.proc(), bar);
    if (ends_dialog(result)) return result;
    draw_object(bar);
    return ActionResult::Continue;
}

}  // namespace

ActionResult scroll_bar_mouse(Record bar) {
    const Axis axis = axis_of(bar);
    const platform::MouseState& m = platform::mouse();
    const int at = along(axis, m);
    // A position or page past the range is cut as drawing cuts it: the thumb is hit where it
    // is shown, and paging starts from there.
    const Thumb thumb = thumb_of(bar, axis.length);
    const int top = axis.start + thumb.offset;
    const int len = thumb.length;
    const uint16_t position = thumb.position;
    ActionResult result;
    if (at < top) {
        result =
            set_and_act(bar, position <= bar.visible() ? 0 : uint16_t(position - bar.visible()));
    } else if (at < top + len + 1) {
        return thumb_drag(bar, axis, position);
    } else {
        const int forward = std::min(int(position) + int(bar.visible()), int(last_position(bar)));
        result = set_and_act(bar, uint16_t(forward));
    }
    if (ends_dialog(result)) return result;
    // A page click acts once per press.
    platform::wait_left_release();
    focus_change(bar.ref());
    draw_object(bar);
    return ActionResult::Continue;
}

ActionResult scroll_bar_page_back(Record bar) {
    const uint16_t position = bar.position();
    const uint16_t visible = bar.visible();
    uint16_t target = position;
    if (position >= visible) {
        target = uint16_t(position - visible);
    } else if (position > 0) {
        target = 0;
    }
    if (target == position) return ActionResult::Continue;
    bar.set_position(target);
    draw_object(bar);
    return call_action(bar.proc(), bar);
}

ActionResult scroll_bar_page_forward(Record bar) {
    const uint16_t position = bar.position();
    const int page_end = int(position) + int(bar.visible());
    const uint16_t last = last_position(bar);
    const uint16_t target = page_end > int(last) ? last : uint16_t(page_end);
    if (target == position) return ActionResult::Continue;
    bar.set_position(target);
    draw_object(bar);
    return call_action(bar.proc(), bar);
}

}  // namespace engine

// The selection as the references picked, in the order they were picked (the last is the key
// object), and the handles drawn for them. Every query goes through the edited list, so a
// reference that left it is never handed out.
#include "designer/selection.h"

#include <algorithm>

#include "engine/record.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/rings.h"

namespace designer {

namespace {
constexpr int kHandleSize = 4;

struct Selection {
    std::vector<engine::Ref> picked;  // in the order picked; the last is the key object
    // Handles on the screen belong to objects no longer selected, or the key object changed.
    bool erase_pending = false;
    bool handles_shown = false;
    bool marked = false;  // made by a selection gesture: handles even for one object
};

Selection& selection() {
    static Selection s;
    return s;
}

bool listed(engine::Ref object) {
    if (object == 0) return false;
    for (int i = 0, n = lists::object_count(); i < n; ++i) {
        if (lists::object_at(i) == object) return true;
    }
    return false;
}

void changed_shown_handles() {
    Selection& s = selection();
    if (s.handles_shown) s.erase_pending = true;
}

engine::Box box_of(const engine::Record& r) {
    return {r.x1(), r.y1(), r.x2(), r.y2()};
}

bool wholly_inside(const engine::Box& inner, const engine::Box& outer) {
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 &&
           inner.y2 <= outer.y2;
}

// One handle inside the corner whose outermost pixel is (x, y); dx and dy point inwards. The
// square is cut to the box, so a narrow object's handles meet instead of crossing it.
void draw_handle(const engine::Box& b, int x, int y, int dx, int dy, bool filled) {
    platform::FrameStore& f = platform::frame();
    const int w = std::min(kHandleSize, int(b.x2) - int(b.x1) + 1);
    const int h = std::min(kHandleSize, int(b.y2) - int(b.y1) + 1);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const bool rim = i == 0 || j == 0 || i == w - 1 || j == h - 1;
            if (filled || rim) f.put(x + dx * i, y + dy * j, platform::kOutlineColour);
        }
    }
}
}  // namespace

std::vector<engine::Ref> selected_objects() {
    const Selection& s = selection();
    std::vector<engine::Ref> out;
    if (s.picked.empty()) return out;
    for (int i = 0, n = lists::object_count(); i < n; ++i) {
        const engine::Ref r = lists::object_at(i);
        if (std::find(s.picked.begin(), s.picked.end(), r) != s.picked.end()) out.push_back(r);
    }
    return out;
}

engine::Ref key_object() {
    const Selection& s = selection();
    for (auto it = s.picked.rbegin(); it != s.picked.rend(); ++it) {
        if (listed(*it)) return *it;
    }
    return 0;
}

void select_objects(std::span<const engine::Ref> objects) {
    changed_shown_handles();
    selection().picked.clear();
    selection().marked = false;
    add_to_selection(objects);
}

void clear_selection() {
    changed_shown_handles();
    selection().picked.clear();
    selection().marked = false;
}

void mark_selection() {
    selection().marked = true;
}

bool is_selected(engine::Ref object) {
    const std::vector<engine::Ref>& p = selection().picked;
    return std::find(p.begin(), p.end(), object) != p.end() && listed(object);
}

void toggle_selected(engine::Ref object) {
    if (!listed(object)) return;
    std::vector<engine::Ref>& p = selection().picked;
    const auto at = std::find(p.begin(), p.end(), object);
    if (at != p.end()) {
        changed_shown_handles();
        p.erase(at);
    } else {
        add_to_selection(std::span<const engine::Ref>(&object, 1));
    }
}

void add_to_selection(std::span<const engine::Ref> objects) {
    std::vector<engine::Ref>& p = selection().picked;
    for (engine::Ref r : objects) {
        if (!listed(r)) continue;
        const auto at = std::find(p.begin(), p.end(), r);
        if (at != p.end()) p.erase(at);
        // The key object so far keeps its handles' place but loses their fill.
        if (!p.empty()) changed_shown_handles();
        p.push_back(r);
    }
}

void prune_selection() {
    std::vector<engine::Ref>& p = selection().picked;
    const auto gone = std::remove_if(p.begin(), p.end(), [](engine::Ref r) { return !listed(r); });
    if (gone != p.end()) changed_shown_handles();
    p.erase(gone, p.end());
}

std::vector<engine::Ref> objects_inside(const engine::Box& box) {
    std::vector<engine::Ref> out;
    for (int i = 0, n = lists::object_count(); i < n; ++i) {
        const engine::Record r(lists::object_at(i));
        if (r.valid() && wholly_inside(box_of(r), box)) out.push_back(r.ref());
    }
    return out;
}

std::vector<engine::Ref> moving_group(std::span<const engine::Ref> objects, bool carry) {
    std::vector<engine::Box> frames;
    if (carry) {
        for (engine::Ref ref : objects) {
            const engine::Record r(ref);
            if (r.valid() && r.type() == engine::PanelBox) frames.push_back(box_of(r));
        }
    }
    std::vector<engine::Ref> out;
    for (int i = 0, n = lists::object_count(); i < n; ++i) {
        const engine::Record r(lists::object_at(i));
        if (!r.valid()) continue;
        bool moves = std::find(objects.begin(), objects.end(), r.ref()) != objects.end();
        const engine::Box b = box_of(r);
        for (size_t f = 0; !moves && f < frames.size(); ++f) moves = wholly_inside(b, frames[f]);
        if (moves) out.push_back(r.ref());
    }
    return out;
}

engine::Box bounding_box(std::span<const engine::Ref> objects) {
    bool any = false;
    engine::Box out{0, 0, 0, 0};
    for (engine::Ref ref : objects) {
        const engine::Record r(ref);
        if (!r.valid()) continue;
        const engine::Box b = box_of(r);
        if (!any) {
            out = b;
            any = true;
            continue;
        }
        out.x1 = std::min(out.x1, b.x1);
        out.y1 = std::min(out.y1, b.y1);
        out.x2 = std::max(out.x2, b.x2);
        out.y2 = std::max(out.y2, b.y2);
    }
    return out;
}

void show_selection_handles() {
    Selection& s = selection();
    prune_selection();
    if (s.erase_pending) {
        s.erase_pending = false;
        lists::redraw_work_area();
    }
    if (s.picked.empty() || (s.picked.size() == 1 && !s.marked)) {
        s.handles_shown = false;
        return;
    }
    s.handles_shown = true;
    const engine::Ref key = s.picked.back();
    platform::hide_pointer();
    for (engine::Ref ref : s.picked) {
        const engine::Record r(ref);
        if (!r.valid()) continue;
        const engine::Box b = box_of(r);
        const bool filled = ref == key;
        draw_handle(b, b.x1, b.y1, 1, 1, filled);
        draw_handle(b, b.x2, b.y1, -1, 1, filled);
        draw_handle(b, b.x1, b.y2, 1, -1, filled);
        draw_handle(b, b.x2, b.y2, -1, -1, filled);
    }
    platform::show_pointer();
}

void handles_hidden() {
    Selection& s = selection();
    s.erase_pending = false;
    s.handles_shown = false;
}

}  // namespace designer

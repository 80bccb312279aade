// The arrangements of the selection: box arithmetic on the axis each one acts on, and the redraw
// of a drag's release for all the boxes that changed.
#include "designer/arrange.h"

#include <algorithm>
#include <numeric>

#include "designer/drags.h"
#include "designer/selection.h"
#include "engine/engine.h"
#include "engine/record.h"
#include "lists/store.h"
#include "platform/mouse.h"
#include "platform/system.h"

namespace designer {

namespace {
// One axis of a box: its near and far edge.
struct Span {
    int near, far;
    int size() const { return far - near; }
};

Span across(const engine::Box& b) {
    return {b.x1, b.x2};
}
Span down(const engine::Box& b) {
    return {b.y1, b.y2};
}

// The span moved or sized to stay inside 0..limit: a span wider than the screen keeps its
// near edge at 0 and ends at the limit.
Span kept_on_screen(Span s, int limit) {
    if (s.size() > limit) return {0, limit};
    if (s.near < 0) return {0, s.size()};
    if (s.far > limit) return {limit - s.size(), limit};
    return s;
}

void put_across(engine::Box& b, Span s) {
    s = kept_on_screen(s, kRightLimit);
    b.x1 = uint16_t(s.near);
    b.x2 = uint16_t(s.far);
}
void put_down(engine::Box& b, Span s) {
    s = kept_on_screen(s, kBottomLimit);
    b.y1 = uint16_t(s.near);
    b.y2 = uint16_t(s.far);
}

bool is_across(Arrangement how) {
    return how == Arrangement::AlignLefts || how == Arrangement::AlignRights ||
           how == Arrangement::AlignCentresAcross || how == Arrangement::SpreadAcross ||
           how == Arrangement::SameWidth;
}

// The span an alignment or a size gives to s, after the key's span k.
Span aligned(Arrangement how, Span s, Span k) {
    switch (how) {
        case Arrangement::AlignLefts:
        case Arrangement::AlignTops:
            return {k.near, k.near + s.size()};
        case Arrangement::AlignRights:
        case Arrangement::AlignBottoms:
            return {k.far - s.size(), k.far};
        case Arrangement::AlignCentresAcross:
        case Arrangement::AlignCentresDown: {
            // Centres compared on doubled coordinates, so that odd and even sizes meet as near
            // as whole pixels allow.
            const int near = (k.near + k.far - s.size()) / 2;
            return {near, near + s.size()};
        }
        case Arrangement::SameWidth:
        case Arrangement::SameHeight:
        case Arrangement::SameSize:
            return {s.near, s.near + k.size()};
        default:
            return s;
    }
}

// Equal gaps along one axis: the boxes in order of their near edges (then of the list), the
// first and the last staying, the pixels between shared out so that no two gaps differ by more
// than one.
void spread(std::vector<engine::Box>& out, bool along_x) {
    const size_t n = out.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    const auto span_of = [&](size_t i) { return along_x ? across(out[i]) : down(out[i]); };
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return span_of(a).near < span_of(b).near; });
    const Span first = span_of(order.front()), last = span_of(order.back());
    int pixels = 0;
    for (size_t i : order) pixels += span_of(i).size() + 1;
    const int free_pixels = (last.far - first.near + 1) - pixels;
    const int gaps = int(n) - 1;
    // Floor division, also for overlapping boxes (a negative free space).
    const int base = free_pixels >= 0 ? free_pixels / gaps : -((-free_pixels + gaps - 1) / gaps);
    const int extra = free_pixels - base * gaps;
    int next = first.near;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = order[k];
        const Span s = span_of(i);
        const Span placed{next, next + s.size()};
        if (along_x) {
            put_across(out[i], placed);
        } else {
            put_down(out[i], placed);
        }
        next = placed.far + 1 + base + (int(k) < extra ? 1 : 0);
    }
}

bool same_box(const engine::Box& a, const engine::Box& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
}  // namespace

std::vector<engine::Box> arranged(Arrangement how, std::span<const ArrangedBox> boxes, size_t key) {
    std::vector<engine::Box> out;
    for (const ArrangedBox& b : boxes) out.push_back(b.box);
    const bool spreading = how == Arrangement::SpreadAcross || how == Arrangement::SpreadDown;
    if (out.size() < (spreading ? 3u : 2u) || key >= out.size()) return out;
    if (spreading) {
        spread(out, how == Arrangement::SpreadAcross);
        return out;
    }
    const bool sizing = how == Arrangement::SameWidth || how == Arrangement::SameHeight ||
                        how == Arrangement::SameSize;
    const engine::Box k = boxes[key].box;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i == key || (sizing && !boxes[i].sizable)) continue;
        if (how == Arrangement::SameSize) {
            put_across(out[i], aligned(how, across(out[i]), across(k)));
            put_down(out[i], aligned(how, down(out[i]), down(k)));
        } else if (is_across(how)) {
            put_across(out[i], aligned(how, across(out[i]), across(k)));
        } else {
            put_down(out[i], aligned(how, down(out[i]), down(k)));
        }
    }
    return out;
}

bool apply_arrangement(Arrangement how, uint8_t work_area_colour) {
    const std::vector<engine::Ref> objects = selected_objects();
    const engine::Ref key = key_object();
    const bool spreading = how == Arrangement::SpreadAcross || how == Arrangement::SpreadDown;
    if (objects.size() < (spreading ? 3u : 2u)) {
        platform::error_sound();
        return false;
    }
    std::vector<ArrangedBox> boxes;
    size_t key_index = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const engine::Record r(objects[i]);
        boxes.push_back({{r.x1(), r.y1(), r.x2(), r.y2()}, r.type() != engine::BitmapButton});
        if (objects[i] == key) key_index = i;
    }
    const std::vector<engine::Box> result = arranged(how, boxes, key_index);
    bool changed = false;
    platform::hide_pointer();
    for (size_t i = 0; i < objects.size(); ++i) {
        const engine::Box& old = boxes[i].box;
        if (same_box(old, result[i])) continue;
        engine::fill_rectangle(old.x1, old.y1, uint16_t(old.x2 - old.x1), uint16_t(old.y2 - old.y1),
                               work_area_colour);
        changed = true;
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        const engine::Box& b = result[i];
        engine::Record(objects[i]).set_box(b.x1, b.y1, b.x2, b.y2);
    }
    if (changed) engine::draw_list(lists::edited_list());
    platform::show_pointer();
    return changed;
}

}  // namespace designer

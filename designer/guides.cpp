// The guide targets of a drag, the snap of a candidate box to them, and the dotted line drawn
// over the frame store with the pixels under it saved (as the outline's are).
#include "designer/guides.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "designer/drags.h"
#include "engine/record.h"
#include "lists/store.h"
#include "platform/display.h"
#include "platform/rings.h"

namespace designer {

namespace {
// The work area as a target: its two edges, spanning the whole other axis. Its centre is none:
// a box placed by hand near the middle of the screen would be pulled off where it was put.
void add_screen(std::vector<GuideTarget>& out, int limit, int other_limit) {
    for (int at : {0, limit}) out.push_back({at, 0, other_limit});
}

// The shift on one axis that brings near, centre or far of the span onto a target, 0 with
// none in reach; sets which target it was.
int best_shift(int near, int far, int limit, const std::vector<GuideTarget>& targets,
               const GuideTarget*& hit) {
    const std::array<int, 3> features = {near, (near + far) / 2, far};
    int best = kGuideReach + 1, shift = 0;
    hit = nullptr;
    for (int f : features) {
        for (const GuideTarget& t : targets) {
            const int d = t.at - f;
            if (std::abs(d) >= best || near + d < 0 || far + d > limit) continue;
            best = std::abs(d);
            shift = d;
            hit = &t;
        }
    }
    return shift;
}

struct SavedLine {
    bool vertical = false;
    int at = -1, from = 0, to = 0;
    std::array<uint8_t, platform::kScreenWidth / 2 + 1> under{};
};
std::array<SavedLine, 2>& saved_lines() {
    static std::array<SavedLine, 2> lines;
    return lines;
}

// The dotted line: every second pixel from `from` to `to` at `at`, those under it kept.
void draw_line(SavedLine& s, bool vertical, const GuideLine& g) {
    s.vertical = vertical;
    s.at = g.at;
    s.from = g.from;
    s.to = g.to;
    if (g.at < 0) return;
    platform::FrameStore& f = platform::frame();
    size_t k = 0;
    for (int p = g.from; p <= g.to && k < s.under.size(); p += 2, ++k) {
        const int x = vertical ? g.at : p, y = vertical ? p : g.at;
        s.under[k] = f.get(x, y);
        f.put(x, y, platform::kOutlineColour);
    }
}

void restore_line(SavedLine& s) {
    if (s.at < 0) return;
    platform::FrameStore& f = platform::frame();
    size_t k = 0;
    for (int p = s.from; p <= s.to && k < s.under.size(); p += 2, ++k) {
        f.put(s.vertical ? s.at : p, s.vertical ? p : s.at, s.under[k]);
    }
    s.at = -1;
}
}  // namespace

GuideTargets guide_targets(std::span<const engine::Ref> moving) {
    GuideTargets t;
    add_screen(t.columns, kRightLimit, kBottomLimit);
    add_screen(t.rows, kBottomLimit, kRightLimit);
    for (int i = 0, n = lists::object_count(); i < n; ++i) {
        const engine::Record r(lists::object_at(i));
        if (!r.valid() || std::find(moving.begin(), moving.end(), r.ref()) != moving.end()) {
            continue;
        }
        for (int at : {int(r.x1()), (r.x1() + r.x2()) / 2, int(r.x2())}) {
            t.columns.push_back({at, r.y1(), r.y2()});
        }
        for (int at : {int(r.y1()), (r.y1() + r.y2()) / 2, int(r.y2())}) {
            t.rows.push_back({at, r.x1(), r.x2()});
        }
    }
    return t;
}

GuideSnap snap_to_guides(const engine::Box& box, const GuideTargets& targets) {
    GuideSnap s{box, {}, {}};
    const GuideTarget* column = nullptr;
    const GuideTarget* row = nullptr;
    const int dx = best_shift(box.x1, box.x2, kRightLimit, targets.columns, column);
    const int dy = best_shift(box.y1, box.y2, kBottomLimit, targets.rows, row);
    s.box = {uint16_t(box.x1 + dx), uint16_t(box.y1 + dy), uint16_t(box.x2 + dx),
             uint16_t(box.y2 + dy)};
    if (column) {
        s.column = {column->at, std::min<int>(column->from, s.box.y1),
                    std::max<int>(column->to, s.box.y2)};
    }
    if (row) {
        s.row = {row->at, std::min<int>(row->from, s.box.x1), std::max<int>(row->to, s.box.x2)};
    }
    return s;
}

void show_guides(const GuideSnap& snap) {
    std::array<SavedLine, 2>& lines = saved_lines();
    draw_line(lines[0], true, snap.column);
    draw_line(lines[1], false, snap.row);
}

void hide_guides() {
    std::array<SavedLine, 2>& lines = saved_lines();
    restore_line(lines[1]);
    restore_line(lines[0]);
}

}  // namespace designer

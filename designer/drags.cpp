// The move and resize drags. While the left button is held only the outline of the candidate box
// is drawn (its pixels saved first and put back after the next mouse event); the release fills
// the old box in the work-area colour, writes the new box and redraws the edited list. The
// grid's dots are drawn over the background for the length of a drag and taken away before it.
#include "designer/drags.h"

#include <algorithm>
#include <array>
#include <vector>

#include "designer/guides.h"
#include "designer/selection.h"
#include "engine/engine.h"
#include "engine/record.h"
#include "lists/store.h"
#include "platform/colours.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/rings.h"

namespace designer {

namespace {

// The key-down table's indices of the modifiers (set-1 scan codes; the right Alt's extended code
// is kept at 0x55 there).
constexpr uint8_t kLeftShift = 0x2A, kRightShift = 0x36, kLeftAlt = 0x38, kRightAlt = 0x55;
constexpr int kGridColumns = platform::kScreenWidth / kGridStep;
constexpr int kGridRows = platform::kScreenHeight / kGridStep;

// The grid's dots while a drag runs: which points carry one and the pixels they cover.
struct GridDots {
    std::array<bool, kGridColumns * kGridRows> shown{};
    std::array<uint8_t, kGridColumns * kGridRows> under{};
};
GridDots& grid_dots() {
    static GridDots dots;
    return dots;
}

// With the grid on: a dot in the shadow colour on every grid point that no object's box
// (edges included) covers, the pixels under them kept. Called with the pointer hidden.
void show_grid_dots() {
    GridDots& d = grid_dots();
    d.shown.fill(false);
    if (!grid_on()) return;
    std::array<bool, kGridColumns * kGridRows> covered{};
    for (int i = 0, n = lists::object_count(); i < n; ++i) {
        const engine::Record r(lists::object_at(i));
        if (!r.valid()) continue;
        const int c1 = (r.x1() + kGridStep - 1) / kGridStep, c2 = r.x2() / kGridStep;
        const int r1 = (r.y1() + kGridStep - 1) / kGridStep, r2 = r.y2() / kGridStep;
        for (int row = r1; row <= r2 && row < kGridRows; ++row) {
            for (int column = c1; column <= c2 && column < kGridColumns; ++column) {
                covered[size_t(row * kGridColumns + column)] = true;
            }
        }
    }
    platform::FrameStore& f = platform::frame();
    const uint8_t shadow = platform::colour_scheme().shadow;
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const size_t at = size_t(row * kGridColumns + column);
            if (covered[at]) continue;
            d.shown[at] = true;
            d.under[at] = f.get(column * kGridStep, row * kGridStep);
            f.put(column * kGridStep, row * kGridStep, shadow);
        }
    }
}

// The pixels under the dots put back. Called with the pointer hidden.
void hide_grid_dots() {
    GridDots& d = grid_dots();
    platform::FrameStore& f = platform::frame();
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const size_t at = size_t(row * kGridColumns + column);
            if (d.shown[at]) f.put(column * kGridStep, row * kGridStep, d.under[at]);
        }
    }
    d.shown.fill(false);
}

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
    engine::draw_list(lists::edited_list());
    platform::show_pointer();
    platform::set_pointer_shape(platform::kCharacterShape, 0, 0, platform::kArrowPointer);
}

engine::Box box_of(const engine::Record& r) {
    return {r.x1(), r.y1(), r.x2(), r.y2()};
}

void begin_grid() {
    platform::hide_pointer();
    show_grid_dots();
    platform::show_pointer();
}

// Whether the candidate box snaps now: the grid on and Shift not held.
bool snapping() {
    return grid_on() && !shift_held();
}

// While the pointer is back on the point where the button went down, a snapping drag keeps the
// object's own box, so that a click (which touches the object for the arrow keys) or a drag
// that comes back to its start moves nothing.
bool at_press_point(const platform::MouseState& m, uint16_t x, uint16_t y) {
    return m.x == x && m.y == y;
}
}  // namespace

bool shift_held() {
    const platform::KeyboardState& k = platform::keyboard();
    return k.key_down[kLeftShift] || k.key_down[kRightShift];
}

bool alt_held() {
    const platform::KeyboardState& k = platform::keyboard();
    return k.key_down[kLeftAlt] || k.key_down[kRightAlt];
}

bool& grid_on() {
    static bool on = false;
    return on;
}

int snapped(int v) {
    const int shifted = v + kGridStep / 2;
    // Rounds towards minus infinity, also below zero.
    const int steps =
        shifted >= 0 ? shifted / kGridStep : -((-shifted + kGridStep - 1) / kGridStep);
    return steps * kGridStep;
}

namespace {
// A near edge snapped to the grid; a value that wrapped below zero is read as negative.
uint16_t snapped_near(uint16_t near) {
    return uint16_t(snapped(int16_t(near)));
}
}  // namespace

engine::Box moved_box(const engine::Box& start, uint16_t gx, uint16_t gy, uint16_t x, uint16_t y,
                      bool snap) {
    uint16_t nx = uint16_t(x - gx), ny = uint16_t(y - gy);
    if (snap) {
        nx = snapped_near(nx);
        ny = snapped_near(ny);
    }
    engine::Box b{};
    limit_axis(nx, uint16_t(start.x2 - start.x1), kRightLimit, b.x1, b.x2);
    limit_axis(ny, uint16_t(start.y2 - start.y1), kBottomLimit, b.y1, b.y2);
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

engine::Box resized_box(const engine::Box& start, uint16_t x, uint16_t y, bool snap) {
    if (snap) {
        x = uint16_t(std::min(snapped(x), int(kRightLimit)));
        y = uint16_t(std::min(snapped(y), int(kBottomLimit)));
    }
    return {start.x1, start.y1, resized_edge(start.x1, x, kRightLimit),
            resized_edge(start.y1, y, kBottomLimit)};
}

void move_drag(engine::Ref ref, uint8_t work_area_colour) {
    move_group_drag(std::span<const engine::Ref>(&ref, 1), work_area_colour);
}

bool move_group_drag(std::span<const engine::Ref> group, uint8_t work_area_colour) {
    std::vector<engine::Record> records;
    for (engine::Ref ref : group) {
        const engine::Record r(ref);
        if (r.valid()) records.push_back(r);
    }
    if (records.empty()) return false;
    platform::MouseState& m = platform::mouse();
    platform::set_pointer_shape(platform::kCharacterShape, 0, 0, platform::kMovePointer);
    const engine::Box start = bounding_box(group);
    const uint16_t gx = uint16_t(m.x - start.x1);
    const uint16_t gy = uint16_t(m.y - start.y1);
    const uint16_t press_x = m.x, press_y = m.y;
    const GuideTargets targets = guide_targets(group);
    bool moved = false;
    engine::Box box{};
    begin_grid();
    do {
        const bool at_start = at_press_point(m, press_x, press_y);
        moved = moved || !at_start;
        const bool snap = snapping() && !at_start;
        box = moved_box(start, gx, gy, m.x, m.y, snap);
        // The guides snap when the grid does not and Shift is up; never at the press point, so
        // a click moves nothing.
        GuideSnap guides{box, {}, {}};
        if (!grid_on() && !shift_held() && !at_start) guides = snap_to_guides(box, targets);
        box = guides.box;
        platform::hide_pointer();
        platform::save_outline(box.x1, box.y1, box.x2, box.y2);
        platform::draw_outline(box.x1, box.y1, box.x2, box.y2);
        show_guides(guides);
        platform::show_pointer();
        wait_next_mouse_event();
        platform::hide_pointer();
        hide_guides();
        platform::restore_outline(box.x1, box.y1, box.x2, box.y2);
    } while (m.left);
    hide_grid_dots();
    if (records.size() == 1) {
        finish(records[0], start, box, work_area_colour);
        return moved;
    }
    // Every old box filled before any is written, so that no object's new place is painted over.
    const int dx = int(box.x1) - int(start.x1), dy = int(box.y1) - int(start.y1);
    platform::hide_pointer();
    for (const engine::Record& r : records) {
        engine::fill_rectangle(r.x1(), r.y1(), uint16_t(r.x2() - r.x1()), uint16_t(r.y2() - r.y1()),
                               work_area_colour);
    }
    for (const engine::Record& r : records) {
        r.set_box(uint16_t(r.x1() + dx), uint16_t(r.y1() + dy), uint16_t(r.x2() + dx),
                  uint16_t(r.y2() + dy));
    }
    engine::draw_list(lists::edited_list());
    platform::show_pointer();
    platform::set_pointer_shape(platform::kCharacterShape, 0, 0, platform::kArrowPointer);
    return moved;
}

Band band_drag() {
    platform::MouseState& m = platform::mouse();
    const uint16_t press_x = m.x, press_y = m.y;
    Band band{{press_x, press_y, press_x, press_y}, false};
    do {
        band.moved = band.moved || !at_press_point(m, press_x, press_y);
        band.box = {std::min(press_x, m.x), std::min(press_y, m.y), std::max(press_x, m.x),
                    std::max(press_y, m.y)};
        show_outline(band.box);
        wait_next_mouse_event();
        platform::hide_pointer();
        platform::restore_outline(band.box.x1, band.box.y1, band.box.x2, band.box.y2);
        platform::show_pointer();
    } while (m.left);
    return band;
}

void resize_drag(engine::Ref ref, uint8_t work_area_colour) {
    engine::Record record(ref);
    if (!record.valid()) return;
    platform::MouseState& m = platform::mouse();
    const engine::Box start = box_of(record);
    const uint16_t press_x = m.x, press_y = m.y;
    engine::Box box{};
    begin_grid();
    do {
        const bool snap = snapping();
        box = snap && at_press_point(m, press_x, press_y) ? start
                                                          : resized_box(start, m.x, m.y, snap);
        show_outline(box);
        wait_next_mouse_event();
        platform::hide_pointer();
        platform::restore_outline(box.x1, box.y1, box.x2, box.y2);
        platform::show_pointer();
    } while (m.left);
    platform::hide_pointer();
    hide_grid_dots();
    platform::show_pointer();
    finish(record, start, box, work_area_colour);
}

}  // namespace designer

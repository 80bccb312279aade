// Order mode. The numbers are PanelBox records outside any list, drawn by the engine in the
// designer's scheme and font over the freshly drawn list; a click moves one entry of the list
// block and the whole work area is drawn again, since the order is also the drawing order.
#include "designer/order_mode.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "designer/undo.h"
#include "designer/working_copy.h"
#include "engine/colour_schemes.h"
#include "engine/engine.h"
#include "engine/record.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "platform/text.h"

namespace designer {

namespace {

constexpr size_t kEntryBytes = 4;
constexpr uint16_t kNumberFrame = 2;     // one dark ring
constexpr uint8_t kNumberAlignment = 5;  // centred both ways
constexpr uint16_t kNumberHeight = 11;   // y2 - y1: two rings and the eight rows of a glyph
constexpr uint16_t kNumberMargin = 5;    // two rings on each side and one blank column
constexpr size_t kNumberTextBytes = 4;   // up to 117 objects

std::string place_text(int place) {
    return std::to_string(place);
}

engine::Box box_of(engine::Ref ref) {
    const engine::Record r(ref);
    return {r.x1(), r.y1(), r.x2(), r.y2()};
}

bool contains(const engine::Box& b, uint16_t x, uint16_t y) {
    return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2;
}

void draw_number(const engine::Box& object, int place) {
    static std::vector<uint8_t> image =
        engine::make_panel_box({{0, 0, 0, 0}, engine::Aktivan | engine::Postoji}, kNumberFrame,
                               kNumberAlignment, std::string(kNumberTextBytes, ' '));
    const engine::Box b = order_number_box(object, place);
    engine::Record label = engine::Record::over(image);
    label.set_box(b.x1, b.y1, b.x2, b.y2);
    const std::string text = place_text(place).substr(0, kNumberTextBytes);
    std::fill(image.begin() + engine::field::panel_text, image.end(), 0);
    std::copy(text.begin(), text.end(), image.begin() + engine::field::panel_text);
    engine::draw_object(label);
}

// The work area with the list as it now stands and every object's number on top, in list
// order (a later number over an earlier one).
void draw_order() {
    platform::hide_pointer();
    platform::clear_screen(engine::work_area_colour());
    engine::draw_list(lists::edited_list());
    for (int i = 0, n = lists::object_count(); i < n; ++i)
        draw_number(box_of(lists::object_at(i)), i + 1);
    platform::show_pointer();
}

// The index of the object a click at (x, y) picks: the topmost number under the point, else
// the first object in list order whose box holds the point strictly inside; -1 for none.
// Inactive and hidden objects have their place in the list too, so they can be picked here.
int picked(uint16_t x, uint16_t y) {
    const int n = lists::object_count();
    for (int i = n - 1; i >= 0; --i) {
        if (contains(order_number_box(box_of(lists::object_at(i)), i + 1), x, y)) return i;
    }
    for (int i = 0; i < n; ++i) {
        const engine::Box b = box_of(lists::object_at(i));
        if (b.x1 < x && x < b.x2 && b.y1 < y && y < b.y2) return i;
    }
    return -1;
}

bool leaves(uint16_t key) {
    const uint8_t code = uint8_t(key & 0xFF);
    return code == platform::key::Esc || code == kOrderModeKey;
}

}  // namespace

engine::Box order_number_box(const engine::Box& object, int place) {
    const std::string text = place_text(place);
    const uint16_t width =
        uint16_t(platform::measure_text(reinterpret_cast<const uint8_t*>(text.data()),
                                        uint16_t(text.size())) +
                 kNumberMargin);
    return box_on_screen(object.x1, object.y1, width, kNumberHeight);
}

void move_list_entry(int from, int to) {
    const int n = lists::object_count();
    if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
    uint8_t* entries = list_block_bytes().data();
    std::array<uint8_t, kEntryBytes> moving;
    std::copy_n(entries + size_t(from) * kEntryBytes, kEntryBytes, moving.begin());
    if (from > to) {
        std::copy_backward(entries + size_t(to) * kEntryBytes, entries + size_t(from) * kEntryBytes,
                           entries + size_t(from + 1) * kEntryBytes);
    } else {
        std::copy(entries + size_t(from + 1) * kEntryBytes, entries + size_t(to + 1) * kEntryBytes,
                  entries + size_t(from) * kEntryBytes);
    }
    std::copy(moving.begin(), moving.end(), entries + size_t(to) * kEntryBytes);
}

void run_order_mode() {
    platform::MouseState& m = platform::mouse();
    platform::set_pointer_shape(platform::kCharacterShape, 0, 0, platform::kArrowPointer);
    draw_order();
    // A button held when the mode starts is no click.
    if (m.left) platform::wait_left_release();
    int placed = 0;  // the places given in this run: 0 .. placed - 1
    for (;;) {
        const uint16_t key = platform::get_key();
        if (leaves(key)) break;
        // Other keys are dropped; so is the right button.
        bool acted = key != 0;
        if (m.left) {
            const int index = picked(m.x, m.y);
            if (index >= placed) {
                move_list_entry(index, placed);
                ++placed;
                draw_order();
            } else if (index >= 0) {
                placed = index + 1;  // the count goes on after an object placed already
            }
            platform::wait_left_release();
            acted = true;
        }
        if (acted) {
            platform::poll_input();
        } else {
            platform::wait_for_input(platform::kWaitForever);
        }
    }
    lists::redraw_work_area();
}

}  // namespace designer

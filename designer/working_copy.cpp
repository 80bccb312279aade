// The working copy and its start-up values.
#include "designer/working_copy.h"

#include <algorithm>

#include "lists/builtin_lists.h"

namespace designer {

namespace {
WorkingCopy start_values() {
    WorkingCopy w;
    w.picture = lists::bitmap_table_entry(4);  // ArrowPlus_data
    return w;
}
}  // namespace

engine::Box box_on_screen(uint16_t x1, uint16_t y1, uint16_t w, uint16_t h) {
    // The inner min stops a width of 700 from wrapping 639 - 700 to 65475, which would leave x1
    // unmoved. At x1 600, width 100 gives left 539 and right 639.
    const uint16_t left = std::min(x1, uint16_t(kLastColumn - std::min(w, kLastColumn)));
    const uint16_t top = std::min(y1, uint16_t(kLastRow - std::min(h, kLastRow)));
    return {left, top, uint16_t(left + w), uint16_t(top + h)};
}

void set_box(WorkingCopy& w, const engine::Box& box) {
    w.x1 = box.x1;
    w.y1 = box.y1;
    w.x2 = box.x2;
    w.y2 = box.y2;
}

WorkingCopy& working_copy() {
    static WorkingCopy copy = start_values();
    return copy;
}

void reset_working_copy() {
    // Overwrites the one static object in place, so references already held stay valid and see the
    // start values.
    working_copy() = start_values();
}

}  // namespace designer

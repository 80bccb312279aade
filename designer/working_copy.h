// The working copy: the one set of values through which the properties dialog and its
// sub-dialogs create and edit an object. It lives for the whole run; its values stay from one
// use to the next unless Create or opening an object resets them.
#pragma once

#include <cstdint>

#include "engine/builders.h"
#include "engine/refs.h"

namespace designer {

struct WorkingCopy {
    uint16_t origin_x = 0, origin_y = 0;  // where the properties dialog is placed
    uint16_t type = 0;
    uint16_t status = 0;
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    engine::Ref picture = 0;  // a BitmapButton's picture; ArrowPlus_data at start
    uint16_t picture_index = 0;
    uint16_t edit_length = 50;
    uint16_t scroll_range = 100;
    uint16_t scroll_visible = 10;
    uint16_t list_rows = 10;
    uint16_t frame_type = 0;
    uint8_t alignment = 5;
    // The object's box as it was when its properties were opened.
    uint16_t erase_x = 0, erase_y = 0, erase_w = 0, erase_h = 0;
};

// The last column and row of the screen: every box the designer gives an object ends there at
// the latest.
constexpr uint16_t kLastColumn = 639, kLastRow = 479;

// A BitmapButton's picture w x h wide and high takes a box of inner size w + 3 by h + 3 (frame
// and margin).
constexpr uint16_t kPictureMargin = 3;

// A box of inner size w by h (x2 - x1, y2 - y1) at (x1, y1), moved left and up just as far as it
// must go to end on the screen. A size that comes with a type or a picture is kept whole, as the
// properties dialog keeps the size and refuses a typed position that would not fit; a size wider
// or higher than the screen starts at 0 and still reaches past the edge. Constant time.
engine::Box box_on_screen(uint16_t x1, uint16_t y1, uint16_t w, uint16_t h);

// The working copy's x1, y1, x2 and y2 from the box.
void set_box(WorkingCopy& w, const engine::Box& box);

WorkingCopy& working_copy();
// Back to the start-up values (the program starts with them; tests).
void reset_working_copy();

}  // namespace designer

// Arranging the selection: aligning edges and centres to the key object, spreading objects with
// equal gaps, and giving them the key object's width or height. The box arithmetic works on plain
// boxes so that it can be checked case by case; apply_arrangement does it to the selection as the
// main loop and the arrange dialog call it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/builders.h"

namespace designer {

enum class Arrangement : uint8_t {
    AlignLefts,
    AlignRights,
    AlignTops,
    AlignBottoms,
    AlignCentresAcross,  // the centres on one column: horizontal centres level with the key's
    AlignCentresDown,    // the centres on one row
    SpreadAcross,        // equal gaps from left to right, the outermost objects staying
    SpreadDown,          // equal gaps from top to bottom
    SameWidth,
    SameHeight,
    SameSize,
};

// What one object may undergo: a BitmapButton's box follows its picture, so it is moved but never
// sized.
struct ArrangedBox {
    engine::Box box;
    bool sizable = true;
};

// The boxes the arrangement gives, in the order given; key is the index of the key object, whose
// box the alignments and sizes copy and which they never change (a spread keeps its outermost
// boxes and may move the key's). Every box stays whole on the screen
// (0 to 639, 0 to 479) at its size: an aligned or resized box that would leave it is pushed back
// in. An alignment or a size needs two boxes, a spread three; with fewer the boxes come back as
// they were. Costs O(n log n) for a spread, O(n) otherwise.
std::vector<engine::Box> arranged(Arrangement how, std::span<const ArrangedBox> boxes, size_t key);

// Arranges the selected objects: their old boxes are filled in the work-area colour, the new
// boxes written and the edited list drawn again. With too few objects selected for the
// arrangement, or none that it changes, nothing changes. Returns true when a box changed; false
// after the error sound when too few objects were selected.
bool apply_arrangement(Arrangement how, uint8_t work_area_colour);

}  // namespace designer

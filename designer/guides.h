// Guides while objects are dragged: the moving box's edges and centre snap to the edges and
// centres of the other objects and to the edges of the work area within kGuideReach pixels,
// and a dotted line shows the edge snapped to. The targets are gathered once when the drag
// starts, so a pass costs a scan of them and a line of at most one screen side.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/builders.h"
#include "engine/refs.h"

namespace designer {

constexpr int kGuideReach = 4;

// One place a moving edge or centre may snap to on one axis: the column (or row) and the extent
// of the thing it belongs to on the other axis, which the dotted line spans together with the
// moving box.
struct GuideTarget {
    int at;
    int from, to;
};
struct GuideTargets {
    std::vector<GuideTarget> columns, rows;
};

// The edges and centres of every object of the edited list that is not among the moving ones,
// and the work area's edges. Costs one pass over the list.
GuideTargets guide_targets(std::span<const engine::Ref> moving);

// Where a snap put the box, and the lines that show it: a column x (spanning rows from..to) and
// a row y (spanning columns from..to); at is -1 for an axis that did not snap.
struct GuideLine {
    int at = -1;
    int from = 0, to = 0;
};
struct GuideSnap {
    engine::Box box;
    GuideLine column, row;
};
// The box moved on each axis by the smallest distance (at most kGuideReach) that brings its near
// edge, centre or far edge onto a target; a move that would take it off the screen is not made.
// Ties go to the near edge, then the centre, then the target found first.
GuideSnap snap_to_guides(const engine::Box& box, const GuideTargets& targets);

// The dotted lines of a snap drawn in the outline's colour (every second pixel), the pixels
// under them kept; hide_guides puts them back. Called with the pointer hidden, in pairs.
void show_guides(const GuideSnap& snap);
void hide_guides();

}  // namespace designer

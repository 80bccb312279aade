// Moving and resizing an object of the edited list with the left mouse button: a one-pixel
// outline follows the pointer while the button is held; the object is redrawn once, on release.
// With the grid on, the candidate box snaps to it unless Shift is held.
#pragma once

#include <cstdint>
#include <span>

#include "engine/builders.h"
#include "engine/refs.h"

namespace designer {

constexpr uint16_t kRightLimit = 639;
constexpr uint16_t kBottomLimit = 479;
// A computed left or top edge above this has wrapped below zero.
constexpr uint16_t kWrapLimit = 800;
// A resized object spans at least this much from its top-left corner.
constexpr uint16_t kMinimumSize = 7;

// Whether a Shift key or an Alt key is held down now (the drags read them while the button is
// held, when no key event tells).
bool shift_held();
bool alt_held();

// The grid's step in pixels; its points are the multiples of it on both axes.
constexpr uint16_t kGridStep = 8;
// Whether the drags snap to the grid (G in the main loop toggles it); off at start.
bool& grid_on();
// The nearest multiple of kGridStep to v (a half step goes up; v may be below zero).
int snapped(int v);

// The box a move gives: start moved so that the grab offset (gx, gy) stays under the pointer at
// (x, y), kept whole on the screen and at its size. With snap the top-left corner first goes to
// the nearest grid point; the screen's borders then still win.
engine::Box moved_box(const engine::Box& start, uint16_t gx, uint16_t gy, uint16_t x, uint16_t y,
                      bool snap = false);
// The box a resize gives: the bottom-right corner at the pointer, at least kMinimumSize from the
// top-left corner, which stays; within kMinimumSize of the screen's right or bottom edge the
// minimum ends at that edge. With snap the corner first goes to the nearest grid point, kept
// within 639 x 479; the minimum size then still wins.
engine::Box resized_box(const engine::Box& start, uint16_t x, uint16_t y, bool snap = false);

// The drags, started with the left button down on the record's body or grip; they return after
// the release. The old box is filled in the work-area colour before the list is redrawn. With
// the grid on, its points show as dots in the shadow colour on the background (outside every
// object's box) while the button is held, and the pixels under them are put back before the
// release's redraw; holding Shift snaps nothing for as long as it is held. While the pointer is
// on the point where the button went down, a snapping drag keeps the object's own box: a click
// with the grid on moves and resizes nothing.
void move_drag(engine::Ref record, uint8_t work_area_colour);
void resize_drag(engine::Ref record, uint8_t work_area_colour);

// The move drag of several objects at once (a selection, a PanelBox with what it carries): one
// outline, of the box around them all, follows the pointer, kept whole on the screen, so a pass
// costs what a one-object drag's does; on release every object moves by the same offset. With
// the grid off the outline snaps to the guides (Shift places freely); with it on, to the grid as
// move_drag does. A group of one is move_drag itself. Returns true when the pointer left the
// point where the button went down (a drag, not a click).
bool move_group_drag(std::span<const engine::Ref> group, uint8_t work_area_colour);

// The rubber band, started with the left button down on the empty work area: an outline from
// the press point to the pointer until the release. Returns the band's box, its corners in
// order; moved tells whether the pointer ever left the press point.
struct Band {
    engine::Box box;
    bool moved;
};
Band band_drag();

}  // namespace designer

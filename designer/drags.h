// Moving and resizing an object of the edited list with the left mouse button: a one-pixel
// outline follows the pointer while the button is held; the object is redrawn once, on release.
#pragma once

#include <cstdint>

#include "engine/builders.h"
#include "engine/refs.h"

namespace designer {

constexpr uint16_t kRightLimit = 639;
constexpr uint16_t kBottomLimit = 479;
// A computed left or top edge above this has wrapped below zero.
constexpr uint16_t kWrapLimit = 800;
// A resized object spans at least this much from its top-left corner.
constexpr uint16_t kMinimumSize = 7;

// The box a move gives: start moved so that the grab offset (gx, gy) stays under the pointer at
// (x, y), kept whole on the screen and at its size.
engine::Box moved_box(const engine::Box& start, uint16_t gx, uint16_t gy, uint16_t x, uint16_t y);
// The box a resize gives: the bottom-right corner at the pointer, at least kMinimumSize from the
// top-left corner, which stays; within kMinimumSize of the screen's right or bottom edge the
// minimum ends at that edge.
engine::Box resized_box(const engine::Box& start, uint16_t x, uint16_t y);

// The drags, started with the left button down on the record's body or grip; they return after
// the release. The old box is filled in the work-area colour before the list is redrawn.
void move_drag(engine::Ref record, uint8_t work_area_colour);
void resize_drag(engine::Ref record, uint8_t work_area_colour);

}  // namespace designer

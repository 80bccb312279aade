// Where a scroll bar's thumb lies along the bar: drawing places it and presses on the bar find it
// with this one computation, so a record whose page or position runs past its range is shown and
// hit in the same place.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/record.h"

namespace engine {

struct Thumb {
    uint16_t visible;   // the page, at most `range`
    uint16_t position;  // the position, at most `range` - page
    int offset;         // from the bar's start: position * length / range, truncating
    int length;         // page * length / range, truncating
};

// length: the bar's extent along its axis (y2 - y1 for a vertical bar, x2 - x1 across). A range
// of 0, or no length, gives an empty thumb at the start.
inline Thumb thumb_of(Record bar, int length) {
    const uint32_t range = bar.range();
    const uint32_t visible = std::min<uint32_t>(bar.visible(), range);
    const uint32_t position = std::min<uint32_t>(bar.position(), range - visible);
    Thumb thumb{uint16_t(visible), uint16_t(position), 0, 0};
    if (range == 0 || length <= 0) return thumb;
    thumb.offset = int(position * uint32_t(length) / range);
    thumb.length = int(visible * uint32_t(length) / range);
    return thumb;
}

}  // namespace engine

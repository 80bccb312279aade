// Where drawing a record may change pixels, whatever the record holds: its box, the eight text
// rows of an edit box, the rows of a list box down to the screen's end, a check box's picture and
// text area, and a button's picture. Shared by the hostile-record test and the draw fuzz target.
#pragma once

#include <span>
#include <vector>

#include "engine/record.h"
#include "engine/refs.h"
#include "platform/display.h"

namespace testing_support {

struct Rect {
    int x1, y1, x2, y2;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

inline std::vector<Rect> reach(engine::Record r) {
    using namespace engine;
    const int x1 = r.x1(), y1 = r.y1(), x2 = r.x2(), y2 = r.y2();
    if (!r.has(Postoji) || x2 < x1 || y2 < y1) return {};
    std::vector<Rect> out = {{x1, y1, x2, y2}};
    switch (r.type()) {
        case EditBox:
            out.push_back({x1, y1, x2, y2 + 8});  // the text's eight rows
            break;
        case ListBox:
            out.push_back({x1, y1, x2, platform::kScreenHeight});  // rows run on downwards
            break;
        case CheckBoxKruzic:
        case CheckBoxKvadratic:
            out.push_back({x1, y1, x1 + 11, y1 + 11});
            out.push_back({x1 + 13, y1 + 1, x2, y1 + 10});
            break;
        case SpriteButton:
        case BitmapButton: {
            const std::span<const uint8_t> p = resolve(r.picture());
            if (p.size() >= 4) {
                const int w = p[0] | (p[1] << 8), h = p[2] | (p[3] << 8);
                out.push_back({x1, y1, x1 + 3 + w, y1 + 3 + h});  // at most three rings in
            }
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace testing_support

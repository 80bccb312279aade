// Reference frames of the designer's start for the real-window test: runs the program on the
// headless host (splash passed with a key, optionally the main menu opened with Esc), then
// writes the frame as PNG or compares it with a screenshot of the real window.
//
//   menu_frame <work-area|menu> png <out.png>
//   menu_frame <work-area|menu> compare <screenshot.ppm> <win_x> <win_y> <win_w> <win_h>
//
// The comparison maps every frame pixel through the window's integer scaling (centred, black
// bars) and asks for the exact colour (the host and the PNG writer widen 6-bit components the
// same way); the pointer's possible places are skipped. Exit status 0 when the frames agree.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/headless/headless_host.h"
#include "tests/tools/frame_compare.h"

namespace {

using frame_compare::Frame;

constexpr uint8_t kSplashKey = 0x39;  // Space
constexpr uint8_t kEscKey = 0x01;

struct Area {
    int x1, y1, x2, y2;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
// Around the pointer's start position and the screen centre where the menu puts it (the
// pointer pictures are at most 20 x 23, with a margin for the scaling's rounding).
constexpr Area kStartPointer = {46, 71, 75, 101};
constexpr Area kCentrePointer = {315, 235, 344, 266};

bool run_headless(bool open_menu, Frame& frame) {
    platform::headless::HeadlessHost host;
    host.wait(100).tap(kSplashKey).wait(100);
    if (open_menu) host.tap(kEscKey).wait(100);
    return frame_compare::run_to_last_frame(host, frame);
}

int usage() {
    std::cerr << "usage: menu_frame <work-area|menu> png <out.png>\n"
                 "       menu_frame <work-area|menu> compare <shot.ppm> <x> <y> <w> <h>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    std::string state = argv[1], mode = argv[2];
    if (state != "work-area" && state != "menu") return usage();
    bool menu = state == "menu";
    Frame frame;
    if (!run_headless(menu, frame)) {
        std::cerr << "no 640 x 480 frame from the headless run\n";
        return 2;
    }
    if (mode == "png" && argc == 4) {
        return frame_compare::write_frame_png(argv[3], frame) ? 0 : 2;
    }
    if (mode == "compare" && argc == 8) {
        frame_compare::Image shot;
        if (!frame_compare::read_ppm(argv[3], shot)) {
            std::cerr << "cannot read " << argv[3] << " as a binary PPM\n";
            return 2;
        }
        // The pointer may stand at the screen centre (where the menu puts it) and, on the work
        // area, at its start position.
        auto skipped = [menu](int x, int y) {
            return kCentrePointer.contains(x, y) || (!menu && kStartPointer.contains(x, y));
        };
        return frame_compare::compare_with_window(frame, shot, std::atoi(argv[4]),
                                                  std::atoi(argv[5]), std::atoi(argv[6]),
                                                  std::atoi(argv[7]), skipped);
    }
    return usage();
}

// The reference frame of the order-mode window test: runs the program on the headless host in
// the current folder (splash passed, lista1.obl loaded through the main menu, F6, a left click
// at each point given, the pointer parked), then writes the frame as PNG or compares it with a
// screenshot of the real window.
//
//   order_frame png <out.png> <x> <y> [<x> <y>]...
//   order_frame compare <screenshot.ppm> <win_x> <win_y> <win_w> <win_h> <x> <y> [<x> <y>]...
//
// The comparison maps every frame pixel through the window's integer scaling (centred, black
// bars) and asks for the exact colour; the pointer's resting place is skipped. Exit status 0
// when the frames agree.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_host.h"
#include "tests/tools/frame_compare.h"

namespace {

using frame_compare::Frame;
using platform::headless::HeadlessHost;

// Set-1 make codes.
constexpr uint8_t kSpace = 0x39, kEsc = 0x01, kAlt = 0x38, kL = 0x26, kEnter = 0x1C, kF6 = 0x40;
// Where the window test rests the pointer, and the area its picture (at most 20 x 23) may
// cover, with a margin for the scaling's rounding.
constexpr int kParkX = 600, kParkY = 440;
constexpr int kSkipX1 = kParkX - 4, kSkipY1 = kParkY - 4, kSkipX2 = kParkX + 28,
              kSkipY2 = kParkY + 30;

bool run_headless(const std::vector<std::pair<int, int>>& clicks, Frame& frame) {
    HeadlessHost host;
    host.wait(100).tap(kSpace).wait(100).move(kParkX, kParkY).wait(100);
    host.tap(kEsc).wait(100).key_down(kAlt).tap(kL).key_up(kAlt).wait(100);
    host.tap(kEnter).wait(100).move(kParkX, kParkY).wait(100);
    host.tap(kF6).wait(100);
    for (auto [x, y] : clicks) host.click(x, y).wait(100);
    host.move(kParkX, kParkY).wait(100);
    return frame_compare::run_to_last_frame(host, frame);
}

bool skipped(int x, int y) {
    return x >= kSkipX1 && x <= kSkipX2 && y >= kSkipY1 && y <= kSkipY2;
}

int usage() {
    std::cerr << "usage: order_frame png <out.png> <x> <y> [<x> <y>]...\n"
                 "       order_frame compare <shot.ppm> <win_x> <win_y> <win_w> <win_h> <x> <y> "
                 "[<x> <y>]...\n";
    return 2;
}

// The click points from argv[first] on, in pairs; false when they do not pair up.
bool read_points(int argc, char** argv, int first, std::vector<std::pair<int, int>>& points) {
    if (first >= argc || (argc - first) % 2 != 0) return false;
    for (int i = first; i < argc; i += 2)
        points.emplace_back(std::atoi(argv[i]), std::atoi(argv[i + 1]));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string mode = argv[1];
    std::vector<std::pair<int, int>> clicks;
    if (mode == "png" && read_points(argc, argv, 3, clicks)) {
        Frame frame;
        if (!run_headless(clicks, frame)) return 2;
        return frame_compare::write_frame_png(argv[2], frame) ? 0 : 2;
    }
    if (mode == "compare" && argc >= 7 && read_points(argc, argv, 7, clicks)) {
        frame_compare::Image shot;
        if (!frame_compare::read_ppm(argv[2], shot)) {
            std::cerr << "cannot read " << argv[2] << " as a binary PPM\n";
            return 2;
        }
        Frame frame;
        if (!run_headless(clicks, frame)) {
            std::cerr << "no 640 x 480 frame from the headless run\n";
            return 2;
        }
        return frame_compare::compare_with_window(frame, shot, std::atoi(argv[3]),
                                                  std::atoi(argv[4]), std::atoi(argv[5]),
                                                  std::atoi(argv[6]), skipped);
    }
    return usage();
}

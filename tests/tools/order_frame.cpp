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
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/png.h"
#include "platform/system.h"

namespace {

using platform::headless::Frame;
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
    platform::attach_host(&host);
    host.wait(100).tap(kSpace).wait(100).move(kParkX, kParkY).wait(100);
    host.tap(kEsc).wait(100).key_down(kAlt).tap(kL).key_up(kAlt).wait(100);
    host.tap(kEnter).wait(100).move(kParkX, kParkY).wait(100);
    host.tap(kF6).wait(100);
    for (auto [x, y] : clicks) host.click(x, y).wait(100);
    host.move(kParkX, kParkY).wait(100);
    try {
        app::run_program();
    } catch (const platform::headless::EndOfScript&) {
    } catch (const platform::headless::HostTerminated& t) {
        std::cerr << "the program exited with status " << t.status << "\n";
        return false;
    }
    frame = host.last_frame();
    platform::attach_host(nullptr);
    return frame.width == 640 && frame.height == 480;
}

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// Skips white space and # comments between the header fields of a PPM file.
bool read_header_number(std::istream& in, int& value) {
    for (;;) {
        const int c = in.peek();
        if (c == '#') {
            std::string line;
            std::getline(in, line);
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            in.get();
        } else {
            break;
        }
    }
    return bool(in >> value);
}

bool read_ppm(const std::string& path, Image& image) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    if (!(in >> magic) || magic != "P6") return false;
    if (!read_header_number(in, image.width) || !read_header_number(in, image.height) ||
        !read_header_number(in, maxval) || maxval != 255) {
        return false;
    }
    in.get();  // the single white-space byte before the pixels
    image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), std::streamsize(image.rgb.size()));
    return in.gcount() == std::streamsize(image.rgb.size());
}

bool skipped(int x, int y) {
    return x >= kSkipX1 && x <= kSkipX2 && y >= kSkipY1 && y <= kSkipY2;
}

int compare(const Frame& frame, const Image& shot, int wx, int wy, int ww, int wh) {
    const int scale = std::min(ww / frame.width, wh / frame.height);
    if (scale < 1) {
        std::cerr << "window " << ww << "x" << wh << " is smaller than the frame\n";
        return 2;
    }
    const int ox = wx + (ww - frame.width * scale) / 2;
    const int oy = wy + (wh - frame.height * scale) / 2;
    if (ox < 0 || oy < 0 || ox + frame.width * scale > shot.width ||
        oy + frame.height * scale > shot.height) {
        std::cerr << "the window lies outside the screenshot\n";
        return 2;
    }
    long differing = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (skipped(x, y)) continue;
            const uint8_t index = frame.at(x, y);
            bool same = true;
            for (int sy = 0; sy < scale && same; ++sy) {
                for (int sx = 0; sx < scale && same; ++sx) {
                    const size_t at = (size_t(oy + y * scale + sy) * size_t(shot.width) +
                                       size_t(ox + x * scale + sx)) *
                                      3;
                    for (int c = 0; c < 3; ++c) {
                        const int expected =
                            platform::headless::widen_component(frame.palette[index * 3 + c]);
                        if (shot.rgb[at + size_t(c)] != expected) same = false;
                    }
                }
            }
            if (!same && differing++ < 5) {
                std::cerr << "pixel (" << x << ", " << y << ") index " << int(index)
                          << " differs\n";
            }
        }
    }
    std::cout << "scale " << scale << ", " << differing << " differing pixels\n";
    return differing == 0 ? 0 : 1;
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
        const bool ok = platform::headless::write_indexed_png(
            argv[2], frame.pixels.data(), frame.width, frame.height, frame.palette.data());
        return ok ? 0 : 2;
    }
    if (mode == "compare" && argc >= 7 && read_points(argc, argv, 7, clicks)) {
        Image shot;
        if (!read_ppm(argv[2], shot)) {
            std::cerr << "cannot read " << argv[2] << " as a binary PPM\n";
            return 2;
        }
        Frame frame;
        if (!run_headless(clicks, frame)) {
            std::cerr << "no 640 x 480 frame from the headless run\n";
            return 2;
        }
        return compare(frame, shot, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                       std::atoi(argv[6]));
    }
    return usage();
}

// Reference frames of the designer's start for the real-window test: runs the program on the
// headless host (splash passed with a key, optionally the main menu opened with Esc), then
// writes the frame as PNG or compares it with a screenshot of the real window.
//
//   menu_frame <work-area|menu> png <out.png>
//   menu_frame <work-area|menu> compare <screenshot.ppm> <win_x> <win_y> <win_w> <win_h>
//
// The comparison maps every frame pixel through the window's integer scaling (centred, black
// bars) and allows a small difference per colour component for the 6-to-8-bit widening; the
// pointer's possible places are skipped. Exit status 0 when the frames agree.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/png.h"
#include "platform/system.h"

namespace {

using platform::headless::Frame;

constexpr uint8_t kSplashKey = 0x39;  // Space
constexpr uint8_t kEscKey = 0x01;
// Both the host and the PNG writer widen 6-bit components the same way: the pixels must agree
// exactly.
constexpr int kTolerance = 0;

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
    platform::attach_host(&host);
    host.wait(100).tap(kSplashKey).wait(100);
    if (open_menu) host.tap(kEscKey).wait(100);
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
        int c = in.peek();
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

int compare(const Frame& frame, bool menu, const Image& shot, int wx, int wy, int ww, int wh) {
    int scale = std::min(ww / frame.width, wh / frame.height);
    if (scale < 1) {
        std::cerr << "window " << ww << "x" << wh << " is smaller than the frame\n";
        return 2;
    }
    int ox = wx + (ww - frame.width * scale) / 2;
    int oy = wy + (wh - frame.height * scale) / 2;
    if (ox < 0 || oy < 0 || ox + frame.width * scale > shot.width ||
        oy + frame.height * scale > shot.height) {
        std::cerr << "the window lies outside the screenshot\n";
        return 2;
    }
    long differing = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (kCentrePointer.contains(x, y) || (!menu && kStartPointer.contains(x, y))) continue;
            uint8_t index = frame.at(x, y);
            int expected[3];
            for (int c = 0; c < 3; ++c) {
                expected[c] = platform::headless::widen_component(frame.palette[index * 3 + c]);
            }
            bool same = true;
            for (int sy = 0; sy < scale && same; ++sy) {
                for (int sx = 0; sx < scale && same; ++sx) {
                    size_t at = (size_t(oy + y * scale + sy) * size_t(shot.width) +
                                 size_t(ox + x * scale + sx)) *
                                3;
                    for (int c = 0; c < 3; ++c) {
                        if (std::abs(int(shot.rgb[at + size_t(c)]) - expected[c]) > kTolerance) {
                            same = false;
                        }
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
        bool ok = platform::headless::write_indexed_png(argv[3], frame.pixels.data(), frame.width,
                                                        frame.height, frame.palette.data());
        return ok ? 0 : 2;
    }
    if (mode == "compare" && argc == 8) {
        Image shot;
        if (!read_ppm(argv[3], shot)) {
            std::cerr << "cannot read " << argv[3] << " as a binary PPM\n";
            return 2;
        }
        return compare(frame, menu, shot, std::atoi(argv[4]), std::atoi(argv[5]),
                       std::atoi(argv[6]), std::atoi(argv[7]));
    }
    return usage();
}

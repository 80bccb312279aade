// What the reference-frame tools of the real-window tests share: running the program on a
// scripted headless host to its last frame, reading a binary PPM screenshot, and comparing a
// frame with the window in that screenshot through the window's integer scaling.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "designer/recovery.h"
#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/png.h"
#include "platform/system.h"

namespace frame_compare {

using platform::headless::Frame;

// Runs the program on the host, whose script is already queued, until the script is used up,
// and takes its last frame. False when the program exited or the frame is not 640 x 480.
inline bool run_to_last_frame(platform::headless::HeadlessHost& host, Frame& frame) {
    platform::attach_host(&host);
    try {
        app::run_program();
    } catch (const platform::headless::EndOfScript&) {
    } catch (const platform::headless::HostTerminated& t) {
        std::cerr << "the program exited with status " << t.status << "\n";
        return false;
    }
    frame = host.last_frame();
    designer::end_recovery();  // the run is over: it leaves no recovery file
    platform::attach_host(nullptr);
    return frame.width == 640 && frame.height == 480;
}

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// Skips white space and # comments between the header fields of a PPM file.
inline bool read_header_number(std::istream& in, int& value) {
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

// Reads a binary (P6) PPM with 8-bit components; false for any other file or a short one.
inline bool read_ppm(const std::string& path, Image& image) {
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

// Compares the frame with the window at (wx, wy), ww x wh, in the screenshot: every frame pixel
// maps to a scale x scale block (the largest integer scale that fits, centred) whose colours
// must all be the frame's palette colour widened to 8 bits, exactly. Pixels for which
// skipped(x, y) holds are passed over. Prints the first differing pixels and a summary; returns
// 0 when all agree, 1 when some differ, 2 when the window does not fit the frame or the shot.
template <class Skipped>
int compare_with_window(const Frame& frame, const Image& shot, int wx, int wy, int ww, int wh,
                        Skipped skipped) {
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
            int expected[3];
            for (int c = 0; c < 3; ++c) {
                expected[c] = platform::eight_bit_component(frame.palette[index * 3 + c]);
            }
            bool same = true;
            for (int sy = 0; sy < scale && same; ++sy) {
                for (int sx = 0; sx < scale && same; ++sx) {
                    const size_t at = (size_t(oy + y * scale + sy) * size_t(shot.width) +
                                       size_t(ox + x * scale + sx)) *
                                      3;
                    for (int c = 0; c < 3; ++c) {
                        if (shot.rgb[at + size_t(c)] != expected[c]) same = false;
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

// Writes the frame as an indexed PNG; false when the file cannot be written.
inline bool write_frame_png(const std::string& path, const Frame& frame) {
    return platform::headless::write_indexed_png(path, frame.pixels.data(), frame.width,
                                                 frame.height, frame.palette.data());
}

}  // namespace frame_compare

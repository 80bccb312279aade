// Indexed (palette) PNG files: frames are written with their exact palette indices, so a golden
// comparison sees which pixels moved. 6-bit palette components are widened so that 63 is 255.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::headless {

bool write_indexed_png(const std::string& path, const uint8_t* pixels, int width, int height,
                       const uint8_t* palette_rgb6);

// The same PNG as the bytes of a file, for a caller that writes it itself; empty on failure.
std::vector<uint8_t> encode_indexed_png(const uint8_t* pixels, int width, int height,
                                        const uint8_t* palette_rgb6);

// Reads an 8-bit indexed PNG written by write_indexed_png: pixels and the 8-bit palette.
bool read_indexed_png(const std::string& path, std::vector<uint8_t>& pixels, int& width,
                      int& height, std::vector<uint8_t>& palette_rgb8);

}  // namespace platform::headless

// Indexed PNG reading and writing with libpng.
#include "platform/headless/png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/display.h"

namespace platform::headless {

namespace {
// Lets unique_ptr close the file on each early return. It drops fclose's result, so a writer that
// needs that result must release the pointer and close the file itself.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// The io pointer given to encode comes back through png_get_io_ptr; here it must be a
// std::vector<uint8_t>, in write_to_file a FILE*.
void append_to_vector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// A short write (a full disk) ends the encoding as a libpng error.
void write_to_file(png_structp png, png_bytep data, png_size_t length) {
    // png_error does not return: it jumps to the setjmp in encode, which frees the libpng
    // structures and returns false.
    if (std::fwrite(data, 1, length, static_cast<FILE*>(png_get_io_ptr(png))) != length)
        png_error(png, "write error");
}
// With a null flush function libpng would fall back to its own, which treats the io pointer as a
// FILE*; that would be wrong for a vector.
void flush_nothing(png_structp) {}

// Encodes the indexed image as PNG, handing the bytes to write(io, ...) as they come; false
// when libpng fails or write raises an error.
bool encode(const uint8_t* pixels, int width, int height, const uint8_t* palette_rgb6,
            png_rw_ptr write, void* io) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 when first called; a later libpng error comes back here with a nonzero value,
    // so one branch cleans up for every failure below.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, io, write, flush_nothing);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    // All 256 entries are read, so palette_rgb6 must hold 768 bytes; entry 2 comes from bytes 6, 7
    // and 8.
    for (int i = 0; i < 256; ++i) {
        colours[i].red = platform::eight_bit_component(palette_rgb6[i * 3]);
        colours[i].green = platform::eight_bit_component(palette_rgb6[i * 3 + 1]);
        colours[i].blue = platform::eight_bit_component(palette_rgb6[i * 3 + 2]);
    }
    png_set_PLTE(png, info, colours, 256);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Rows are packed at one byte per pixel: with width 320, row 2 starts at pixels + 640.
        png_write_row(png, const_cast<png_bytep>(pixels + size_t(y) * size_t(width)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

bool write_indexed_png(const std::string& path, const uint8_t* pixels, int width, int height,
                       const uint8_t* palette_rgb6) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    // On failure the unique_ptr closes the file, which stays behind incomplete. On success
    // release() gives up ownership first, so the file is not closed twice.
    if (!encode(pixels, width, height, palette_rgb6, write_to_file, file.get())) return false;
    // The last buffered bytes reach the file only at the close, which can fail (a full disk).
    return std::fclose(file.release()) == 0;
}

std::vector<uint8_t> encode_indexed_png(const uint8_t* pixels, int width, int height,
                                        const uint8_t* palette_rgb6) {
    std::vector<uint8_t> out;
    if (!encode(pixels, width, height, palette_rgb6, append_to_vector, &out)) return {};
    return out;
}

bool read_indexed_png(const std::string& path, std::vector<uint8_t>& pixels, int& width,
                      int& height, std::vector<uint8_t>& palette_rgb8) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // Checked before any output is assigned, so a refused format leaves the caller's values as
    // they were; a decoding error further down can leave them partly filled.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
        png_get_bit_depth(png, info) != 8) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    width = int(png_get_image_width(png, info));
    height = int(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int count = 0;
    // colours points into memory owned by info, so the entries are copied before the destroy call.
    // A palette may be short: 16 entries give 48 bytes.
    png_get_PLTE(png, info, &colours, &count);
    palette_rgb8.clear();
    for (int i = 0; i < count; ++i) {
        palette_rgb8.push_back(colours[i].red);
        palette_rgb8.push_back(colours[i].green);
        palette_rgb8.push_back(colours[i].blue);
    }
    // Sized before decoding because libpng writes each row straight into this buffer.
    pixels.assign(size_t(width) * size_t(height), 0);
    for (int y = 0; y < height; ++y)
        png_read_row(png, pixels.data() + size_t(y) * size_t(width), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace platform::headless

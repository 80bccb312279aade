// zemokar-tool render: the work area as the designer shows it after loading the list (work-area
// colour, load fix-up applied, no pointer), drawn by the engine into the frame store and written
// as an indexed PNG, optionally in another colour scheme and font and scaled up.
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "designer/colour_schemes.h"
#include "designer/work_area.h"
#include "files/atomic_write.h"
#include "platform/display.h"
#include "platform/headless/png.h"
#include "cli/commands.h"
#include "cli/designer_session.h"

namespace cli {

namespace {

constexpr std::string_view kOptions[] = {"--scheme", "--font", "--scale"};
constexpr int kLargestScale = 8;

// Each pixel of the frame store becomes a square of scale x scale pixels.
std::vector<uint8_t> scaled_frame(int scale) {
    const platform::FrameStore& f = platform::frame();
    const int width = f.width() * scale;
    std::vector<uint8_t> pixels(size_t(width) * size_t(f.height() * scale));
    for (int y = 0; y < f.height() * scale; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[size_t(y) * size_t(width) + size_t(x)] = f.get(x / scale, y / scale);
        }
    }
    return pixels;
}

// The PNG goes to a temporary file beside the target, which is renamed over the target only
// once it is complete; on failure the target is left as it was and the temporary file removed.
bool write_png_replacing(ToolHost& host, const std::string& target, int scale,
                         std::string& reason) {
    std::string temporary;
    host.clear_file_error();
    const platform::FileHandle reserved = files::create_temporary_beside(target, temporary);
    if (reserved < 0) {
        reason = host.last_file_error();
        return false;
    }
    host.file_close(reserved);
    const platform::FrameStore& f = platform::frame();
    const std::vector<uint8_t> pixels = scaled_frame(scale);
    errno = 0;
    if (!platform::headless::write_indexed_png(temporary, pixels.data(), f.width() * scale,
                                               f.height() * scale, platform::palette().data())) {
        reason = errno != 0 ? std::strerror(errno) : "the PNG could not be written";
        host.file_remove(temporary);
        return false;
    }
    host.clear_file_error();
    if (!host.file_rename(temporary, target)) {
        reason = host.last_file_error();
        host.file_remove(temporary);
        return false;
    }
    return true;
}

int run_render(Arguments& args, ToolHost& host) {
    const std::optional<int> scheme = number_option(args, "--scheme", 1, designer::kSchemeCount, 0);
    const std::optional<int> font = number_option(args, "--font", 1, designer::kFontBoxCount, 0);
    const std::optional<int> scale = number_option(args, "--scale", 1, kLargestScale, 1);
    if (!scheme || !font || !scale) return usage_error("render", args.error);
    const std::string& list = args.positional[0];
    const std::string& output = args.positional[1];

    if (!start_designer(host)) return file_failure("not enough memory");
    std::string error;
    if (!load_list_file(host, list, error)) return file_failure(error);
    designer::apply_colour_scheme(*scheme);
    designer::apply_font_box(*font);
    designer::redraw_work_area();

    std::string reason;
    if (!write_png_replacing(host, output, *scale, reason)) {
        return file_failure(output + ": cannot be written: " + reason);
    }
    return kStatusDone;
}

}  // namespace

const Command kRenderCommand = {
    "render",
    "render LIST.obl OUT.png [--scheme 1-4] [--font 1-4] [--scale N]",
    "Draws the work area as the designer shows it after loading the list: the whole\n"
    "640 x 480 screen in the work-area colour with the list's objects, without the pointer,\n"
    "written as an indexed PNG in the designer's palette.\n"
    "\n"
    "  --scheme 1-4  the colour scheme of the Miscellaneous dialog's \"Color 1\" to \"Color 4\"\n"
    "                (grey, red, blue, green); its face colour is also the work-area colour.\n"
    "                Default: the designer's start-up colours (work area 10)\n"
    "  --font 1-4    the font of the Miscellaneous dialog's \"Font 1\" to \"Font 4\" (default 1)\n"
    "  --scale N     each pixel as an N x N square, 1 to 8 (default 1)\n",
    kOptions,
    2,
    2,
    &run_render,
};

}  // namespace cli

// zemokar-tool render: the work area as the designer shows it after loading the list (work-area
// colour, load fix-up applied, no pointer), drawn by the engine into the frame store and written
// as an indexed PNG, optionally in another colour scheme and font and scaled up.
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/designer_session.h"
#include "cli/output.h"
#include "engine/colour_schemes.h"
#include "lists/work_area.h"
#include "platform/display.h"
#include "platform/headless/png.h"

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

int run_render(Arguments& args, ToolHost& host) {
    const std::optional<int> scheme = number_option(args, "--scheme", 1, engine::kSchemeCount, 0);
    const std::optional<int> font = number_option(args, "--font", 1, engine::kFontBoxCount, 0);
    const std::optional<int> scale = number_option(args, "--scale", 1, kLargestScale, 1);
    if (!scheme || !font || !scale) return usage_error("render", args.error);
    const std::string& list = args.positional[0];
    const std::string& output = args.positional[1];

    if (!start_designer(host)) return file_failure("not enough memory");
    std::string error;
    if (!load_list_file(host, list, error)) return file_failure(error);
    engine::apply_colour_scheme(*scheme);
    engine::apply_font_box(*font);
    lists::redraw_work_area();

    const platform::FrameStore& f = platform::frame();
    const std::vector<uint8_t> png =
        platform::headless::encode_indexed_png(scaled_frame(*scale).data(), f.width() * *scale,
                                               f.height() * *scale, platform::palette().data());
    if (png.empty()) return file_failure(output + ": cannot be written: the PNG could not be made");
    return write_output(host, list, output, png);
}

}  // namespace

const Command kRenderCommand = {
    "render",
    "render LIST.obl OUT.png [--scheme 1-4] [--font 1-4] [--scale N]",
    "Draws the work area as the designer shows it after loading the list: the whole\n"
    "640 x 480 screen in the work-area colour with the list's objects, without the pointer,\n"
    "written as an indexed PNG in the designer's palette. OUT.png \"-\" writes it to standard\n"
    "output; any other name is replaced only once the whole picture is written.\n"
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

// The program's icon, drawn by the engine itself: for each size a small dialog window holding
// what fits of an edit box, two check boxes, a push button and a vertical scroll bar, drawn
// into the frame store with the engine's own drawing code and written as an RGBA PNG.
//
//   make_icon OUT_FOLDER SIZE...     writes OUT_FOLDER/zemokar-SIZE.png for each size
//   make_icon --check                checks that every part of every design stays in its box
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/builders.h"
#include "engine/colour_schemes.h"
#include "engine/engine.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"
#include "platform/colours.h"
#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/png.h"
#include "platform/system.h"

namespace {

using engine::Box;

// The frame store is cleared to this index, which none of the drawing uses: it becomes the
// icon's transparent ground.
constexpr uint8_t kGround = 0;
constexpr uint16_t kShown = engine::Aktivan | engine::Postoji;

enum class Kind { Edit, Square, Round, Button, Bar };
struct Part {
    Kind kind;
    Box box;
};
struct Layout {
    int size;  // drawn at this size, then scaled up by whole pixels to every size it serves
    std::vector<Part> parts;
};

// The window fills the icon; the check boxes' pictures take a fixed 12 x 12 from the box's
// top-left corner, so the small sizes keep only what fits, and at 16 a second button stands for
// the edit box, whose text needs more rows than there are. make_icon --check keeps every part
// inside its box. 128 and 256 are the 64 pixel design with each pixel doubled or quadrupled,
// which keeps the engine's crisp lines.
// clang-format off
const Layout kLayouts[] = {
    {16, {{Kind::Button, { 3,  3,  8,  7}},
          {Kind::Button, { 3,  9,  8, 12}},
          {Kind::Bar,    {10,  3, 12, 12}}}},
    {22, {{Kind::Square, { 4,  3, 15, 14}},
          {Kind::Button, { 3, 15, 13, 18}},
          {Kind::Bar,    {15,  3, 18, 18}}}},
    {24, {{Kind::Square, { 4,  4, 15, 15}},
          {Kind::Button, { 3, 16, 15, 20}},
          {Kind::Bar,    {17,  3, 20, 20}}}},
    {32, {{Kind::Square, { 5,  5, 16, 16}},
          {Kind::Button, { 4, 20, 20, 27}},
          {Kind::Bar,    {23,  4, 27, 27}}}},
    {48, {{Kind::Edit,   { 5,  5, 33, 14}},
          {Kind::Square, { 6, 17, 17, 28}},
          {Kind::Round,  {20, 17, 31, 28}},
          {Kind::Button, { 5, 32, 33, 42}},
          {Kind::Bar,    {36,  5, 42, 42}}}},
    {64, {{Kind::Edit,   { 6,  6, 45, 18}},
          {Kind::Square, { 8, 24, 19, 35}},
          {Kind::Round,  {26, 24, 37, 35}},
          {Kind::Button, { 6, 41, 45, 57}},
          {Kind::Bar,    {49,  6, 57, 57}}}},
};
// clang-format on

std::vector<uint8_t> make_part(const Part& p, int size) {
    const engine::Common common{p.box, kShown, 0};
    switch (p.kind) {
        case Kind::Edit:
            return engine::make_edit_box(common, 2, 8, size >= 64 ? "Text" : "");
        case Kind::Square:
            return engine::make_square_check_box(common, 1, "");
        case Kind::Round:
            return engine::make_round_check_box(common, 1, 0, "");
        case Kind::Button:
            return engine::make_normal_button({p.box, kShown | engine::CrniOkvir, 0}, 0,
                                              size >= 64 ? "&Ok" : "");
        case Kind::Bar:
            return engine::make_scroll_bar(engine::VerticalScrollBar, common, 0, 10, 3, 2);
    }
    return {};
}

// The layout an icon of n pixels is drawn from: its own, or the largest that divides it.
const Layout* layout_for(int n) {
    const Layout* chosen = nullptr;
    for (const Layout& layout : kLayouts)
        if (n % layout.size == 0 && (!chosen || layout.size > chosen->size)) chosen = &layout;
    return chosen;
}

void draw_icon(const Layout& layout) {
    platform::clear_screen(kGround);
    const int n = layout.size;
    engine::draw_window(0, 0, uint16_t(n - 1), uint16_t(n - 1), platform::colour_scheme().face);
    engine::Arena arena(engine::kSegmentDesigner, 4096);
    std::vector<engine::Ref> refs;
    for (const Part& part : layout.parts) refs.push_back(arena.add(make_part(part, n)));
    engine::draw_list(arena.add_list(refs));
}

// Every part of every design draws inside its own box: drawn alone on the empty window, it
// changes no pixel outside the box. Names each part that does on standard error; true when
// none does.
bool parts_stay_in_their_boxes() {
    bool all = true;
    for (const Layout& layout : kLayouts) {
        const int n = layout.size;
        draw_icon({n, {}});
        std::vector<uint8_t> window;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) window.push_back(platform::frame().get(x, y));
        for (const Part& part : layout.parts) {
            draw_icon({n, {part}});
            const Box& b = part.box;
            int outside = 0;
            for (int y = 0; y < n; ++y) {
                for (int x = 0; x < n; ++x) {
                    const bool inside = x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2;
                    if (!inside && platform::frame().get(x, y) != window[size_t(y * n + x)])
                        ++outside;
                }
            }
            if (outside > 0) {
                std::fprintf(stderr,
                             "make_icon: size %d: the part at (%d,%d)-(%d,%d) draws %d "
                             "pixels outside its box\n",
                             n, b.x1, b.y1, b.x2, b.y2, outside);
                all = false;
            }
        }
    }
    return all;
}

// The frame store's top-left design-size square, each pixel as a scale x scale block.
bool write_rgba_png(const std::string& path, int design, int scale) {
    const int n = design * scale;
    const platform::FrameStore& f = platform::frame();
    const auto& palette = platform::palette();
    std::vector<uint8_t> rgba(size_t(n) * size_t(n) * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const uint8_t index = f.get(x / scale, y / scale);
            uint8_t* p = &rgba[(size_t(y) * size_t(n) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c)
                p[c] = platform::eight_bit_component(palette[size_t(index) * 3 + size_t(c)]);
            p[3] = index == kGround ? 0 : 255;
        }
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(n), png_uint_32(n), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < n; ++y) png_write_row(png, &rgba[size_t(y) * size_t(n) * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 2 && std::string(argv[1]) == "--check";
    if (argc < 3 && !check) {
        std::fputs("usage: make_icon OUT_FOLDER SIZE... | make_icon --check\n", stderr);
        return 2;
    }
    static platform::headless::HeadlessHost host;
    platform::attach_host(&host);
    if (engine::allocate_engine_buffer()) return 1;
    platform::set_display_mode();
    platform::load_palette();
    engine::apply_colour_scheme(3);  // blue
    engine::set_font(1);
    if (check) return parts_stay_in_their_boxes() ? 0 : 1;
    for (int i = 2; i < argc; ++i) {
        const int n = std::atoi(argv[i]);
        const Layout* layout = layout_for(n);
        if (!layout) {
            std::fprintf(stderr, "make_icon: no design for size %s\n", argv[i]);
            return 2;
        }
        draw_icon(*layout);
        const std::string path = std::string(argv[1]) + "/zemokar-" + std::to_string(n) + ".png";
        if (!write_rgba_png(path, layout->size, n / layout->size)) {
            std::fprintf(stderr, "make_icon: %s cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

// The SDL host on SDL's dummy video driver. Its present into the window surface: after each of
// a run of frames (a block moved across, a corner pixel set, the whole frame changed, a new
// palette) the surface shows exactly the last frame through the palette, though each present
// copies and draws only the rows that changed. Its pump: of a run of pointer movements in one
// batch only the last is reported, and before a button change or a key, in order.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_host.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
using Frame = std::vector<uint8_t>;
using Palette = std::array<uint8_t, 768>;

SDL_Window* host_window() {
    for (uint32_t id = 1; id < 64; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
}

// Distinct 6-bit colours for every index, shifted by `seed`.
Palette palette(int seed) {
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        p[size_t(3 * i)] = uint8_t((i + seed) & 63);
        p[size_t(3 * i + 1)] = uint8_t((i >> 2) & 63);
        p[size_t(3 * i + 2)] = uint8_t((i >> 6) * 16 + seed % 16);
    }
    return p;
}

void fill(Frame& f, int x, int y, int w, int h, uint8_t colour) {
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) f[size_t(row * kWidth + col)] = colour;
    }
}

// The window pixels that differ from the frame shown 1:1 through the palette (the dummy
// driver's window is 640 x 480, so the scale is 1), as "x,y" of the first few.
std::string differences(const Frame& f, const Palette& p) {
    SDL_Window* window = host_window();
    SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!s || s->w != kWidth || s->h != kHeight || s->format->BytesPerPixel != 4) {
        return "no 640 x 480 surface of 4 bytes a pixel";
    }
    auto widen = [](uint8_t v) { return uint8_t(v << 2 | v >> 4); };
    std::string out;
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* c = p.data() + 3 * f[size_t(y * kWidth + x)];
            const uint32_t want = SDL_MapRGB(s->format, widen(c[0]), widen(c[1]), widen(c[2]));
            if (row[x] != want && ++count <= 5)
                out += std::to_string(x) + "," + std::to_string(y) + " ";
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ: " + out;
}

TEST(SdlPresent, SurfaceShowsEachFrameThoughOnlyChangedRowsAreCopied) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("ZEMOKAR_PRESENT", "surface", 1);
    platform::sdl::SdlHost host;
    host.set_video_mode(platform::VideoMode::Designer640x480);
    ASSERT_STREQ(host.renderer_name(), "surface");

    Palette p = palette(0);
    Frame f(size_t(kWidth * kHeight), 10);
    struct Step {
        const char* what;
        void (*change)(Frame&, Palette&);
    };
    const Step steps[] = {
        {"the first frame", [](Frame&, Palette&) {}},
        {"a 13 x 20 block", [](Frame& f, Palette&) { fill(f, 100, 100, 13, 20, 40); }},
        {"the block moved, its old place cleared",
         [](Frame& f, Palette&) {
             fill(f, 100, 100, 13, 20, 10);
             fill(f, 300, 200, 13, 20, 40);
         }},
        {"the last pixel and the first row",
         [](Frame& f, Palette&) {
             fill(f, 639, 479, 1, 1, 200);
             fill(f, 0, 0, 640, 1, 7);
         }},
        {"twenty separate rows (more bands than sent apart)",
         [](Frame& f, Palette&) {
             for (int i = 0; i < 20; ++i) fill(f, 5 * i, 20 * i + 3, 3 + i, 1, uint8_t(100 + i));
         }},
        {"every pixel",
         [](Frame& f, Palette&) {
             for (size_t i = 0; i < f.size(); ++i) f[i] = uint8_t(i * 7 / 3);
         }},
        {"a new palette, the same pixels", [](Frame&, Palette& p) { p = palette(9); }},
        {"nothing changed", [](Frame&, Palette&) {}},
    };
    // Each run of frames twice: with a plain present, and with the rows that changed flagged
    // (and every seventh row besides, which a host must find unchanged on its own).
    for (const bool flagged : {false, true}) {
        SCOPED_TRACE(flagged ? "rows flagged" : "plain present");
        Frame before = f;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.change(f, p);
            if (flagged) {
                std::vector<uint8_t> rows(kHeight, 0);
                for (int y = 0; y < kHeight; ++y) {
                    const size_t at = size_t(y * kWidth);
                    rows[size_t(y)] = y % 7 == 0 || !std::equal(f.begin() + long(at),
                                                                f.begin() + long(at + kWidth),
                                                                before.begin() + long(at));
                }
                host.present_rows(f.data(), kWidth, kHeight, p.data(), rows.data());
            } else {
                host.present(f.data(), kWidth, kHeight, p.data());
            }
            before = f;
            EXPECT_EQ(differences(f, p), "");
        }
    }
    host.set_video_mode(platform::VideoMode::Text);
}

// The flags are believed only when the frame before came with flags too: after a plain present
// (someone else's frame) every row is compared again.
TEST(SdlPresent, RowsNotFlaggedAreTakenAsShownOnlyAfterAFlaggedPresent) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("ZEMOKAR_PRESENT", "surface", 1);
    platform::sdl::SdlHost host;
    host.set_video_mode(platform::VideoMode::Designer640x480);
    const Palette p = palette(0);
    const std::vector<uint8_t> none(kHeight, 0);
    Frame a(size_t(kWidth * kHeight), 10);
    host.present_rows(a.data(), kWidth, kHeight, p.data(), none.data());  // the first: whole
    EXPECT_EQ(differences(a, p), "");

    Frame b = a;
    fill(b, 0, 300, 640, 1, 50);
    host.present_rows(b.data(), kWidth, kHeight, p.data(), none.data());
    EXPECT_EQ(differences(a, p), "") << "an unflagged row was compared";

    host.present(b.data(), kWidth, kHeight, p.data());
    EXPECT_EQ(differences(b, p), "");
    Frame c = b;
    fill(c, 0, 301, 640, 1, 60);
    host.present_rows(c.data(), kWidth, kHeight, p.data(), none.data());
    EXPECT_EQ(differences(c, p), "") << "flags after a plain present were believed";
    host.set_video_mode(platform::VideoMode::Text);
}

// What the host reports, in order: "pointer x y buttons", "key XX".
class RecordingSink : public platform::InputSink {
  public:
    void key_byte(uint8_t byte) override {
        char text[16];
        std::snprintf(text, sizeof text, "key %02X", byte);
        lines.emplace_back(text);
    }
    void pointer_event(int x, int y, uint8_t buttons) override {
        lines.push_back("pointer " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(buttons));
    }
    void close_requested() override { lines.emplace_back("close"); }
    std::vector<std::string> lines;
};

// A movement, the buttons held then as SDL's state mask.
SDL_Event motion(int x, int y, uint32_t held = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = held;
    return e;
}
constexpr uint32_t kLeft = SDL_BUTTON_LMASK;
SDL_Event left_button(int x, int y, bool pressed) {
    SDL_Event e{};
    e.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event key_a() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    e.key.keysym.sym = SDLK_a;
    return e;
}

struct BatchCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::vector<std::string>> reports;  // of each pump in turn
};

TEST(SdlPump, ARunOfMovementsIsReportedOnceAtItsLastPosition) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("ZEMOKAR_PRESENT", "surface", 1);
    platform::sdl::SdlHost host;
    host.set_video_mode(platform::VideoMode::Designer640x480);
    const BatchCase cases[] = {
        {"three movements", {motion(5, 6), motion(7, 8), motion(9, 10)}, {{"pointer 9 10 0"}}},
        {"movements, a press, a movement",
         {motion(5, 6), motion(7, 8), left_button(11, 12, true), motion(13, 14, kLeft)},
         {{"pointer 7 8 0", "pointer 11 12 1"}, {"pointer 13 14 1"}}},
        {"a movement before a key",
         {motion(20, 21, kLeft), key_a(), motion(22, 23, kLeft)},
         {{"pointer 20 21 1", "key 1E", "pointer 22 23 1"}}},
        {"a release after movements",
         {motion(30, 31, kLeft), motion(32, 33, kLeft), left_button(34, 35, false)},
         {{"pointer 32 33 1", "pointer 34 35 0"}}},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (SDL_Event e : c.events) ASSERT_EQ(SDL_PushEvent(&e), 1);
        for (const auto& expected : c.reports) {
            RecordingSink sink;
            host.pump_until(sink, host.now_us());  // a poll: what is queued, no sleep
            EXPECT_EQ(sink.lines, expected);
        }
    }
    host.set_video_mode(platform::VideoMode::Text);
}

}  // namespace

// The window side of embedded_load.sh: a program of its own with the designer's window layout
// (titled ZEMOKAR, 640 x 480 at the largest whole scale the desktop holds) whose only content is
// an embedded screen with the 117-object list open. Its loop is what a program that embeds a
// screen does once a display interval: hand over the interval's SDL events, advance the screen by
// the time passed, and draw and present the changed parts when the frame changed (the surface
// path of zemokar::draw_frame).
//   embedded_window
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "bench/full_store.h"
#include "zemokar/sdl.h"

int main() {
    // No GPU here: the frame drawn into the window surface, its changed parts only, as the
    // designer draws, and no OpenGL behind that surface (on a software rasteriser it would spend
    // several cores).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    const int scale = std::max(1, std::min(desktop.w / 640, desktop.h / 480));
    SDL_Window* window = SDL_CreateWindow("ZEMOKAR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          640 * scale, 480 * scale, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return 1;
    SDL_ShowCursor(SDL_DISABLE);
    auto screen = zemokar::Screen::open_embedded();
    zemokar::List list = screen->load(bench_support::full_store_file(), "full.obl");
    list.open();
    const SDL_Rect at{0, 0, 640 * scale, 480 * scale};
    // One pass a display interval (as the designer presents at most once an interval): a sleep
    // to the interval's end, its events handed over, one advance, a draw when the frame changed.
    constexpr uint32_t kIntervalMs = 16;
    uint32_t last = SDL_GetTicks();
    for (bool done = false; !done;) {
        const uint32_t passed = SDL_GetTicks() - last;
        if (passed < kIntervalMs) SDL_Delay(kIntervalMs - passed);
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) done = true;
            zemokar::feed_event(*screen, event, at);
        }
        const uint32_t now = SDL_GetTicks();
        screen->advance(int(now - last));
        last = now;
        if (screen->changed().width > 0) {
            const std::vector<SDL_Rect> rects = zemokar::draw_frame(*screen, surface, at);
            if (!rects.empty())
                SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
        }
    }
    SDL_Quit();
    return 0;
}

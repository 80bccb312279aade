// The SDL host's process side: the start with only SDL's clock, the clock itself, the console
// for the text screen and the exit. Window, present, input and sound have files of their own.
#include "platform/sdl/sdl_host.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform::sdl {

SdlHost::SdlHost() {
    // Only the clock; video opens with the first graphics mode and audio with the first sound.
    SDL_Init(0);
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    clock_start_ns_ = uint64_t(t.tv_sec) * 1'000'000'000u + uint64_t(t.tv_nsec);
}

SdlHost::~SdlHost() {
    if (quit_) return;
    close_audio();
    close_window();
    SDL_Quit();
}

uint64_t SdlHost::now_us() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const uint64_t ns = uint64_t(t.tv_sec) * 1'000'000'000u + uint64_t(t.tv_nsec);
    return (ns - clock_start_ns_) / 1000;
}

void SdlHost::write_console(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void SdlHost::write_console_highlighted(std::string_view text) {
    const bool terminal = isatty(STDOUT_FILENO) == 1;
    if (terminal) std::fputs("\x1b[93;40m", stdout);  // yellow on black
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (terminal) std::fputs("\x1b[0m", stdout);
    std::fflush(stdout);
}

void SdlHost::terminate(int status) {
    close_audio();
    close_window();
    quit_ = true;
    SDL_Quit();
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace platform::sdl

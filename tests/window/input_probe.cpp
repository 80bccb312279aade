// A small program for the real-window input test: it opens the SDL window in the designer's mode,
// takes the keyboard and the pointer over as the designer does, and prints every key event and
// every pointer event on stdout, one a line, until Esc ends it with status 0.
#include <cstdio>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/sdl/sdl_host.h"
#include "platform/system.h"

int main() {
    static platform::sdl::SdlHost host;
    platform::attach_host(&host);

    platform::set_display_mode();
    platform::load_palette();
    platform::clear_screen(platform::kWorkAreaColourStart);
    platform::keyboard_install();
    platform::mouse_init();
    platform::confine_pointer(0, 0, 639, 479);

    // The first wait presents the frame; "ready" tells the test the window shows it.
    platform::wait_for_input(0);
    std::printf("ready\n");
    std::fflush(stdout);

    for (;;) {
        platform::wait_for_input(50);
        while (const uint16_t event = platform::get_key()) {
            std::printf("key 0x%04x\n", event);
            std::fflush(stdout);
            if (event == platform::key::Esc) {
                std::printf("bye\n");
                std::fflush(stdout);
                platform::end_process(0);
            }
        }
        platform::MouseState& m = platform::mouse();
        if (m.event_flag) {
            m.event_flag = 0;
            std::printf("pointer %u %u %u\n", unsigned(m.x), unsigned(m.y), unsigned(m.buttons));
            std::fflush(stdout);
        }
    }
}

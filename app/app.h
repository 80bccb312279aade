// The application shell: start-up, the designer's main loop and the main menu.
#pragma once

#include <cstdint>

namespace app {

// The whole program: start-up, splash, main loop; leaves only through an exit.
[[noreturn]] void run_program();

// The designer's main loop; never returns.
[[noreturn]] void run_main_loop();

// Open the main menu, run it and carry out its result.
void open_main_menu();

// The byte the main menu's item routines leave for the loop.
enum MenuResult : uint8_t {
    kMenuNone = 0,
    kMenuCreate = 1,
    kMenuNewList = 2,
    kMenuLoaded = 3,
    kMenuSettingsChanged = 4,
    kMenuExit = 255,
};
uint8_t& menu_result();

}  // namespace app

// The application shell: start-up, the designer's main loop and the main menu.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// What the command line gives the start-up: a list to load after the splash screen (empty for
// none) and where the one line saying why it could not be loaded goes.
struct StartOptions {
    std::string file;
    void (*report)(std::string_view line) = nullptr;
};

// The whole program: start-up, splash, the list of the options loaded, main loop; leaves only
// through an exit. Without a file it starts exactly as with no command line.
[[noreturn]] void run_program(const StartOptions& options = {});

// The designer's main loop; never returns.
[[noreturn]] void run_main_loop();

// What the window's close button does (the platform's close handler): the normal exit at once
// when nothing is unsaved; otherwise the main loop asks at its next pass, as the close may come
// in the wait of any dialog.
void close_window();
// A close of the window that came with unsaved changes: "Save changes to name?", then the
// normal exit unless it was cancelled. Nothing when no close came. The main loop's every pass.
void answer_close_request();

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

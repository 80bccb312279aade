// Start-up in its fixed order (blocks, splash, keyboard, display, palette, mouse, engine, the
// command line's list, work area, main loop) and the two exits.
#include <cstdint>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/command_line.h"
#include "app/exits.h"
#include "app/splash.h"
#include "designer/file_dialogs.h"
#include "designer/recovery.h"
#include "designer/undo.h"
#include "engine/engine.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "platform/timing.h"

namespace app {

const char* const kExitCreditLine = "ZEMOKAR v" ZEMOKAR_VERSION " - the ZEMOKAR project, 2026";
const char* const kOutOfMemoryMessage = "Nema dosta memorije!";

namespace {
constexpr uint32_t kListBlockParagraphs = 312;
constexpr uint32_t kSlotStoreParagraphs = 1875;
constexpr uint32_t kReserveParagraphs = 626;

// The reserve block has no user; it is kept so that start-up asks for what it always asked.
uint8_t* g_reserve_block = nullptr;
}  // namespace

void normal_exit() {
    designer::end_recovery();
    platform::mouse_shutdown();
    platform::keyboard_remove();
    platform::set_text_mode();
    platform::write_console_highlighted(kExitCreditLine);
    platform::write_console("\r\n");
    platform::end_process(0);
}

void out_of_memory_exit() {
    platform::write_console(kOutOfMemoryMessage);
    platform::end_process(0);
}

namespace {
bool g_close_wanted = false;
}  // namespace

void close_window() {
    if (!designer::unsaved()) normal_exit();
    g_close_wanted = true;
}

void answer_close_request() {
    if (!g_close_wanted) return;
    g_close_wanted = false;
    if (designer::settle_unsaved_changes()) normal_exit();
}

namespace {
// The command line's list, loaded as the main menu's Load loads it; a file that cannot be loaded
// leaves the empty list and one line for the report.
void load_start_file(const StartOptions& options) {
    std::string problem;
    std::optional<std::string> name = name_for_the_dialogs(options.file, problem);
    if (name) problem = designer::load_named_list(*name);
    if (!problem.empty() && options.report) options.report(options.file + ": " + problem);
}
}  // namespace

void run_program(const StartOptions& options) {
    platform::set_close_handler(&close_window);
    platform::remove_temporary_file_on_signals();

    uint8_t* list_block = platform::obtain_memory(kListBlockParagraphs);
    if (!list_block) out_of_memory_exit();
    uint8_t* slot_store = platform::obtain_memory(kSlotStoreParagraphs);
    if (!slot_store) out_of_memory_exit();
    g_reserve_block = platform::obtain_memory(kReserveParagraphs);
    if (!g_reserve_block) out_of_memory_exit();

    lists::attach_store(list_block, slot_store);
    lists::reset_store();
    designer::show_window_title();  // before the window opens (the title reads the list)
    platform::calibrate_delay();

    show_splash_screen();

    platform::keyboard_install();
    platform::set_display_mode();
    platform::load_palette();
    platform::mouse_init();
    platform::set_pointer_colours(1, 15);
    if (engine::allocate_engine_buffer()) normal_exit();
    engine::set_colour_scheme(40, 1, 15, 7, 11, 200);
    // A list left unsaved by a designer that is gone is offered first, over the work area.
    designer::start_recovery(options.report);
    platform::hide_pointer();
    lists::redraw_work_area();
    platform::show_pointer();
    const bool recovered = designer::offer_recovery(options.report);
    if (!options.file.empty()) {
        if (!recovered) {
            load_start_file(options);
        } else if (options.report) {
            options.report(options.file + ": not loaded: the recovered list is open instead");
        }
    }
    // Undoing the first Load gives back the bare title.
    designer::track_with_the_list(designer::window_title_state);

    platform::hide_pointer();
    lists::redraw_work_area();
    platform::show_pointer();
    run_main_loop();
}

}  // namespace app

// The main menu: nine NormalButtons run as a dialog, their item routines leaving the menu result
// that is carried out once the menu has closed.
#include <array>
#include <string_view>

#include "app/app.h"
#include "app/exits.h"
#include "designer/colours_dialog.h"
#include "designer/file_dialogs.h"
#include "designer/objects.h"
#include "designer/undo.h"
#include "engine/builders.h"
#include "engine/colour_schemes.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/colours.h"
#include "platform/mouse.h"

namespace app {

namespace {
using engine::ActionResult;
using engine::Record;

ActionResult create_object(Record) {
    menu_result() = kMenuCreate;
    return ActionResult::EndAccepted;
}
// New, Load and Exit first settle unsaved changes; Cancel there leaves the menu open.
ActionResult new_list(Record) {
    if (!designer::settle_unsaved_changes()) return ActionResult::Continue;
    lists::reset_store();
    designer::mark_saved();
    menu_result() = kMenuNewList;
    return ActionResult::EndAccepted;
}
// Load sets its result before the dialog, so it stays 3 after a cancelled or failed attempt;
// Load and Add close the menu only when a file was read.
ActionResult load_list(Record) {
    menu_result() = kMenuLoaded;
    if (!designer::settle_unsaved_changes()) return ActionResult::Continue;
    return designer::run_load_dialog() ? ActionResult::EndAccepted : ActionResult::Continue;
}
ActionResult add_list(Record) {
    return designer::run_add_dialog() ? ActionResult::EndAccepted : ActionResult::Continue;
}
ActionResult save_list(Record) {
    designer::run_save_dialog();
    return ActionResult::Continue;
}
ActionResult export_list(Record) {
    designer::run_export_dialog();
    return ActionResult::Continue;
}
// The Miscellaneous dialog closes only through its Ok, and the menu closes after it.
ActionResult miscellaneous(Record) {
    designer::run_miscellaneous_dialog();
    menu_result() = kMenuSettingsChanged;
    return ActionResult::EndAccepted;
}
ActionResult exit_program(Record) {
    if (!designer::settle_unsaved_changes()) return ActionResult::Continue;
    menu_result() = kMenuExit;
    return ActionResult::EndAccepted;
}
ActionResult cancel(Record) {
    menu_result() = kMenuNone;
    return ActionResult::EndCancelled;
}

struct MenuItem {
    engine::Box box;
    uint16_t shortcut;
    std::string_view text;
    engine::Action routine;
};

constexpr uint16_t kItemStatus =
    engine::CrniOkvir | engine::Aktivan | engine::Postoji | engine::OneClick;  // 0x2d
constexpr int kItemCount = 9;

// In list order; each routine is both proc and repeat_proc.
// clang-format off
const MenuItem kMenuItems[kItemCount] = {
    {{200, 150, 400, 170}, 0x0263, "&Create new object", &create_object},  // Alt+C
    {{200, 170, 400, 190}, 0x026E, "&New object list",   &new_list},       // Alt+N
    {{200, 190, 400, 210}, 0x026C, "&Load object list",  &load_list},      // Alt+L
    {{200, 210, 400, 230}, 0x0261, "&Add another list",  &add_list},       // Alt+A
    {{200, 230, 400, 250}, 0x0273, "&Save object list",  &save_list},      // Alt+S
    {{200, 250, 400, 270}, 0x0265, "&Export list",       &export_list},    // Alt+E
    {{200, 270, 400, 290}, 0x026D, "&Miscellaneous",     &miscellaneous},  // Alt+M
    {{200, 290, 400, 310}, 0x0278, "E&xit program",      &exit_program},   // Alt+X
    {{200, 320, 400, 340}, 0x0007, "Cancel",             &cancel},         // Esc
};
// clang-format on
constexpr int kCancelItem = 8;
// Items drawn released at every opening (0-based).
constexpr std::array<int, 6> kReleasedItems = {0, 2, 4, 5, 7, 8};

// The window around the buttons: columns 191 to 410, rows 141 to 350.
constexpr uint16_t kWindowX = 191, kWindowY = 141, kWindowW = 219, kWindowH = 209;

struct MainMenu {
    engine::Arena arena{engine::kSegmentDesigner, 1024};
    std::array<engine::Ref, kItemCount> items{};
    engine::Ref list = 0;

    MainMenu() {
        for (int i = 0; i < kItemCount; ++i) {
            const MenuItem& item = kMenuItems[i];
            engine::Ref routine = engine::register_action(item.routine);
            items[size_t(i)] = arena.add(engine::make_normal_button(
                {item.box, kItemStatus, routine, item.shortcut}, routine, item.text));
        }
        list = arena.add_list(items);
    }
};

MainMenu& main_menu() {
    static MainMenu menu;
    return menu;
}

// Erase the menu window and draw the edited list again, leaving the rest of the screen.
void erase_menu() {
    platform::hide_pointer();
    engine::fill_rectangle(kWindowX, kWindowY, kWindowW, kWindowH, engine::work_area_colour());
    platform::show_pointer();
    engine::draw_list(lists::edited_list());
}
}  // namespace

uint8_t& menu_result() {
    static uint8_t result = kMenuNone;
    return result;
}

void open_main_menu() {
    MainMenu& menu = main_menu();
    engine::Ref cancel_item = menu.items[kCancelItem];
    engine::set_focus_object(cancel_item);
    engine::set_default_object(cancel_item);
    for (int i : kReleasedItems) Record(menu.items[size_t(i)]).set_flag(engine::Pritisnut, false);
    engine::draw_window(kWindowX, kWindowY, kWindowW, kWindowH, platform::colour_scheme().face);
    engine::draw_list(menu.list);
    platform::confine_pointer(0, 0, 639, 479);
    menu_result() = kMenuNone;
    engine::run_dialog(menu.list);

    switch (menu_result()) {
        case kMenuExit:
            normal_exit();
        case kMenuNewList:
        case kMenuLoaded:
        case kMenuSettingsChanged:
            lists::redraw_work_area();
            break;
        case kMenuCreate:
            designer::create_new_object();
            break;
        default:
            erase_menu();
            break;
    }
}

}  // namespace app

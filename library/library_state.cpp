// The library's shared state and the small helpers its files share.
#include "library/library_state.h"

#include "platform/mouse.h"
#include "platform/screen_globals.h"

namespace zemokar {

namespace {
Global g_global;
// What belongs to the screen whose state is live; the loaded lists are the process's (their
// segments are numbered across every screen, so no two share one).
[[maybe_unused]] const bool g_per_screen = platform::register_screen_globals(
    g_global.open, g_global.screen, g_global.running, g_global.shown, g_global.closing);
Screen::Impl* g_live = nullptr;  // the screen whose globals are the live ones
}  // namespace

Global& g() {
    return g_global;
}

Screen::Impl* live_screen() {
    return g_live;
}

void switch_to(Screen::Impl* screen) {
    if (screen == g_live) return;
    if (g_live) {
        // The frame a present noted is the live frame store's, which is about to move.
        if (g_live->library_host) g_live->library_host->shown();
        g_live->saved->swap_with_live();
    }
    g_live = nullptr;
    if (screen) {
        screen->saved->swap_with_live();
        g_live = screen;
    }
}

Entered::Entered(Screen::Impl* screen) : previous_(g_live) {
    // A call from a routine, change call or timer of the live screen returns to it afterwards:
    // its engine is on the stack.
    back_ = previous_ && previous_ != screen &&
            (previous_->fiber.inside() || previous_->program_calls() > 0 || !g().running.empty());
    if (screen) switch_to(screen);
}

Entered::~Entered() {
    if (back_) switch_to(previous_);
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string a_or_an(std::string_view name) {
    const bool vowel = !name.empty() && std::string_view("AEIOUaeiou").find(name[0]) != name.npos;
    return (vowel ? "an " : "a ") + std::string(name);
}

List::Impl& live(const std::unique_ptr<List::Impl>& impl) {
    if (!impl) throw Error("zemokar: this List was moved from, so it holds no list");
    if (impl->number < 0 || !impl->screen)
        throw Error("list " + quoted(impl->name) + ": its screen is closed");
    return *impl;
}


void on_close() {
    throw WindowClosed{};
}

void draw_now(Record record) {
    platform::hide_pointer();
    engine::draw_object(record);
    platform::show_pointer();
}

void require_screen(std::string_view what) {
    if (!g().open) throw Error("zemokar: " + std::string(what) + " needs an open screen");
}

}  // namespace zemokar

// The globals that belong to one screen, for a program that keeps several screens side by side
// (the library): each module registers its own once, at start, and every screen keeps a saved set
// that is swapped with the live globals when a call goes to another screen. The designer and the
// tool have one screen and never swap, so their code reads the globals as plain globals.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace screen_globals_detail {
struct Registered {
    void* live;
    std::shared_ptr<void> (*make)();  // a value-initialised copy
    void (*swap)(void* live, void* saved);
};
void add(const Registered& registered);
const std::vector<Registered>& all();

template <class T>
void add_one(T& live) {
    add({&live, [] { return std::shared_ptr<void>(std::make_shared<T>()); },
         [](void* a, void* b) {
             using std::swap;
             swap(*static_cast<T*>(a), *static_cast<T*>(b));
         }});
}
}  // namespace screen_globals_detail

// Registers globals of a module as a screen's; true, so that a module can call it in the
// initialiser of a constant. Call it before the first SavedGlobals is made (at start).
template <class... T>
bool register_screen_globals(T&... live) {
    (screen_globals_detail::add_one(live), ...);
    return true;
}

// One screen's copy of every registered global, as value-initialised at first (the screen's
// start then sets them as the program's start does). Costs the globals' size (the frame store's
// 300 KB most); a swap copies them three times.
class SavedGlobals {
  public:
    SavedGlobals();
    // The live globals and this copy trade places.
    void swap_with_live();

  private:
    std::vector<std::shared_ptr<void>> copies_;
};

}  // namespace platform

// The registry of the globals that belong to a screen, and the saved sets of them.
#include "platform/screen_globals.h"

namespace platform {

namespace screen_globals_detail {
namespace {
std::vector<Registered>& registry() {
    static std::vector<Registered> registered;
    return registered;
}
}  // namespace
void add(const Registered& registered) {
    registry().push_back(registered);
}
const std::vector<Registered>& all() {
    return registry();
}
}  // namespace screen_globals_detail

SavedGlobals::SavedGlobals() {
    for (const auto& r : screen_globals_detail::all()) copies_.push_back(r.make());
}

void SavedGlobals::swap_with_live() {
    const auto& all = screen_globals_detail::all();
    for (size_t i = 0; i < all.size() && i < copies_.size(); ++i) {
        all[i].swap(all[i].live, copies_[i].get());
    }
}

}  // namespace platform

// The library's shared state and the small helpers its files share.
#include "library/library_state.h"

#include "platform/mouse.h"

namespace zemokar {

Global& g() {
    static Global global;
    return global;
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// A designer name field up to its first space (or zero), as the preview and the header read it.
std::string name_text(std::span<const uint8_t> field) {
    std::string name;
    for (uint8_t c : field) {
        if (c == ' ' || c == 0) break;
        name.push_back(char(c));
    }
    return name;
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

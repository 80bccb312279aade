// The screen: opening it over a host, its scheme and font, and loading lists onto it.
#include <cerrno>
#include <cstring>

#include "engine/colour_schemes.h"
#include "files/object_list_file.h"
#include "library/library_state.h"
#include "platform/colours.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "platform/text.h"

namespace zemokar {

void refuse_second_screen() {
    if (g().open) {
        throw Error(
            "zemokar: a screen is open already; the engine's state is global, so a process has "
            "one screen at a time");
    }
}

std::unique_ptr<Screen> make_screen(std::unique_ptr<Screen::Impl> impl) {
    refuse_second_screen();
    Global& gl = g();
    platform::attach_host(impl->host.get());
    platform::colour_scheme() = platform::ColourScheme{};
    platform::set_current_font(1);
    platform::keyboard() = platform::KeyboardState{};
    platform::mouse_reset();
    engine::reset_engine();
    platform::set_close_handler(&on_close);
    platform::keyboard_install();
    platform::set_display_mode();
    platform::load_palette();
    platform::mouse_init();
    platform::set_pointer_colours(1, 15);
    if (engine::allocate_engine_buffer()) {
        platform::attach_host(nullptr);
        throw Error("zemokar: no memory for the engine's staging buffer");
    }
    engine::apply_colour_scheme(1);
    engine::apply_font_box(1);
    gl.open = true;
    gl.screen = impl.get();
    gl.closing = false;
    gl.shown = nullptr;
    std::unique_ptr<Screen> screen(new Screen(std::move(impl)));
    return screen;
}

Screen::Screen(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    script_.impl_ = impl_.get();
}

Screen::~Screen() {
    Global& gl = g();
    platform::mouse_shutdown();
    platform::keyboard_remove();
    platform::set_text_mode();
    platform::set_close_handler(nullptr);
    engine::reset_engine();
    platform::attach_host(nullptr);
    gl.open = false;
    gl.screen = nullptr;
    gl.shown = nullptr;
    gl.running.clear();
}

std::unique_ptr<Screen> Screen::open_headless() {
    refuse_second_screen();
    auto impl = std::make_unique<Impl>();
    auto host = std::make_unique<platform::headless::HeadlessHost>();
    impl->headless = host.get();
    impl->host = std::move(host);
    return make_screen(std::move(impl));
}

void Screen::set_scheme(int scheme) {
    if (scheme < 1 || scheme > engine::kSchemeCount) {
        throw Error("zemokar: colour scheme " + std::to_string(scheme) + " is not one of 1 to 4");
    }
    engine::apply_colour_scheme(scheme);
}

void Screen::set_font(int font) {
    if (font < 1 || font > engine::kFontBoxCount) {
        throw Error("zemokar: font " + std::to_string(font) + " is not one of 1 to 4");
    }
    engine::apply_font_box(font);
}

namespace {
// The refusal of a file or image larger than the largest object-list file.
Error too_long(const std::string& who) {
    return Error(who + ": is longer than any object-list file (at most " +
                 std::to_string(files::kLargestFileBytes) + " bytes)");
}
}  // namespace

List Screen::load_file(const std::string& path) {
    require_screen("loading " + path);
    // As the designer's Load tells them apart: the host's open or read sets errno; a file read
    // whole without it that gives no bytes was longer than any object-list file.
    if (path.empty()) throw Error("zemokar: load_file() needs a file name");
    errno = 0;
    std::optional<std::vector<uint8_t>> bytes = files::read_whole_file(path);
    if (!bytes) {
        if (errno != 0) throw Error(path + ": cannot be opened: " + std::strerror(errno));
        throw too_long(path);
    }
    if (errno != 0) throw Error(path + ": cannot be read: " + std::strerror(errno));
    return load(*bytes, path);
}

List Screen::load(std::span<const unsigned char> bytes, std::string_view name) {
    require_screen("loading " + std::string(name));
    Global& gl = g();
    const std::string who(name);
    if (bytes.size() > files::kLargestFileBytes) {
        throw too_long(who);
    }
    const std::optional<files::ListImage> image =
        files::check_file_image(bytes, size_t(lists::kSlotCount));
    if (!image) throw Error(who + ": " + files::file_image_fault(bytes));
    int number = -1;
    for (int i = 0; i < kMaxLists; ++i) {
        if (!gl.lists[size_t(i)]) {
            number = i;
            break;
        }
    }
    if (number < 0) {
        throw Error(who + ": " + std::to_string(kMaxLists) +
                    " lists are loaded already, as many as a screen holds");
    }
    auto l = std::make_unique<List::Impl>();
    l->name = who;
    l->count = image->slots.size();
    l->segment = uint16_t(kFirstSegment + number * kSegmentsPerList);
    l->slots.assign(std::max<size_t>(l->count, 1) * lists::kSlotBytes, 0);
    for (size_t i = 0; i < l->count; ++i) {
        std::copy(image->slots[i].begin(), image->slots[i].end(),
                  l->slots.begin() + std::ptrdiff_t(i * lists::kSlotBytes));
        l->slots[i * lists::kSlotBytes] = 1;  // in use, as the designer marks a loaded slot
        const std::span<const uint8_t> slot = image->slots[i];
        l->object_names.push_back(name_text(slot.subspan(lists::kNameOffset, lists::kNameBytes)));
        l->routine_names.push_back(
            name_text(slot.subspan(lists::kRoutineNameOffset, lists::kRoutineNameBytes)));
    }
    l->entries.assign((l->count + 1) * 4, 0);
    engine::register_arena(l->segment, l->slots, lists::kSlotBytes);
    engine::register_arena(uint16_t(l->segment + 1), l->entries);
    for (size_t i = 0; i < l->count; ++i) {
        Record::over(l->entries).set_u32(4 * i, l->slot_ref(i));
    }
    l->number = number;
    gl.lists[size_t(number)] = l.get();
    prepare(*l);
    return List(std::move(l));
}

List Screen::load(const unsigned char* bytes, std::size_t size, std::string_view name) {
    return load(std::span<const unsigned char>(bytes, size), name);
}

Script& Screen::script() {
    if (!impl_->headless) throw Error("zemokar: script() needs the headless screen");
    return script_;
}

}  // namespace zemokar

// The screen: opening it over a host, its scheme and font, and loading lists onto it.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/colour_schemes.h"
#include "files/object_list_file.h"
#include "library/file_kind.h"
#include "library/library_state.h"
#include "platform/colours.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "platform/text.h"

namespace zemokar {

namespace {
int g_windows = 0;  // window screens open: SDL's events are the process's, so one at most
}

// The count rises at the end of make_screen() and falls in the destructor, so an opening that
// throws leaves it as it was.
void refuse_second_window() {
    if (g_windows > 0) {
        throw Error(
            "zemokar: a window is open already; a process has one window screen at a time (open "
            "other screens embedded or headless beside it)");
    }
}

// Takes a state whose host is already set; one without a library_host counts as the window. If it
// throws, the state and its host are destroyed with the argument, so neither may stay attached.
std::unique_ptr<Screen> make_screen(std::unique_ptr<Screen::Impl> impl) {
    if (!impl->library_host) refuse_second_window();
    // Made before switch_to(), because it holds this screen's engine and platform state whenever
    // another screen is live.
    impl->saved = std::make_unique<platform::SavedGlobals>();
    Screen::Impl* before = live_screen();
    switch_to(impl.get());
    Global& gl = g();
    // The platform and engine calls from here on work on the live screen's state, so they must
    // follow switch_to().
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
    // A true result means the allocation failed. The host is detached while this screen is still
    // live, then the screen that was live before comes back, so the caller finds it as it was.
    if (engine::allocate_engine_buffer()) {
        platform::attach_host(nullptr);
        switch_to(before);
        throw Error("zemokar: no memory for the engine's staging buffer");
    }
    engine::apply_colour_scheme(1);
    engine::apply_font_box(1);
    impl->hook = make_wait_hook(*impl);
    platform::set_wait_hook(impl->hook.get());
    gl.open = true;
    // From here screen_state() accepts this screen, since it compares this very pointer.
    gl.screen = impl.get();
    gl.closing = false;
    gl.shown = nullptr;
    if (!impl->library_host) ++g_windows;
    // Moving the unique_ptr leaves the Impl at its address, so gl.screen and the hook's reference
    // to it stay valid.
    std::unique_ptr<Screen> screen(new Screen(std::move(impl)));
    return screen;
}

Screen::Screen(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    // Screen::Impl derives from Script::Impl, so the script borrows the same state; impl_ alone
    // owns it.
    script_.impl_ = impl_.get();
}

Screen::~Screen() {
    // The rest of the destructor works through g() and the platform's globals, which must be this
    // screen's and not those of another one that was live.
    switch_to(impl_.get());
    Global& gl = g();
    // Comes before the lists are touched: the fiber's stack refers to the open lists and to this
    // state, and it has to unwind while both still exist.
    stop_fiber(*impl_);
    // Its lists give up their arenas and are closed for calls, also on a screen opened later.
    for (List::Impl* l : gl.lists) {
        // The table also holds other screens' lists, so the owner is checked. The program may keep
        // its List objects longer than the screen; the null screen marks those as closed.
        if (l && l->screen == impl_.get()) {
            l->detach();
            l->screen = nullptr;
        }
    }
    for (List::Impl* l : impl_->open) l->is_open = false;
    impl_->open.clear();
    impl_->draw_cache.reset();
    // The hook and the host belong to impl_, which is destroyed after this body, so the platform
    // must let go of both pointers here.
    platform::set_wait_hook(nullptr);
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
    if (!impl_->library_host) --g_windows;
    switch_to(nullptr);
}

std::unique_ptr<Screen> Screen::open_headless() {
    auto impl = std::make_unique<Impl>();
    auto host = std::make_unique<LibraryHost>(false);
    // The raw pointers are taken before the host is moved into impl; the move changes the owner,
    // not the object's address.
    impl->headless = host.get();
    impl->library_host = host.get();
    impl->host = std::move(host);
    return make_screen(std::move(impl));
}

std::unique_ptr<Screen> Screen::open_embedded() {
    auto impl = std::make_unique<Impl>();
    auto host = std::make_unique<LibraryHost>(true);
    impl->library_host = host.get();
    // This flag lets embedded_host() accept the screen's input calls. The headless pointer stays
    // null, so script() refuses this screen.
    impl->embedded = true;
    impl->host = std::move(host);
    return make_screen(std::move(impl));
}

Screen::Impl& impl_of(const Screen& screen) {
    return *screen.impl_;
}

Screen::Impl& screen_state(const Screen::Impl* impl, std::string_view what) {
    // A null state is refused as well as one that is not the live state's screen, so callers may
    // use the result without a check.
    if (!impl || g().screen != impl) {
        throw Error("zemokar: " + std::string(what) + " on a screen that is closed");
    }
    return *g().screen;
}

std::vector<unsigned char> Screen::frame() const {
    const Entered entered(impl_.get());
    Impl& s = screen_state(impl_.get(), "frame()");
    // The picture the host last showed comes first. Before there is one, and on a window screen,
    // which has no library_host, the live frame store is copied: width times height bytes, one a
    // pixel.
    if (s.library_host && !s.library_host->shown().empty()) return s.library_host->shown();
    const platform::FrameStore& f = platform::frame();
    return std::vector<unsigned char>(f.data(), f.data() + size_t(f.width()) * size_t(f.height()));
}

std::vector<unsigned char> Screen::palette() const {
    const Entered entered(impl_.get());
    Impl& s = screen_state(impl_.get(), "palette()");
    // The shown palette counts only at its full 768 bytes, 256 colours of three components;
    // otherwise the live palette is used. Both hold 6-bit components, widened to 8 bits below.
    const uint8_t* rgb6 = s.library_host && s.library_host->shown_palette().size() == 768
                              ? s.library_host->shown_palette().data()
                              : platform::palette().data();
    std::vector<unsigned char> rgb(768);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = platform::eight_bit_component(rgb6[i]);
    return rgb;
}

Rect Screen::changed() const {
    const Entered entered(impl_.get());
    Impl& s = screen_state(impl_.get(), "changed()");
    // advance() clears the host's record as it starts, so this covers what changed since the last
    // advance began. Without a library_host no record is kept, and the whole frame is given.
    if (s.library_host) return s.library_host->changed();
    return {0, 0, platform::frame().width(), platform::frame().height()};
}

namespace {
LibraryHost& embedded_host(const Screen::Impl* impl, std::string_view what) {
    // A closed screen is refused first, so the message about the kind of screen is given for an
    // open one only.
    const Screen::Impl& s = screen_state(impl, what);
    if (!s.embedded) {
        throw Error("zemokar: " + std::string(what) +
                    " needs an embedded screen; this one takes its input from " +
                    (s.headless ? "its script" : "the window"));
    }
    return *s.library_host;
}
}  // namespace

void Screen::pointer_move(int x, int y) {
    const Entered entered(impl_.get());
    // Positions outside the 640 by 480 screen are pulled to its edge: (700, -5) becomes (639, 0).
    embedded_host(impl_.get(), "pointer_move()").move(std::clamp(x, 0, 639), std::clamp(y, 0, 479));
}

void Screen::pointer_button(Button button, bool down) {
    const Entered entered(impl_.get());
    LibraryHost& h = embedded_host(impl_.get(), "pointer_button()");
    const uint8_t bit =
        button == Button::Left ? platform::headless::kLeft : platform::headless::kRight;
    if (down) {
        h.press(bit);
    } else {
        h.release(bit);
    }
}

void Screen::key_down(Key key) {
    const Entered entered(impl_.get());
    const KeyCode code = key_code(key);
    embedded_host(impl_.get(), "key_down()").key_down(code.make, code.extended);
}

void Screen::key_up(Key key) {
    const Entered entered(impl_.get());
    const KeyCode code = key_code(key);
    embedded_host(impl_.get(), "key_up()").key_up(code.make, code.extended);
}

void Screen::type_text(std::string_view utf8) {
    const Entered entered(impl_.get());
    LibraryHost& h = embedded_host(impl_.get(), "type_text()");
    // The whole text is checked before any of it is typed, so a refused text types nothing.
    // Control characters such as tab and newline are refused too, being below 0x20.
    for (size_t i = 0; i < utf8.size(); ++i) {
        const uint8_t c = uint8_t(utf8[i]);
        if (c >= 0x20 && c <= 0x7E) continue;
        // The whole character in the message: its UTF-8 bytes up to the next lead byte.
        size_t end = i + 1;
        while (end < utf8.size() && (uint8_t(utf8[end]) & 0xC0) == 0x80) ++end;
        // Room for a space, two digits and the closing zero. For the bytes C3 A9, the scan above
        // stops after A9, a continuation byte, and the message reads "C3 A9".
        char hex[8];
        std::string bytes;
        for (size_t k = i; k < end; ++k) {
            std::snprintf(hex, sizeof hex, "%s%02X", k == i ? "" : " ", unsigned(uint8_t(utf8[k])));
            bytes += hex;
        }
        throw Error("zemokar: type_text(): the character of bytes " + bytes +
                    " is not one a key types (printable ASCII)");
    }
    h.type(utf8);
}

void Screen::set_scheme(int scheme) {
    const Entered entered(impl_.get());
    // Schemes count from 1, so 0 is refused too; the check comes before the engine is touched, and
    // a refused number leaves the present scheme.
    if (scheme < 1 || scheme > engine::kSchemeCount) {
        throw Error("zemokar: colour scheme " + std::to_string(scheme) + " is not one of 1 to 4");
    }
    engine::apply_colour_scheme(scheme);
}

void Screen::set_font(int font) {
    const Entered entered(impl_.get());
    if (font < 1 || font > engine::kFontBoxCount) {
        throw Error("zemokar: font " + std::to_string(font) + " is not one of 1 to 4");
    }
    engine::apply_font_box(font);
}

namespace {
// The refusal of a file or image larger than the largest object-list file.
Error too_long(const std::string& who) {
    // Returned rather than thrown, so load_file() and load() give the same words under their own
    // name for the source.
    return Error(who + ": is longer than any object-list file (at most " +
                 std::to_string(files::kLargestFileBytes) + " bytes)");
}
}  // namespace

List Screen::load_file(const std::string& path) {
    const Entered entered(impl_.get());
    require_screen("loading " + path);
    // As the designer's Load tells them apart: the host's open or read sets errno; a file read
    // whole without it that gives no bytes was longer than any object-list file.
    if (path.empty()) throw Error("zemokar: load_file() needs a file name");
    // An empty answer means the path can be read as a file; any other text says what it is and
    // ends the load.
    if (const std::string kind = not_regular_file(path); !kind.empty())
        throw Error(path + ": " + kind);
    // Calls that succeed need not reset errno. A value left from earlier would make a file that is
    // too long look like one that cannot be opened.
    errno = 0;
    std::optional<std::vector<uint8_t>> bytes = files::read_whole_file(path);
    if (!bytes) {
        if (errno != 0) throw Error(path + ": cannot be opened: " + std::strerror(errno));
        throw too_long(path);
    }
    // Bytes came back but errno was set on the way, so they may be incomplete and are not loaded.
    if (errno != 0) throw Error(path + ": cannot be read: " + std::strerror(errno));
    return load(*bytes, path);
}

List Screen::load(std::span<const unsigned char> bytes, std::string_view name) {
    const Entered entered(impl_.get());
    require_screen("loading " + std::string(name));
    Global& gl = g();
    const std::string who(name);
    if (bytes.size() > files::kLargestFileBytes) {
        throw too_long(who);
    }
    // The image is checked before a number is taken or an arena registered, so a refused file
    // leaves nothing to undo.
    const std::optional<files::ListImage> image =
        files::check_file_image(bytes, size_t(lists::kSlotCount));
    if (!image) throw Error(who + ": " + files::file_image_fault(bytes));
    // Takes the lowest free place in the table, which all screens of the process share.
    int number = -1;
    for (int i = 0; i < kMaxLists; ++i) {
        if (!gl.lists[size_t(i)]) {
            number = i;
            break;
        }
    }
    if (number < 0) {
        throw Error(who + ": " + std::to_string(kMaxLists) +
                    " lists are loaded already, as many as the screens of a process hold");
    }
    auto l = std::make_unique<List::Impl>();
    l->name = who;
    // The destructor finds a screen's lists by this pointer.
    l->screen = live_screen();
    l->count = image->slots.size();
    // Each number has its own block of segments: the first holds the slots, the next one the
    // entries.
    l->segment = uint16_t(kFirstSegment + number * kSegmentsPerList);
    // An empty list still gets the bytes of one slot, so its arena is never of size zero.
    l->slots.assign(std::max<size_t>(l->count, 1) * lists::kSlotBytes, 0);
    for (size_t i = 0; i < l->count; ++i) {
        std::copy(image->slots[i].begin(), image->slots[i].end(),
                  l->slots.begin() + std::ptrdiff_t(i * lists::kSlotBytes));
        l->slots[i * lists::kSlotBytes] = 1;  // in use, as the designer marks a loaded slot
        const std::span<const uint8_t> slot = image->slots[i];
        l->object_names.push_back(lists::text_of_field(slot.subspan(lists::kNameOffset, lists::kNameBytes)));
        l->routine_names.push_back(
            lists::text_of_field(slot.subspan(lists::kRoutineNameOffset, lists::kRoutineNameBytes)));
    }
    // One 4-byte reference for each slot and a zero after the last: three slots make 16 bytes,
    // with references at 0, 4 and 8 and the zero at 12.
    l->entries.assign((l->count + 1) * 4, 0);
    engine::register_arena(l->segment, l->slots, lists::kSlotBytes);
    engine::register_arena(uint16_t(l->segment + 1), l->entries);
    for (size_t i = 0; i < l->count; ++i) {
        Record::over(l->entries).set_u32(4 * i, l->slot_ref(i));
    }
    l->number = number;
    // The table only borrows the list; the List returned below owns it.
    gl.lists[size_t(number)] = l.get();
    prepare(*l);
    return List(std::move(l));
}

List Screen::load(const unsigned char* bytes, std::size_t size, std::string_view name) {
    const Entered entered(impl_.get());
    // A null pointer with size 0 passes and goes on as an empty image, which the checks in the
    // other load() judge.
    if (!bytes && size > 0)
        throw Error(std::string(name) + ": no bytes (a null pointer) for a size of " +
                    std::to_string(size));
    return load(std::span<const unsigned char>(bytes, size), name);
}

Script& Screen::script() {
    const Entered entered(impl_.get());
    if (!impl_->headless) throw Error("zemokar: script() needs the headless screen");
    return script_;
}

}  // namespace zemokar

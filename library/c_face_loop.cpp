// The C face of the program's own loop: the embedded screen, its input and frame, timers and
// modeless lists, over Screen::open_embedded, advance, after/every and List::open and the rest.
#include <cstring>
#include <type_traits>

#include "library/c_face.h"

using namespace zemokar::c_face;

namespace {

// A C enum's value as the caller passed it, read without loading the enum: a value outside its
// enumerators (which C allows) must be refused, not read.
template <class Enum>
int raw_value(const Enum& value) {
    // The underlying type is the compiler's choice, so the copy takes its width from the enum
    // itself. Where it is unsigned, a caller's -1 is stored as 4294967295 and comes back from the
    // int cast as -1, which the callers' checks refuse.
    std::underlying_type_t<Enum> raw;
    std::memcpy(&raw, &value, sizeof raw);
    return int(raw);
}

// A key of the embedded screen's input: the modifiers too.
zemokar::Key input_key_of(int raw) {
    // key_of names only Tab to End, the keys a script presses.
    if (raw < ZEMOKAR_KEY_TAB || raw > ZEMOKAR_KEY_ALT)
        throw InvalidArgument{"key " + std::to_string(raw) + " is none of Tab to Alt"};
    // The cast back to the enum comes after the range check, so the switch sees only numbers from
    // Tab to Alt.
    const auto key = zemokar_key(raw);
    switch (key) {
        case ZEMOKAR_KEY_SHIFT:
            return zemokar::Key::Shift;
        case ZEMOKAR_KEY_CTRL:
            return zemokar::Key::Ctrl;
        case ZEMOKAR_KEY_ALT:
            return zemokar::Key::Alt;
        default:
            return key_of(key);
    }
}

// Without a default, a compiler that warns of unhandled enumerators points here when a ChangeKind
// is added. Scroll leaves by break so that every path ends in a return.
zemokar_change_kind kind_of(zemokar::ChangeKind kind) {
    switch (kind) {
        case zemokar::ChangeKind::Text:
            return ZEMOKAR_CHANGE_TEXT;
        case zemokar::ChangeKind::Checked:
            return ZEMOKAR_CHANGE_CHECKED;
        case zemokar::ChangeKind::Row:
            return ZEMOKAR_CHANGE_ROW;
        case zemokar::ChangeKind::Scroll:
            break;
    }
    return ZEMOKAR_CHANGE_SCROLL;
}

// Bytes copied into the program's buffer of size bytes, refused when it holds fewer (the
// message as zemokar_script_frame's: "the pixels hold 16 bytes, the frame 307200").
void copy_out(const std::vector<unsigned char>& bytes, unsigned char* out, size_t size,
              const char* what, const char* whole) {
    need(out, what);
    // A larger buffer is accepted: of 400000 bytes given for a frame of 307200, the last 92800
    // stay as they were. A refused call writes nothing.
    if (size < bytes.size()) {
        throw InvalidArgument{std::string(what) + " hold " + std::to_string(size) + " bytes, " +
                              whole + " " + std::to_string(bytes.size())};
    }
    std::memcpy(out, bytes.data(), bytes.size());
}

}  // namespace

extern "C" {

int zemokar_open_embedded(zemokar_screen** screen) {
    return guarded(__func__, [&] {
        // Checked first, so that no screen is opened that could not be handed over. The handle
        // stays with the unique_ptr until open_embedded() has returned; if that throws, the handle
        // is freed and *screen keeps its old value.
        need(screen, "the screen's out pointer");
        auto handle = std::make_unique<zemokar_screen>();
        handle->screen = zemokar::Screen::open_embedded();
        *screen = handle.release();
    });
}

int zemokar_advance(zemokar_screen* screen, int ms) {
    return guarded(__func__, [&] { screen_of(screen).advance(ms); });
}

int zemokar_frame(zemokar_screen* screen, unsigned char* pixels, size_t size) {
    return guarded(__func__, [&] {
        copy_out(screen_of(screen).frame(), pixels, size, "the pixels", "the frame");
    });
}

int zemokar_palette(zemokar_screen* screen, unsigned char* colours, size_t size) {
    return guarded(__func__, [&] {
        copy_out(screen_of(screen).palette(), colours, size, "the colours", "the palette");
    });
}

int zemokar_changed(zemokar_screen* screen, zemokar_rect* changed) {
    return guarded(__func__, [&] {
        const zemokar::Rect r = screen_of(screen).changed();
        // The braces fill the C rectangle by position, so its fields must stay in the order x, y,
        // width, height.
        need(changed, "the rectangle's out pointer") = {r.x, r.y, r.width, r.height};
    });
}

int zemokar_pointer_move(zemokar_screen* screen, int x, int y) {
    return guarded(__func__, [&] { screen_of(screen).pointer_move(x, y); });
}

int zemokar_pointer_button(zemokar_screen* screen, zemokar_button button, int down) {
    return guarded(__func__, [&] {
        // The button is judged before the screen, so a call with both wrong reports the button.
        // Any nonzero down counts as pressed.
        const int raw = raw_value(button);
        if (raw != ZEMOKAR_BUTTON_LEFT && raw != ZEMOKAR_BUTTON_RIGHT)
            throw InvalidArgument{"button " + std::to_string(raw) +
                                  " is neither ZEMOKAR_BUTTON_LEFT nor ZEMOKAR_BUTTON_RIGHT"};
        // Left and Right are all that the check lets through, so whatever is not Left is Right
        // here; a third button would need both places changed.
        screen_of(screen).pointer_button(
            raw == ZEMOKAR_BUTTON_LEFT ? zemokar::Button::Left : zemokar::Button::Right, down != 0);
    });
}

int zemokar_key_down(zemokar_screen* screen, zemokar_key key) {
    // The screen is looked up before the key is translated, so a closed screen is reported ahead
    // of a bad key.
    return guarded(__func__, [&] { screen_of(screen).key_down(input_key_of(raw_value(key))); });
}

int zemokar_key_up(zemokar_screen* screen, zemokar_key key) {
    return guarded(__func__, [&] { screen_of(screen).key_up(input_key_of(raw_value(key))); });
}

int zemokar_type_text(zemokar_screen* screen, const char* utf8) {
    return guarded(__func__, [&] { screen_of(screen).type_text(text_of(utf8, "the text")); });
}

int zemokar_after(zemokar_screen* screen, int ms, zemokar_timer_code code, void* user,
                  zemokar_timer* timer) {
    return guarded(__func__, [&] {
        zemokar::Screen& s = screen_of(screen);
        // A null code must be caught here: once wrapped in the lambda it makes a std::function
        // that is not empty, and the null would only show when the timer runs.
        need(code, "the timer's code");
        need(timer, "the timer's out pointer") = s.after(ms, [code, user] { code(user); });
    });
}

int zemokar_every(zemokar_screen* screen, int ms, zemokar_timer_code code, void* user,
                  zemokar_timer* timer) {
    return guarded(__func__, [&] {
        zemokar::Screen& s = screen_of(screen);
        need(code, "the timer's code");
        // The lambda keeps the user pointer, not what it points to, so the program must keep that
        // alive for as long as the timer can run.
        need(timer, "the timer's out pointer") = s.every(ms, [code, user] { code(user); });
    });
}

int zemokar_cancel(zemokar_screen* screen, zemokar_timer timer) {
    return guarded(__func__, [&] { screen_of(screen).cancel(timer); });
}

int zemokar_open(zemokar_list* list) {
    return guarded(__func__, [&] { list_of(list).open(); });
}

int zemokar_close(zemokar_list* list) {
    return guarded(__func__, [&] { list_of(list).close(); });
}

int zemokar_is_open(zemokar_list* list, int* open) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        need(open, "the out pointer") = l.is_open() ? 1 : 0;
    });
}

int zemokar_raise(zemokar_list* list) {
    return guarded(__func__, [&] { list_of(list).raise(); });
}

int zemokar_on_end(zemokar_list* list, zemokar_end_code code, void* user) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        need(code, "the code");
        // The Ending is passed as two separate arguments; result is handed over even when
        // cancelled is 1.
        l.on_end([code, user](zemokar::Ending e) { code(user, e.cancelled ? 1 : 0, e.result); });
    });
}

int zemokar_on_change(zemokar_list* list, const char* object, zemokar_change_code code,
                      void* user) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        // List::on_change() refuses an empty function, but a lambda holding a null code would pass
        // that test. Setting a code again for the same object replaces the earlier one.
        need(code, "the code");
        l.on_change(text_of(object, "the object"), [code, user](const zemokar::Change& change) {
            // The name belongs to the Change, which lasts only for this call, so a program that
            // wants it later must copy it.
            code(user, change.object.c_str(), kind_of(change.kind));
        });
    });
}

int zemokar_acting(zemokar_list* list, const char** object) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        need(object, "the object's out pointer");
        // acting() returns a temporary string, so it is kept in the handle for the pointer to
        // outlive this call; a later call that sets answer makes the pointer stale. With no
        // routine or change call running, the program gets an empty string, not null.
        list->answer = l.acting();
        *object = list->answer.c_str();
    });
}

}  // extern "C"

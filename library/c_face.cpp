// The C face of the screen, the script and the lists: each call checks its pointers, runs the
// C++ call inside guarded() and hands its answer out through the out pointers.
#include "library/c_face.h"

#include <array>
#include <cstring>
#include <new>
#include <string_view>

namespace zemokar::c_face {

// One string for each thread, made on the first call in that thread. Callers get a reference to
// it, so what one thread writes never shows up in another thread's zemokar_last_error().
std::string& last_error() {
    thread_local std::string message;
    return message;
}

// Looks the key up in a table instead of casting, so the result does not depend on the two enums
// having equal numbers. The table stops at End: the modifiers find no entry and are refused, as is
// any stray integer a C caller passes. ZEMOKAR_KEY_SHIFT, which is 12, gives "key 12 is none of
// Tab to End". A key added to the C enum needs a row here, and the array's size of 12 must grow
// with it.
Key key_of(zemokar_key key) {
    // clang-format off
    static constexpr std::array<std::pair<zemokar_key, Key>, 12> kKeys = {{
        {ZEMOKAR_KEY_TAB,       Key::Tab},
        {ZEMOKAR_KEY_ENTER,     Key::Enter},
        {ZEMOKAR_KEY_ESC,       Key::Esc},
        {ZEMOKAR_KEY_SPACE,     Key::Space},
        {ZEMOKAR_KEY_BACKSPACE, Key::Backspace},
        {ZEMOKAR_KEY_DELETE,    Key::Delete},
        {ZEMOKAR_KEY_UP,        Key::Up},
        {ZEMOKAR_KEY_DOWN,      Key::Down},
        {ZEMOKAR_KEY_LEFT,      Key::Left},
        {ZEMOKAR_KEY_RIGHT,     Key::Right},
        {ZEMOKAR_KEY_HOME,      Key::Home},
        {ZEMOKAR_KEY_END,       Key::End},
    }};
    // clang-format on
    for (const auto& [c_key, library_key] : kKeys) {
        if (c_key == key) return library_key;
    }
    throw InvalidArgument{"key " + std::to_string(int(key)) + " is none of Tab to End"};
}

namespace {

// The C answer of a routine as the library's Action.
Action action_of(int answer, int result, std::string_view routine) {
    // result counts only for accept and cancel; with ZEMOKAR_GO_ON, whatever the routine stored
    // there is dropped.
    switch (answer) {
        case ZEMOKAR_GO_ON:
            return Action::go_on();
        case ZEMOKAR_ACCEPT:
            return Action::accept(result);
        case ZEMOKAR_CANCEL:
            return Action::cancel(result);
        default:
            // Thrown while the library is running the bound routine, so it travels out through the
            // library's own call before guarded() in the outer C function sees it.
            throw CallbackFailed{"routine '" + std::string(routine) + "' answered " +
                                 std::to_string(answer) +
                                 ", none of ZEMOKAR_GO_ON, ZEMOKAR_ACCEPT and ZEMOKAR_CANCEL"};
    }
}

// Makes views, not copies: the vector does not own the characters, so a caller that hands them on
// for longer use must copy them first, as zemokar_set_rows does. The same what names the array and
// each of its entries in messages.
std::vector<std::string_view> names_of(const char* const* names, size_t count, const char* what) {
    // With count 0 the array is never read, so a null array is accepted then and gives an empty
    // vector.
    if (count > 0) need(names, what);
    std::vector<std::string_view> out;
    for (size_t i = 0; i < count; ++i) out.emplace_back(text_of(names[i], what));
    return out;
}

}  // namespace

}  // namespace zemokar::c_face

using namespace zemokar::c_face;

// Rebuilds the pointer array from answers, so it must run after answers is filled; changing
// answers later leaves these pointers stale. The null at the end is not part of the reported
// count: two answers give three pointers and a count of 2. It also means that the array has an
// element to point at when there are no answers.
const char* const* zemokar_list::pointers_to_answers() {
    answer_pointers.clear();
    for (const std::string& s : answers) answer_pointers.push_back(s.c_str());
    answer_pointers.push_back(nullptr);
    return answer_pointers.data();
}

extern "C" {

// Does not go through guarded(), so reading the message is not itself a call that replaces it. The
// pointer leads into this thread's string: copy the text before making another call if it is still
// needed.
const char* zemokar_last_error(void) {
    return last_error().c_str();
}

const char* zemokar_version(void) {
    return ZEMOKAR_VERSION;
}

int zemokar_set_warning_handler(zemokar_warning_handler handler, void* user) {
    // __func__ is taken here, outside the lambda, where it still names the C function; inside the
    // lambda it would name the lambda's call operator.
    return guarded(__func__, [&] {
        // Null needs its own branch: wrapped in the lambda below, it would count as a real handler
        // and be called through a null pointer at the first warning.
        if (!handler) {
            zemokar::set_warning_handler(nullptr);
            return;
        }
        // handler and user are captured by value because the parameters end with this call, while
        // the lambda stays set. What user points at must therefore live until the handler is
        // replaced.
        zemokar::set_warning_handler([handler, user](std::string_view line) {
            // A string_view need not end in a zero, so the line is copied to get a C string. The
            // copy dies when the handler returns; a handler that wants to keep the line must copy
            // it.
            const std::string text(line);
            handler(user, text.c_str());
        });
    });
}

// --- Screen ----------------------------------------------------------------------------------

int zemokar_open_headless(zemokar_screen** screen) {
    return guarded(__func__, [&] {
        need(screen, "the screen's out pointer");
        // The handle is held by a unique_ptr while the screen opens: if opening throws, the handle
        // is freed and the caller's pointer keeps its old value.
        auto handle = std::make_unique<zemokar_screen>();
        handle->screen = zemokar::Screen::open_headless();
        *screen = handle.release();
    });
}

int zemokar_close_screen(zemokar_screen* screen) {
    // Deleting null is a no-op, so no check is needed. Otherwise the handle is gone afterwards and
    // must not be passed to any call again, this one included.
    return guarded(__func__, [&] { delete screen; });
}

int zemokar_set_scheme(zemokar_screen* screen, int scheme) {
    return guarded(__func__, [&] { screen_of(screen).set_scheme(scheme); });
}

int zemokar_set_font(zemokar_screen* screen, int font) {
    return guarded(__func__, [&] { screen_of(screen).set_font(font); });
}

int zemokar_load_file(zemokar_screen* screen, const char* path, zemokar_list** list) {
    return guarded(__func__, [&] {
        zemokar::Screen& s = screen_of(screen);
        // Checked before loading, so a null out pointer costs no file access. A load that throws
        // does so before the assignment, which leaves *list as it was.
        need(list, "the list's out pointer");
        *list = new zemokar_list(s.load_file(text_of(path, "the path")));
    });
}

int zemokar_load(zemokar_screen* screen, const unsigned char* bytes, size_t size, const char* name,
                 zemokar_list** list) {
    return guarded(__func__, [&] {
        zemokar::Screen& s = screen_of(screen);
        // bytes gets no need() of its own, because null is allowed with size 0; the pair goes to
        // load() as given.
        need(list, "the list's out pointer");
        *list = new zemokar_list(s.load(bytes, size, text_of(name, "the name")));
    });
}

// --- Script ----------------------------------------------------------------------------------

int zemokar_script_key(zemokar_screen* screen, zemokar_key key, int shift) {
    return guarded(__func__, [&] { screen_of(screen).script().key(key_of(key), shift != 0); });
}

int zemokar_script_type(zemokar_screen* screen, const char* text) {
    return guarded(__func__, [&] { screen_of(screen).script().type(text_of(text, "the text")); });
}

int zemokar_script_alt(zemokar_screen* screen, char letter) {
    return guarded(__func__, [&] { screen_of(screen).script().alt(letter); });
}

int zemokar_script_click(zemokar_screen* screen, int x, int y) {
    return guarded(__func__, [&] { screen_of(screen).script().click(x, y); });
}

int zemokar_script_wait(zemokar_screen* screen, int ms) {
    return guarded(__func__, [&] { screen_of(screen).script().wait(ms); });
}

int zemokar_script_close_window(zemokar_screen* screen) {
    return guarded(__func__, [&] { screen_of(screen).script().close_window(); });
}

int zemokar_script_pending(zemokar_screen* screen, size_t* steps) {
    return guarded(__func__, [&] {
        zemokar::Script& script = screen_of(screen).script();
        // need() gives back the object behind the pointer, so check and store fit in one
        // statement. The right side is evaluated first: pending() runs before steps is checked.
        need(steps, "the steps' out pointer") = script.pending();
    });
}

int zemokar_script_frame(zemokar_screen* screen, unsigned char* pixels, size_t size) {
    return guarded(__func__, [&] {
        const std::vector<unsigned char> frame = screen_of(screen).script().frame();
        need(pixels, "the pixels");
        // The frame's own size is the limit, so a short buffer is refused whole instead of being
        // partly filled. With size 300000 the message says 300000 bytes against the frame's 307200
        // (640 * 480). A larger buffer is fine; the bytes past the frame stay untouched.
        if (size < frame.size()) {
            throw InvalidArgument{"the pixels hold " + std::to_string(size) + " bytes, the frame " +
                                  std::to_string(frame.size())};
        }
        std::memcpy(pixels, frame.data(), frame.size());
    });
}

int zemokar_script_write_png(zemokar_screen* screen, const char* path) {
    return guarded(__func__,
                   [&] { screen_of(screen).script().write_png(text_of(path, "the path")); });
}

// --- List ------------------------------------------------------------------------------------

int zemokar_free_list(zemokar_list* list) {
    return guarded(__func__, [&] { delete list; });
}

int zemokar_list_name(zemokar_list* list, const char** name) {
    return guarded(__func__, [&] {
        need(name, "the name's out pointer");
        // The handle has a single answer string, shared with zemokar_text and zemokar_caption:
        // each of these calls overwrites what the previous one returned. The right side is
        // evaluated first, so list_of() sees the handle before list->answer is reached.
        list->answer = list_of(list).name();
        *name = list->answer.c_str();
    });
}

int zemokar_bind(zemokar_list* list, const char* routine, zemokar_routine code, void* user) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        // Copied into a string because the lambda below keeps the name for its error message long
        // after the caller's text may be gone.
        const std::string name = text_of(routine, "the routine");
        need(code, "the routine's code");
        l.bind(name, [code, user, name] {
            // Starts at 0 so that a routine which never writes *result still yields a defined
            // value.
            int result = 0;
            const int answer = code(user, &result);
            return action_of(answer, result, name);
        });
    });
}

int zemokar_unbound(zemokar_list* list, const char* const** names, size_t* count) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        need(names, "the names' out pointer");
        need(count, "the count's out pointer");
        // answers is shared with zemokar_rows, so either call ends the strings and the pointer
        // array the other one gave out on this list.
        list->answers = l.unbound();
        *names = list->pointers_to_answers();
        *count = list->answers.size();
    });
}

int zemokar_run(zemokar_list* list, zemokar_ending* ending) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        // Checked before the run: a null pointer is refused at once, not after the user has worked
        // through the dialog.
        need(ending, "the ending's out pointer");
        // Bound routines are called from in here, and an exception from action_of() leaves through
        // this line, so *ending is written only after a run that ended normally.
        const zemokar::Ending e = l.run();
        *ending = {e.cancelled ? 1 : 0, e.result};
    });
}

int zemokar_show(zemokar_list* list) {
    return guarded(__func__, [&] { list_of(list).show(); });
}

int zemokar_set_focus(zemokar_list* list, const char* object) {
    return guarded(__func__, [&] { list_of(list).set_focus(text_of(object, "the object")); });
}

int zemokar_set_default(zemokar_list* list, const char* object) {
    return guarded(__func__, [&] { list_of(list).set_default(text_of(object, "the object")); });
}

int zemokar_text(zemokar_list* list, const char* object, const char** text) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        need(text, "the text's out pointer");
        list->answer = l.text(text_of(object, "the object"));
        *text = list->answer.c_str();
    });
}

int zemokar_set_text(zemokar_list* list, const char* object, const char* text) {
    return guarded(__func__, [&] {
        // C++ does not fix which argument is evaluated first, so when both strings are bad, either
        // one may be the one reported.
        list_of(list).set_text(text_of(object, "the object"), text_of(text, "the text"));
    });
}

int zemokar_checked(zemokar_list* list, const char* object, int* ticked) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        // The object is looked up before the out pointer is checked, since the right side of the
        // assignment runs first; if both are wrong, the error is about the object.
        need(ticked, "the out pointer") = l.checked(text_of(object, "the object")) ? 1 : 0;
    });
}

int zemokar_set_checked(zemokar_list* list, const char* object, int ticked) {
    return guarded(__func__,
                   [&] { list_of(list).set_checked(text_of(object, "the object"), ticked != 0); });
}

int zemokar_ring(zemokar_list* list, const char* const* objects, size_t count) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        const std::vector<std::string_view> names = names_of(objects, count, "an object");
        l.ring(std::span<const std::string_view>(names));
    });
}

int zemokar_set_rows(zemokar_list* list, const char* object, const char* const* rows,
                     size_t count) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        // The views are turned into owned strings before set_rows() is entered, so the caller may
        // free its array after the call. Rows got from zemokar_rows can be passed straight back,
        // as answers is not touched here.
        const std::vector<std::string_view> given = names_of(rows, count, "a row");
        l.set_rows(text_of(object, "the object"),
                   std::vector<std::string>(given.begin(), given.end()));
    });
}

int zemokar_rows(zemokar_list* list, const char* object, const char* const** rows, size_t* count) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        need(rows, "the rows' out pointer");
        need(count, "the count's out pointer");
        // Replaces the rows read earlier from any object of this list. To compare two objects'
        // rows, copy the first set before asking for the second.
        list->answers = l.rows(text_of(object, "the object"));
        *rows = list->pointers_to_answers();
        *count = list->answers.size();
    });
}

int zemokar_row(zemokar_list* list, const char* object, size_t* row) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        need(row, "the row's out pointer") = l.row(text_of(object, "the object"));
    });
}

int zemokar_set_row(zemokar_list* list, const char* object, size_t row) {
    return guarded(__func__, [&] { list_of(list).set_row(text_of(object, "the object"), row); });
}

int zemokar_scroll(zemokar_list* list, const char* object, zemokar_scroll_values* values) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        need(values, "the values' out pointer");
        // Read into a local first, so a failing scroll() leaves *values unwritten. The braces
        // below fill by position and must follow the field order of zemokar_scroll_values:
        // position, range, visible.
        const zemokar::ScrollValues v = l.scroll(text_of(object, "the object"));
        *values = {v.position, v.range, v.visible};
    });
}

int zemokar_set_scroll_position(zemokar_list* list, const char* object, int position) {
    return guarded(__func__, [&] {
        list_of(list).set_scroll_position(text_of(object, "the object"), position);
    });
}

int zemokar_set_scroll_range(zemokar_list* list, const char* object, int range, int visible) {
    return guarded(__func__, [&] {
        list_of(list).set_scroll_range(text_of(object, "the object"), range, visible);
    });
}

int zemokar_caption(zemokar_list* list, const char* object, const char** caption) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        need(caption, "the caption's out pointer");
        // Overwrites the same answer string as zemokar_text, so a text pointer still in use must
        // be copied before asking for a caption.
        list->answer = l.caption(text_of(object, "the object"));
        *caption = list->answer.c_str();
    });
}

int zemokar_set_caption(zemokar_list* list, const char* object, const char* caption) {
    return guarded(__func__, [&] {
        list_of(list).set_caption(text_of(object, "the object"), text_of(caption, "the caption"));
    });
}

int zemokar_active(zemokar_list* list, const char* object, int* active) {
    return guarded(__func__, [&] {
        zemokar::List& l = list_of(list);
        need(active, "the out pointer") = l.active(text_of(object, "the object")) ? 1 : 0;
    });
}

// Any non-zero active switches the object on, so 2 or -1 act like 1, whereas zemokar_active
// answers with exactly 0 or 1.
int zemokar_set_active(zemokar_list* list, const char* object, int active) {
    return guarded(__func__,
                   [&] { list_of(list).set_active(text_of(object, "the object"), active != 0); });
}

}  // extern "C"

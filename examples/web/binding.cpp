// The example page's program: the library's calls given to the page's JavaScript (binding.js)
// as plain C functions. Lists are loaded from the page's file system, routines are bound to
// JavaScript functions by name, objects' texts read and set; run waits in the browser's event
// loop, so the page calls it asynchronously. Errors come back as -1 (or a null text) with the
// library's message in zemokar_error().
#include <emscripten.h>
#include <zemokar/web/page.h>
#include <zemokar/zemokar.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<zemokar::Screen> g_screen;
std::vector<std::unique_ptr<zemokar::List>> g_lists;
std::string g_error;
std::string g_text;  // the last text handed out, valid until the next call
bool g_cancelled = false;

// Runs f; -1 with the message kept when the library refuses.
template <class F>
int guarded(F f) {
    g_error.clear();
    try {
        return f();
    } catch (const zemokar::Error& e) {
        g_error = e.what();
        return -1;
    }
}

zemokar::List* list_of(int list) {
    if (list < 0 || size_t(list) >= g_lists.size()) {
        throw zemokar::Error("zemokar page: no list " + std::to_string(list));
    }
    return g_lists[size_t(list)].get();
}

// The page's routine for (list, name): what it answered, 0 go on, 1 accept, 2 cancel, with the
// result in *result.
EM_JS(int, call_page_routine, (int list, const char* routine, int* result), {
    var answer = Module.zemokarRoutine(list, UTF8ToString(routine));
    HEAP32[result >> 2] = answer.result | 0;
    return answer.kind | 0;
});

}  // namespace

extern "C" {

// Opens the screen in the page's canvas; 0, or -1 when it is open already.
EMSCRIPTEN_KEEPALIVE int zemokar_open() {
    return guarded([] {
        g_screen = zemokar::open_page();
        return 0;
    });
}

// Loads the list file at path (in the page's file system); the list's number, or -1.
EMSCRIPTEN_KEEPALIVE int zemokar_load(const char* path) {
    return guarded([&] {
        if (!g_screen) throw zemokar::Error("zemokar page: no screen is open");
        g_lists.push_back(std::make_unique<zemokar::List>(g_screen->load_file(path)));
        return int(g_lists.size() - 1);
    });
}

// Binds the routine name to the page's function of that name for the list; 0 or -1.
EMSCRIPTEN_KEEPALIVE int zemokar_bind(int list, const char* routine) {
    return guarded([&] {
        const std::string name = routine;
        list_of(list)->bind(name, [list, name] {
            int result = 0;
            switch (call_page_routine(list, name.c_str(), &result)) {
                case 1:
                    return zemokar::Action::accept(result);
                case 2:
                    return zemokar::Action::cancel(result);
                default:
                    return zemokar::Action::go_on();
            }
        });
        return 0;
    });
}

// The object's text, or null (the message in zemokar_error).
EMSCRIPTEN_KEEPALIVE const char* zemokar_text(int list, const char* object) {
    const int done = guarded([&] {
        g_text = list_of(list)->text(object);
        return 0;
    });
    return done == 0 ? g_text.c_str() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int zemokar_set_text(int list, const char* object, const char* text) {
    return guarded([&] {
        list_of(list)->set_text(object, text);
        return 0;
    });
}

// The object that has the focus when the run starts, and the default one (Enter's); 0 or -1.
EMSCRIPTEN_KEEPALIVE int zemokar_set_focus(int list, const char* object) {
    return guarded([&] {
        list_of(list)->set_focus(object);
        return 0;
    });
}

EMSCRIPTEN_KEEPALIVE int zemokar_set_default(int list, const char* object) {
    return guarded([&] {
        list_of(list)->set_default(object);
        return 0;
    });
}

// Runs the list until a routine ends it: its result (zemokar_cancelled says how it ended), or
// -1 with the message in zemokar_error.
EMSCRIPTEN_KEEPALIVE int zemokar_run(int list) {
    return guarded([&] {
        const zemokar::Ending ending = list_of(list)->run();
        g_cancelled = ending.cancelled;
        return ending.result;
    });
}

EMSCRIPTEN_KEEPALIVE int zemokar_cancelled() {
    return g_cancelled ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* zemokar_error() {
    return g_error.c_str();
}

}  // extern "C"

// The page calls in; nothing runs at the start.
int main() {
    return 0;
}

// Internal to the library: the C face's handles and the guard every C call runs its C++ call in,
// shared by the C face's sources (c_face.cpp, c_window.cpp in library/sdl/, c_face_loop.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "zemokar/zemokar.h"
#include "zemokar/zemokar_c.h"

struct zemokar_screen {
    std::unique_ptr<zemokar::Screen> screen;
};

struct zemokar_list {
    explicit zemokar_list(zemokar::List l) : list(std::move(l)) {}
    zemokar::List list;
    // The strings last handed out for this handle: one string, or an array of them.
    std::string answer;
    std::vector<std::string> answers;
    std::vector<const char*> answer_pointers;
    // The array of answers as C strings, kept until the next call with the handle.
    const char* const* pointers_to_answers();
};

namespace zemokar::c_face {

// A C call's argument the call cannot take: ZEMOKAR_INVALID_ARGUMENT.
struct InvalidArgument {
    std::string message;
};
// A callback of the program's answered what no call can take: ZEMOKAR_CALLBACK_FAILED.
struct CallbackFailed {
    std::string message;
};

// This thread's message of the last call.
std::string& last_error();

// Runs a C call's body: ZEMOKAR_OK, or the status and message of what it threw.
template <class Body>
int guarded(const char* call, Body&& body) noexcept {
    std::string& message = last_error();
    message.clear();
    try {
        body();
        // A callback's own failed call during the body leaves no message behind a success.
        message.clear();
        return ZEMOKAR_OK;
    } catch (const Error& e) {
        message = e.what();
        return ZEMOKAR_ERROR;
    } catch (const InvalidArgument& e) {
        message = std::string(call) + ": " + e.message;
        return ZEMOKAR_INVALID_ARGUMENT;
    } catch (const CallbackFailed& e) {
        message = std::string(call) + ": " + e.message;
        return ZEMOKAR_CALLBACK_FAILED;
    } catch (const std::bad_alloc&) {
        message = std::string(call) + ": out of memory";
        return ZEMOKAR_NO_MEMORY;
    } catch (const std::exception& e) {
        message = std::string(call) + ": " + e.what();
        return ZEMOKAR_ERROR;
    } catch (...) {
        message = std::string(call) + ": an unknown exception";
        return ZEMOKAR_ERROR;
    }
}

// The pointer, refused when null; what names it in the message.
template <class T>
T& need(T* pointer, const char* what) {
    if (!pointer) throw InvalidArgument{std::string(what) + " is null"};
    return *pointer;
}
inline zemokar::Screen& screen_of(zemokar_screen* screen) {
    zemokar_screen& handle = need(screen, "the screen");
    if (!handle.screen) throw InvalidArgument{"the screen is closed"};
    return *handle.screen;
}
inline zemokar::List& list_of(zemokar_list* list) {
    return need(list, "the list").list;
}
inline const char* text_of(const char* text, const char* what) {
    return &need(text, what);
}

// The library's Key of a C key from Tab to End (the modifiers are refused here: a script
// presses Shift through its key call's shift).
Key key_of(zemokar_key key);

}  // namespace zemokar::c_face

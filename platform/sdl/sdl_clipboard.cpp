// The SDL host's clipboard: SDL's text clipboard, which is the desktop's own (CLIPBOARD on X11),
// so the text is there for any program that pastes, another designer window among them.
#include <string>

#include "platform/sdl/sdl_host.h"

namespace platform::sdl {

bool SdlHost::set_clipboard_text(std::string_view text) {
    if (!video_ready_) return false;
    const std::string copy(text);  // SDL wants a terminated string
    return SDL_SetClipboardText(copy.c_str()) == 0;
}

std::string SdlHost::clipboard_text() {
    if (!video_ready_) return {};
    // SDL hands out a copy of its own, "" when the clipboard holds no text; it is freed here.
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string result(text);
    SDL_free(text);
    return result;
}

}  // namespace platform::sdl

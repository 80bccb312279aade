// Opening a screen on the real window: the SDL host with the program's scale and full screen.
#include <memory>

#include "library/screen_impl.h"
#include "platform/sdl/sdl_host.h"
#include "zemokar/sdl.h"

namespace zemokar {

std::unique_ptr<Screen> open_window(const WindowOptions& options) {
    refuse_second_window();
    if (options.scale < 0 || options.scale > 8) {
        throw Error("zemokar: window scale " + std::to_string(options.scale) +
                    " is outside 0 to 8");
    }
    auto impl = std::make_unique<Screen::Impl>();
    auto host = std::make_unique<platform::sdl::SdlHost>();
    host->set_window_options(options.scale, options.full_screen);
    host->set_window_title(options.title);
    impl->host = std::move(host);
    return make_screen(std::move(impl));
}

}  // namespace zemokar

// Opening a screen on a web page: the web host in the page's canvas.
#include "zemokar/web/page.h"

#include <memory>

#include "library/screen_impl.h"
#include "platform/web/web_host.h"

namespace zemokar {

std::unique_ptr<Screen> open_page() {
    refuse_second_window();
    auto impl = std::make_unique<Screen::Impl>();
    impl->host = std::make_unique<platform::web::WebHost>();
    return make_screen(std::move(impl));
}

}  // namespace zemokar

// A zemokar::Screen on a web page: the public header of the browser build's library (kept
// beside its source, out of include/, which holds the desktop package's installed headers).
// The page's canvas, keys and pointer, as the designer's page has them.
#pragma once

#include <memory>

#include "zemokar/zemokar.h"

namespace zemokar {

// The screen in the page's canvas, shown when the first list is drawn. An Error when a screen
// is already open in this process. A list's run() waits for the page's events in the browser's
// event loop, so the page stays live while it runs.
std::unique_ptr<Screen> open_page();

}  // namespace zemokar

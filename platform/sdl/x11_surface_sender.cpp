// Parts of the window surface sent to the X window with XPutImage; Xlib looked up at run time.
#include "platform/sdl/x11_surface_sender.h"

#include "platform/sdl/sdl_shared.h"

// Last: it brings in the windowing systems' own headers and their macros.
#include <SDL_syswm.h>

namespace platform::sdl {

namespace {
using CreateGc = GC (*)(Display*, Drawable, unsigned long, XGCValues*);
using FreeGc = int (*)(Display*, GC);
using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
using CreateImage = XImage* (*)(Display*, Visual*, unsigned, int, int, char*, unsigned, unsigned,
                                int, int);
using PutImage = int (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned);
using Flush = int (*)(Display*);

// The lookups run in the member initialisers, so making one Calls makes all six. The sender uses
// them together or not at all, which is why one missing entry fails all().
struct Calls {
    CreateGc create_gc = xlib_call<CreateGc>("XCreateGC");
    FreeGc free_gc = xlib_call<FreeGc>("XFreeGC");
    GetAttributes get_attributes = xlib_call<GetAttributes>("XGetWindowAttributes");
    CreateImage create_image = xlib_call<CreateImage>("XCreateImage");
    PutImage put_image = xlib_call<PutImage>("XPutImage");
    Flush flush = xlib_call<Flush>("XFlush");
    bool all() const {
        return create_gc && free_gc && get_attributes && create_image && put_image && flush;
    }
};
// The static is built on the first call and kept, so a lookup that failed is not tried again by a
// later open().
const Calls& calls() {
    static const Calls c;
    return c;
}
}  // namespace

// The members are set only after the last step that can fail, so a failed open() leaves the sender
// closed, with gc_ null for send() to refuse on.
bool X11SurfaceSender::open(SDL_Window* window) {
    close();
    SDL_SysWMinfo info;
    // SDL reads the version from the caller's struct and fails the query if it is not filled in
    // first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    if (!calls().all()) return false;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!calls().get_attributes(display, info.info.x11.window, &attributes)) return false;
    GC gc = calls().create_gc(display, info.info.x11.window, 0, nullptr);
    if (!gc) return false;
    display_ = display;
    window_ = info.info.x11.window;
    gc_ = gc;
    visual_ = attributes.visual;
    depth_ = attributes.depth;
    return true;
}

// The graphics context is freed while display_ still holds its connection. Each pointer is nulled,
// so a second call, such as the destructor's, does nothing.
void X11SurfaceSender::close() {
    drop_image();
    if (gc_) calls().free_gc(static_cast<Display*>(display_), static_cast<GC>(gc_));
    gc_ = nullptr;
    display_ = nullptr;
    window_ = 0;
    visual_ = nullptr;
}

void X11SurfaceSender::drop_image() {
    if (!image_) return;
    // The pixels are the surface's: the header alone goes.
    auto* image = static_cast<XImage*>(image_);
    // Destroying an XImage also frees its data, which here would free the surface's own pixels.
    image->data = nullptr;
    image->f.destroy_image(image);
    image_ = nullptr;
    image_pixels_ = nullptr;
}

bool X11SurfaceSender::send(SDL_Surface* surface, const SDL_Rect* rects, int count) {
    if (!gc_ || !surface || surface->format->BytesPerPixel != 4) return false;
    // The header is kept while address, size and pitch stay the same. A surface going from 800 to
    // 1024 pixels wide has its pitch go from 3200 to at least 4096 bytes, so it gets a new one.
    if (!image_ || image_pixels_ != surface->pixels || image_w_ != surface->w ||
        image_h_ != surface->h || image_pitch_ != surface->pitch) {
        drop_image();
        auto* visual = static_cast<Visual*>(visual_);
        // The surface is SDL's image of this window, so its pixels are in the window's visual;
        // anything else is left to SDL.
        if (visual->red_mask != surface->format->Rmask ||
            visual->green_mask != surface->format->Gmask ||
            visual->blue_mask != surface->format->Bmask) {
            return false;
        }
        XImage* image =
            calls().create_image(static_cast<Display*>(display_), visual, unsigned(depth_), ZPixmap,
                                 0, static_cast<char*>(surface->pixels), unsigned(surface->w),
                                 unsigned(surface->h), 32, surface->pitch);
        if (!image) return false;
        // Xlib takes this from the server's format for the depth: depth 24 may be stored in 32 or
        // 24 bits, and only 32 fits the surface's layout.
        if (image->bits_per_pixel != 32) {
            image->data = nullptr;
            image->f.destroy_image(image);
            return false;
        }
        image_ = image;
        image_pixels_ = surface->pixels;
        image_w_ = surface->w;
        image_h_ = surface->h;
        image_pitch_ = surface->pitch;
    }
    Display* display = static_cast<Display*>(display_);
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        // Source and destination corners are the same, as surface and window share coordinates.
        // The pixels are copied before the call returns, so the surface may be drawn on again at
        // once.
        calls().put_image(display, Window(window_), static_cast<GC>(gc_),
                          static_cast<XImage*>(image_), r.x, r.y, r.x, r.y, unsigned(r.w),
                          unsigned(r.h));
    }
    // Xlib queues requests; without this they could wait there unsent. Unlike XSync, it awaits no
    // reply.
    calls().flush(display);
    return true;
}

}  // namespace platform::sdl

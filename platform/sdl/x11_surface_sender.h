// Sends parts of the SDL window surface to its X window as plain images, copied into the request
// stream, without waiting for the server. SDL's own update of the surface waits for the server's
// reply after every present (its shared-memory image must not be written while the server reads
// it), which costs the program one more wake-up per display interval; a small part, such as a
// moving pointer's two rectangles, costs less sent as bytes.
#pragma once

#include <SDL.h>

namespace platform::sdl {

class X11SurfaceSender {
  public:
    X11SurfaceSender() = default;
    ~X11SurfaceSender() { close(); }
    X11SurfaceSender(const X11SurfaceSender&) = delete;
    X11SurfaceSender& operator=(const X11SurfaceSender&) = delete;

    // Prepares for the window's X window (a graphics context; one round trip for its visual).
    // False, and send() refusing everything, where the window is not on X11 or Xlib's calls
    // cannot be found.
    bool open(SDL_Window* window);
    // Frees the graphics context; call before the window is destroyed. Safe when not open.
    void close();
    // Sends the rectangles (window pixels, inside the surface) of the window's surface and
    // flushes the request stream. Refuses (false, nothing sent) when not open or when the
    // surface's pixels do not match the window's visual at 32 bits a pixel; the caller then
    // updates the window through SDL.
    bool send(SDL_Surface* surface, const SDL_Rect* rects, int count);

  private:
    void drop_image();

    void* display_ = nullptr;
    unsigned long window_ = 0;
    void* gc_ = nullptr;
    void* visual_ = nullptr;
    int depth_ = 0;
    void* image_ = nullptr;  // Xlib's image header over the surface's pixels, one per surface
    const void* image_pixels_ = nullptr;
    int image_w_ = 0, image_h_ = 0, image_pitch_ = 0;
};

}  // namespace platform::sdl

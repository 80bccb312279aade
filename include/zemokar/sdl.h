// The real window for a zemokar::Screen (link zemokar::sdl): 640 x 480 scaled by a whole number
// into a window or onto the full screen; Alt+Enter and F11 toggle full screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "zemokar/zemokar.h"

// SDL's types, declared as SDL declares them: a program that calls the embedded calls below
// includes <SDL.h> itself; this header needs none of SDL's.
struct SDL_Rect;
struct SDL_Point;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace zemokar {

struct WindowOptions {
    std::string title = "ZEMOKAR";
    int scale = 0;  // 1 to 8; 0 for the largest whole scale the desktop holds
    bool full_screen = false;
};

// Opens the window when the first list is drawn. An Error when a window screen is already open
// in this process (SDL's events are the process's; other screens may be open beside it) or a
// scale is outside 0 to 8; without a display that shows a window the process ends
// with one line on stderr and status 1, as the designer does.
ZEMOKAR_API std::unique_ptr<Screen> open_window(const WindowOptions& options = {});

// --- An embedded screen (Screen::open_embedded) in the program's own SDL window ---------------
// How the 640 x 480 frame fills a rectangle of the program's: Integer, the largest whole scale
// that fits (at least 1), centred, each frame pixel a crisp square; SharpBilinear, the largest
// area of the frame's shape, scaled up by a whole number and filtered down to it, so that the
// pixels stay crisp blocks and only their edges blend (as the designer's window shows a frame
// that a whole scale would leave small).
enum class Scaling { Integer, SharpBilinear };

// Hands one SDL event to an embedded screen, as drawn at `at` by draw_frame with the scaling
// of its last call (Integer before the first): pointer movements and buttons inside the frame's
// area (and the release of a button pressed there, wherever it is), key presses and releases
// (by physical key, with the user's layout for the characters, as the designer's window takes
// them), and the window's loss of the focus (every key still down released). True when the
// event went to the screen; the program keeps every other. Costs a few queue entries; an Error
// on a screen that is not embedded.
ZEMOKAR_API bool feed_event(Screen& screen, const SDL_Event& event, const SDL_Rect& at);

// Draws the frame of an embedded or headless screen into the program's renderer at `at`,
// scaled as asked (the rest of `at` is left as it is). The screen keeps a texture of the
// renderer: only the parts changed since the last call are converted and uploaded. The
// renderer must outlive the screen, or the same renderer be used every time (another one makes
// a new texture). An Error on a window screen, or for an `at` smaller than 1 x 1.
ZEMOKAR_API void draw_frame(Screen& screen, SDL_Renderer* renderer, const SDL_Rect& at,
                Scaling scaling = Scaling::Integer);

// The same into a 32-bit surface, the program's window surface where no GPU renders (the
// designer's own window draws so): only the parts of the frame changed since the last call are
// drawn, and the rectangles of the surface written are returned, for
// SDL_UpdateWindowSurfaceRects. The first call, and one with another surface, rectangle or
// scaling, draws the whole frame. An Error on a window screen, for a surface that is not 32 bits
// a pixel, or for an `at` that does not lie inside the surface.
ZEMOKAR_API std::vector<SDL_Rect> draw_frame(Screen& screen, SDL_Surface* surface, const SDL_Rect& at,
                                 Scaling scaling = Scaling::Integer);

// The frame pixel under window point (x, y) when the frame is drawn at `at` with the scaling,
// clamped to the frame, and the rectangle of the window the frame covers there. A few
// divisions.
ZEMOKAR_API SDL_Point frame_point(const SDL_Rect& at, Scaling scaling, int x, int y);
ZEMOKAR_API SDL_Rect frame_area(const SDL_Rect& at, Scaling scaling);

}  // namespace zemokar

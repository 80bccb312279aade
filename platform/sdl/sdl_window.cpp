// The SDL host's window: starting the video driver, opening and closing the window (with its
// renderer where one is used), its title, the display's refresh interval, fullscreen, and the
// immediate exit when the connection to the display breaks.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_shared.h"

// Last: it brings in the windowing systems' own headers and their macros.
#include <SDL_syswm.h>

namespace platform::sdl {

void* xlib_symbol(const char* name) {
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return nullptr;
    void* f = dlsym(xlib, name);
    dlclose(xlib);  // Xlib stays loaded: SDL holds it
    return f;
}

void display_lost() {
    static const char kMessage[] = "ZEMOKAR: the connection to the display was lost\n";
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(1);
}

namespace {
// Xlib calls this when the connection to the X server breaks (the server ended, the session was
// closed).
int xlib_connection_broken(void*) {
    display_lost();
}

// Installs display_lost as Xlib's handler for a broken connection, when SDL's X11 driver has
// Xlib loaded. Looked up at run time, so the host needs no link to Xlib.
void catch_display_loss() {
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    auto set_handler = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    if (set_handler) set_handler(&xlib_connection_broken);
    dlclose(xlib);  // Xlib stays loaded: SDL holds it
}

// Xlib's XLookupString, looked up at run time as XSetIOErrorHandler is.
using LookupString = int (*)(XKeyEvent*, char*, int, KeySym*, void* compose_status);
LookupString lookup_string() {
    static const LookupString lookup = [] {
        void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
        if (!xlib) return LookupString{};
        auto f = reinterpret_cast<LookupString>(dlsym(xlib, "XLookupString"));
        dlclose(xlib);  // Xlib stays loaded: SDL holds it
        return f;
    }();
    return lookup;
}

// True unless the window is on an X server where no window manager runs: one that follows the
// desktop conventions names its check window on the root window. Xlib is looked up at run time,
// as above. One round trip to the server.
bool window_manager_runs(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    using RootOf = Window (*)(Display*);
    auto intern = xlib_call<InternAtom>("XInternAtom");
    auto get_property = xlib_call<GetProperty>("XGetWindowProperty");
    auto free_data = xlib_call<Free>("XFree");
    auto root_of = xlib_call<RootOf>("XDefaultRootWindow");
    if (!intern || !get_property || !free_data || !root_of) return true;
    Display* display = info.info.x11.display;
    // An atom nobody made yet: no window manager ever announced itself on this server.
    const Atom check = intern(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    constexpr Atom kWindowType = 33;  // XA_WINDOW
    const bool named = get_property(display, root_of(display), check, 0, 1, False, kWindowType,
                                    &type, &format, &count, &after, &data) == Success &&
                       type == kWindowType && count == 1;
    if (data) free_data(data);
    return named;
}

// The video drivers that show a window on the user's screen. Any other (dummy, offscreen, ...)
// only when SDL_VIDEODRIVER asks for it.
bool shows_a_window(const char* driver) {
    if (!driver) return false;
    for (const char* name : {"x11", "wayland", "kmsdrm"}) {
        if (std::strcmp(driver, name) == 0) return true;
    }
    return false;
}

[[noreturn]] void no_display() {
    std::fputs(
        "ZEMOKAR: no display could be opened; start it in a desktop session, or set DISPLAY\n",
        stderr);
    std::exit(1);
}

// Environment variables set for the length of a scope where they were unset, then unset again,
// so that nothing of them outlives it (a program that links the library keeps its environment).
class ScopedEnvironmentDefaults {
  public:
    ScopedEnvironmentDefaults(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            if (std::getenv(name) || count_ == names_.size()) continue;
            setenv(name, value, 0);
            names_[count_++] = name;
        }
    }
    ~ScopedEnvironmentDefaults() {
        for (size_t i = 0; i < count_; ++i) unsetenv(names_[i]);
    }
    ScopedEnvironmentDefaults(const ScopedEnvironmentDefaults&) = delete;
    ScopedEnvironmentDefaults& operator=(const ScopedEnvironmentDefaults&) = delete;

  private:
    std::array<const char*, 4> names_{};
    size_t count_ = 0;
};

[[noreturn]] void window_failed(SdlHost& host, const char* what) {
    std::fprintf(stderr, "ZEMOKAR: %s: %s\n", what, SDL_GetError());
    host.terminate(1);
    std::abort();  // terminate does not return
}

// Thins out the X server's pointer events for the window, which SDL's X11 driver asks for more
// richly than the host needs: XInput2's raw motion and button events on the root window (read
// only in relative mouse mode, which the host never enters: each movement came twice) and
// XInput2's motion on the window, which takes the place of the core motion events and cannot be
// compressed. With neither selected the window gets core motion events, asked for with the
// motion hint: the server sends one movement and no more until the client asks where the
// pointer is (x11_query_pointer), so a pointer moving between two presents costs one event and
// one reply, not one event per movement. Sets display and window for x11_query_pointer (null
// and 0 unless all of it was done). Four requests, looked up at run time.
void thin_pointer_events(SDL_Window* sdl_window, void*& display_out, unsigned long& window_out) {
    display_out = nullptr;
    window_out = 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdl_window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window window = info.info.x11.window;
    void* xi = dlopen("libXi.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xi) return;
    struct EventMask {
        int deviceid;
        int mask_len;
        unsigned char* mask;
    };
    using Select = int (*)(Display*, Window, EventMask*, int);
    auto select = reinterpret_cast<Select>(dlsym(xi, "XISelectEvents"));
    dlclose(xi);  // libXi stays loaded: SDL holds it
    using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
    using SelectInput = int (*)(Display*, Window, long);
    const auto get_attributes = xlib_call<GetAttributes>("XGetWindowAttributes");
    const auto select_input = xlib_call<SelectInput>("XSelectInput");
    if (!select || !get_attributes || !select_input) return;
    unsigned char none[4] = {};
    EventMask mask{1 /* every master device */, sizeof none, none};
    select(display, DefaultRootWindow(display), &mask, 1);
    select(display, window, &mask, 1);
    XWindowAttributes attributes;
    if (!get_attributes(display, window, &attributes)) return;
    select_input(display, window, attributes.your_event_mask | PointerMotionHintMask);
    display_out = display;
    window_out = window;
}
}  // namespace

bool x11_query_pointer(void* display, unsigned long window, int& x, int& y) {
    using QueryPointer =
        int (*)(Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned*);
    static const QueryPointer query = xlib_call<QueryPointer>("XQueryPointer");
    if (!display || !query) return false;
    Window root = 0, child = 0;
    int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
    unsigned buttons = 0;
    if (!query(static_cast<Display*>(display), Window(window), &root, &child, &root_x, &root_y,
               &window_x, &window_y, &buttons)) {
        return false;  // the pointer is on another screen
    }
    x = window_x;
    y = window_y;
    return true;
}

X11Pointer x11_pointer_event(const SDL_SysWMmsg* message) {
    X11Pointer pointer;
    if (!message || message->subsystem != SDL_SYSWM_X11) return pointer;
    const XEvent& event = message->msg.x11.event;
    if (event.type == MotionNotify) {
        pointer.kind = X11Pointer::Motion;
        pointer.hint = event.xmotion.is_hint == NotifyHint;
        pointer.x = event.xmotion.x;
        pointer.y = event.xmotion.y;
    } else if (event.type == EnterNotify) {
        // SDL reports entering as a movement; where the pointer went from there is asked.
        pointer.kind = X11Pointer::Motion;
        pointer.hint = true;
        pointer.x = event.xcrossing.x;
        pointer.y = event.xcrossing.y;
    } else if (event.type == ButtonPress || event.type == ButtonRelease) {
        pointer.kind = X11Pointer::Button;
        pointer.x = event.xbutton.x;
        pointer.y = event.xbutton.y;
    }
    return pointer;
}

void x11_key_press(const SDL_SysWMmsg* message, uint32_t& typed) {
    // Every X event the driver reads comes here: the others are left before anything is copied.
    if (!message || message->subsystem != SDL_SYSWM_X11) return;
    if (message->msg.x11.event.type != KeyPress) return;
    XEvent event = message->msg.x11.event;  // the look-up wants it writable
    // Caps Lock changes no other key, so the look-up leaves it out.
    event.xkey.state &= ~unsigned(LockMask);
    typed = 0;
    const LookupString lookup = lookup_string();
    if (!lookup) return;
    KeySym keysym = 0;
    char text[8];
    lookup(&event.xkey, text, sizeof text, &keysym, nullptr);
    // Latin-1 key symbols are their characters.
    if (keysym >= 0x20 && keysym <= 0xFF) typed = uint32_t(keysym);
}

void SdlHost::set_video_mode(VideoMode mode) {
    mode_ = mode;
    if (mode == VideoMode::Text) {
        close_window();
    } else if (!window_) {
        open_window();
    }
}

void SdlHost::set_window_title(std::string_view title) {
    title_.assign(title);
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlHost::start_video() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window surface is the X server's own image, not a texture of a renderer that would
    // load an OpenGL stack.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool explicit_driver = asked && *asked;
    // The drivers SDL tries on the way print their own complaints (a Wayland library without a
    // session, for one); what went wrong is reported below in one line.
    int started;
    {
        // SDL's X11 driver opens an input method, which parses the locale's whole table of
        // compose sequences (a third of the start-up's time), and, without a session bus,
        // spawns a helper to find one for its input-method and screensaver links. The host
        // takes keys as key events, never composed text, and leaves the screensaver alone, so
        // an empty table and no bus lose nothing. Where the user set either, it stays.
        const ScopedEnvironmentDefaults quick_start{
            {"XCOMPOSEFILE", "/dev/null"}, {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"}};
        started = quietly([] { return SDL_InitSubSystem(SDL_INIT_VIDEO); });
    }
    if (started != 0) {
        if (!explicit_driver) no_display();
        window_failed(*this, "cannot start the display");
    }
    if (!explicit_driver && !shows_a_window(SDL_GetCurrentVideoDriver())) no_display();
    catch_display_loss();
    video_ready_ = true;
    SDL_EnableScreenSaver();
    SDL_StopTextInput();  // keys arrive as key events only; no input method in between
    // The X events themselves too: a key press's character with Shift held (see handle_key).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool SdlHost::wants_gpu() const {
    // ZEMOKAR_PRESENT=renderer or =surface chooses; otherwise the renderer only where a GPU
    // render node can be opened. Without one, OpenGL is a software rasteriser that costs far
    // more CPU and memory than scaling the frame into the window surface.
    if (const char* choice = std::getenv("ZEMOKAR_PRESENT"); choice && *choice) {
        return std::strcmp(choice, "renderer") == 0;
    }
    for (int node = 128; node < 136; ++node) {
        const std::string path = "/dev/dri/renderD" + std::to_string(node);
        if (access(path.c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}

void SdlHost::open_window() {
    if (!video_ready_) start_video();

    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = std::max(1, std::min(usable.w / kLogicalWidth, usable.h / kLogicalHeight));
    }
    if (scale_option_ > 0) scale = scale_option_;
    const bool gpu = wants_gpu();
    // A renderer on a window made without the OpenGL flag would replace the window by a new
    // one; with the flag the first window is the one shown.
    const uint32_t flags = SDL_WINDOW_RESIZABLE | (gpu ? SDL_WINDOW_OPENGL : 0);
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kLogicalWidth * scale, kLogicalHeight * scale, flags);
    if (!window_) window_failed(*this, "cannot open the window");
    catch_display_loss();
    thin_pointer_events(window_, x11_display_, x11_window_);
    sender_.open(window_);
    SDL_SetWindowMinimumSize(window_, kLogicalWidth, kLogicalHeight);
    if (full_screen_option_) set_fullscreen(true);
    SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
    int window_w = 0, window_h = 0;
    SDL_GetWindowSize(window_, &window_w, &window_h);
    placement_ = place_in_window(window_w, window_h, kLogicalWidth, kLogicalHeight);
    read_display_interval();

    if (gpu && start_renderer(SDL_RENDERER_ACCELERATED)) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface && surface->format->BytesPerPixel == 4) {
        surface_stale_ = true;
        present_to_surface(true);
        return;
    }
    // A driver without a window image of its own (Wayland, a console): SDL's renderer after all.
    if (!start_renderer(0)) window_failed(*this, "cannot draw into the window");
}

bool SdlHost::start_renderer(uint32_t flags) {
    // No SDL_RENDERER_PRESENTVSYNC: a present must never wait for the display's refresh.
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) return false;
    show();
    return true;
}

void SdlHost::close_window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (upscaled_) SDL_DestroyTexture(upscaled_);
    upscaled_ = nullptr;
    upscaled_w_ = upscaled_h_ = 0;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    sender_.close();
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    texture_width_ = texture_height_ = 0;
    frame_.clear();
    frame_w_ = frame_h_ = 0;
    keys_.forget();
    buttons_ = 0;
    own_fullscreen_ = false;
    motion_pending_ = false;
    query_due_ = false;
    button_at_known_ = false;
    x11_display_ = nullptr;
    x11_window_ = 0;
}

void SdlHost::read_display_interval() {
    display_interval_us_ = 16'667;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        display_interval_us_ = uint32_t(1'000'000 / mode.refresh_rate);
    }
}

bool SdlHost::display_connection_lost() const {
    if (!window_) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
    // Looked up at run time, so the host needs no link to the Wayland library; SDL's driver has
    // it loaded.
    void* wayland = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!wayland) return false;
    using GetError = int (*)(wl_display*);
    auto get_error = reinterpret_cast<GetError>(dlsym(wayland, "wl_display_get_error"));
    const bool lost = get_error && get_error(info.info.wl.display) != 0;
    dlclose(wayland);
    return lost;
}

void SdlHost::toggle_fullscreen() {
    if (!window_) return;
    const bool fullscreen =
        own_fullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    set_fullscreen(!fullscreen);
}

void SdlHost::set_fullscreen(bool on) {
    if (!window_) return;
    if (!on && own_fullscreen_) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        own_fullscreen_ = false;
        return;
    }
    if (!on || window_manager_runs(window_)) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    // No window manager would answer a request for full screen (SDL would then draw as if the
    // window had the display's size): the window is moved and sized to cover the display, which
    // the server does at once; the resize that follows places the frame anew.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_RaiseWindow(window_);
    own_fullscreen_ = true;
}

}  // namespace platform::sdl

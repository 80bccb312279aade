// A measuring client for the benchmarks, speaking to the X server directly (XTEST through
// Xlib, so one process sends every event):
//   x11_load move <pid> <window> <seconds> <rate>  pointer movements across the window's work
//       area at <rate> a second; prints the CPU the process <pid> used meanwhile (all threads)
//       and whether the window shows the pointer's tip where the last movement put it.
//   x11_load startup <command> [arguments...]  starts the command; prints when its window
//       titled ZEMOKAR is mapped, when the splash is drawn, and, after a key, when the work area
//       is drawn, and how many top-level windows it created and mapped; then ends the command
//       with SIGTERM.
//   x11_load mapped <command> [arguments...]  starts the command; prints when its first top-level
//       window is mapped, its process and that window, and leaves it running.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeKey = int (*)(Display*, unsigned int, Bool, unsigned long);
FakeMotion fake_motion = nullptr;
FakeKey fake_key = nullptr;

bool load_xtest() {
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!xtst) return false;
    fake_motion = reinterpret_cast<FakeMotion>(dlsym(xtst, "XTestFakeMotionEvent"));
    fake_key = reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent"));
    return fake_motion && fake_key;
}

double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void sleep_until_ns(timespec& at, long step_ns) {
    at.tv_nsec += step_ns;
    while (at.tv_nsec >= 1'000'000'000L) {
        at.tv_nsec -= 1'000'000'000L;
        ++at.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
}

// utime + stime of the whole process, in clock ticks.
long process_ticks(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // Fields after the name start at field 3; utime and stime are fields 14 and 15.
    const char* p = text.c_str() + close + 2;
    long field = 3, utime = 0, stime = 0;
    while (*p && field <= 15) {
        if (field == 14) utime = std::strtol(p, nullptr, 10);
        if (field == 15) stime = std::strtol(p, nullptr, 10);
        while (*p && *p != ' ') ++p;
        while (*p == ' ') ++p;
        ++field;
    }
    return utime + stime;
}

// CPU time of every thread of the process so far, in nanoseconds (the scheduler's own account,
// finer than the clock ticks).
long long process_cpu_ns(long pid) {
    long long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return -1;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        long long on_cpu = 0;
        if (stat >> on_cpu) total += on_cpu;
    }
    closedir(dir);
    return total;
}

unsigned long pixel_at(Display* d, Window w, int x, int y) {
    XImage* image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0ul;
    const unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return p;
}

struct Geometry {
    int root_x = 0, root_y = 0, width = 0, height = 0, scale = 1, ox = 0, oy = 0;
};
Geometry geometry_of(Display* d, Window w) {
    Geometry g;
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &g.root_x, &g.root_y, &child);
    g.width = a.width;
    g.height = a.height;
    g.scale = std::max(1, std::min(a.width / 640, a.height / 480));
    g.ox = (a.width - 640 * g.scale) / 2;
    g.oy = (a.height - 480 * g.scale) / 2;
    return g;
}

int move(Display* d, long pid, Window w, double seconds, int rate) {
    const Geometry g = geometry_of(d, w);
    const int screen = DefaultScreen(d);
    const long hz = sysconf(_SC_CLK_TCK);
    const int count = int(seconds * rate);
    const long step_ns = 1'000'000'000L / rate;
    int fx = 0, fy = 0;  // the frame pixel of the last movement
    const long before = process_ticks(pid);
    const long long before_ns = process_cpu_ns(pid);
    const double start = now_ms();
    timespec at{};
    clock_gettime(CLOCK_MONOTONIC, &at);
    for (int i = 0; i < count; ++i) {
        // Back and forth across the work area, drifting down and up again.
        const int phase = i % 800;
        fx = 120 + (phase < 400 ? phase : 800 - phase);
        fy = 120 + (i / 7) % 240;
        fake_motion(d, screen, g.root_x + g.ox + fx * g.scale + g.scale / 2,
                    g.root_y + g.oy + fy * g.scale + g.scale / 2, 0);
        XFlush(d);
        sleep_until_ns(at, step_ns);
    }
    XSync(d, False);
    const double elapsed = now_ms() - start;
    const long after = process_ticks(pid);
    const long long after_ns = process_cpu_ns(pid);
    // One display interval for the last frame to reach the window, then look at the tip.
    usleep(20'000);
    const unsigned long tip = pixel_at(d, w, g.ox + fx * g.scale, g.oy + fy * g.scale);
    const unsigned long grey = 0xA2A2A2;  // the work area, palette index 10
    const double percent = 100.0 * double(after - before) / double(hz) / (elapsed / 1000.0);
    const double cpu_percent = 100.0 * double(after_ns - before_ns) / 1e6 / elapsed;
    std::printf(
        "%d movements in %.0f ms (%.0f a second): %.2f%% of one core (%.1f ms of CPU; %ld "
        "ticks of 1/%ld s = %.2f%%); pointer tip at frame (%d, %d) %s (pixel %06lx)\n",
        count, elapsed, count / (elapsed / 1000.0), cpu_percent, double(after_ns - before_ns) / 1e6,
        after - before, hz, percent, fx, fy, tip != grey ? "shown" : "NOT shown", tip);
    return tip != grey ? 0 : 1;
}

Window find_named(Display* d, Window parent, const char* name) {
    Window root, up, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, parent, &root, &up, &children, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        char* title = nullptr;
        XWindowAttributes a;
        if (XFetchName(d, children[i], &title) && title) {
            if (std::strcmp(title, name) == 0 && XGetWindowAttributes(d, children[i], &a) &&
                a.map_state == IsViewable) {
                found = children[i];
            }
            XFree(title);
        }
        if (!found) found = find_named(d, children[i], name);
    }
    if (children) XFree(children);
    return found;
}

// Top-level windows created and mapped since the root's structure events were selected.
void count_windows(Display* d, int& created, int& mapped) {
    while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == CreateNotify) ++created;
        if (e.type == MapNotify) ++mapped;
    }
}

int startup(Display* d, char** command) {
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    int created = 0, mapped_windows = 0;
    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        freopen("/dev/null", "w", stdout);  // the credit line at its exit
        execvp(command[0], command);
        _exit(127);
    }
    Window w = 0;
    while (!(w = find_named(d, DefaultRootWindow(d), "ZEMOKAR"))) {
        if (now_ms() - start > 20'000) return 1;
        usleep(500);
    }
    const double mapped = now_ms() - start;
    const Geometry g = geometry_of(d, w);
    // The splash banner covers frame row 100 of the stretched 320 x 200 picture.
    const int bx = g.ox + 20 * g.scale, by = g.oy + 100 * g.scale;
    const unsigned long grey = 0xA2A2A2;
    while (pixel_at(d, w, bx, by) == 0 || pixel_at(d, w, bx, by) == ~0ul) usleep(500);
    const double splash = now_ms() - start;
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
    usleep(100'000);
    const unsigned int space = XKeysymToKeycode(d, XStringToKeysym("space"));
    const double key_at = now_ms();
    fake_key(d, space, True, 0);
    fake_key(d, space, False, 0);
    XFlush(d);
    while (pixel_at(d, w, bx, by) != grey) {
        if (now_ms() - key_at > 10'000) break;
        usleep(500);
    }
    const double work = now_ms() - key_at;
    count_windows(d, created, mapped_windows);
    std::printf(
        "window mapped %.1f ms after start, splash drawn at %.1f ms; key to work area "
        "drawn %.1f ms; top-level windows created %d, mapped %d\n",
        mapped, splash, work, created, mapped_windows);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return 0;
}

// Starts the command and waits for its first top-level window to be mapped (any name: it also
// measures programs other than the designer); prints the time, the window and the process, and
// leaves the command running.
int first_mapped(Display* d, char** command) {
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        freopen("/dev/null", "w", stdout);
        execvp(command[0], command);
        _exit(127);
    }
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect &&
                e.xmap.event == DefaultRootWindow(d)) {
                std::printf("mapped %.1f ms pid %d window 0x%lx\n", now_ms() - start, int(child),
                            e.xmap.window);
                return 0;
            }
        }
        if (now_ms() - start > 60'000 || waitpid(child, nullptr, WNOHANG) == child) return 1;
        usleep(200);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Display* d = XOpenDisplay(nullptr);
    if (!d || !load_xtest()) {
        std::fprintf(stderr, "x11_load: no display or no XTEST\n");
        return 1;
    }
    if (argc == 6 && std::strcmp(argv[1], "move") == 0) {
        return move(d, std::atol(argv[2]), Window(std::strtoul(argv[3], nullptr, 0)),
                    std::atof(argv[4]), std::atoi(argv[5]));
    }
    if (argc >= 3 && std::strcmp(argv[1], "startup") == 0) return startup(d, argv + 2);
    if (argc >= 3 && std::strcmp(argv[1], "mapped") == 0) return first_mapped(d, argv + 2);
    std::fprintf(stderr,
                 "usage: x11_load move <pid> <window> <seconds> <rate>\n"
                 "       x11_load startup <command> [arguments...]\n"
                 "       x11_load mapped <command> [arguments...]\n");
    return 2;
}

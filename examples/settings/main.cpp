// The settings example: a program with its own SDL loop and animation (a square running to and
// fro above the screen) that shows a settings screen designed in ZEMOKAR over it, modelessly.
// The program reacts to every change in the screen (the name on each key, the sound box, the
// speed row) and to a timer that counts seconds in the screen's title, and the About button runs
// a modal dialog from its routine while the square keeps moving. A second screen beside the
// first shows a badge whose title follows the speed chosen on the first. Close ends the program.
//
// In a window by default; with --headless SCRIPT the same loop runs without a window, its input
// taken from SCRIPT (one step a line: "type TEXT", "click X Y" in frame pixels, "key
// Tab|Enter|Esc|Up|Down", "wait MS"), each step followed by one frame of the loop.
#include <SDL.h>
#include <zemokar/sdl.h>
#include <zemokar/zemokar.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zemokar_lists/about.h"
#include "zemokar_lists/settings.h"

namespace {

namespace object = zemokar_lists::settings::object;
namespace routine = zemokar_lists::settings::routine;

constexpr int kWindowW = 1480, kWindowH = 600;
constexpr SDL_Rect kFrameAt{160, 60, 640, 480};  // where the settings screen is drawn
constexpr SDL_Rect kBadgeAt{820, 60, 640, 480};  // and the second screen beside it
constexpr int kFrameMs = 16;

const std::vector<std::string> kSpeeds = {"slow", "normal", "fast"};

// The program's own animation: a square running to and fro along the band above the screen.
struct Scene {
    int x = 0, dx = 1, speed = 3;
    long frames = 0;
    void step() {
        x += dx * speed;
        if (x < 0 || x > kWindowW - 30) {
            dx = -dx;
            x = x < 0 ? 0 : kWindowW - 30;
        }
        ++frames;
    }
};

// One line of a headless script handed to the screen; false for a line it does not know.
bool play(const std::string& line, zemokar::Screen& screen, int& wait_ms) {
    std::istringstream words(line);
    std::string word, rest;
    words >> word;
    int x = 0, y = 0;
    if (word.empty() || word[0] == '#') return true;
    if (word == "type") {
        std::getline(words >> std::ws, rest);
        screen.type_text(rest);
        return true;
    }
    if (word == "click" && words >> x >> y) {
        screen.pointer_move(x, y);
        screen.pointer_button(zemokar::Button::Left, true);
        screen.pointer_button(zemokar::Button::Left, false);
        return true;
    }
    if (word == "wait" && words >> x) {
        wait_ms = x;
        return true;
    }
    const std::pair<const char*, zemokar::Key> keys[] = {{"Tab", zemokar::Key::Tab},
                                                         {"Enter", zemokar::Key::Enter},
                                                         {"Esc", zemokar::Key::Esc},
                                                         {"Up", zemokar::Key::Up},
                                                         {"Down", zemokar::Key::Down}};
    if (word == "key" && words >> rest) {
        for (const auto& [name, key] : keys) {
            if (rest == name) {
                screen.key_down(key);
                screen.key_up(key);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string script_path;
    if (argc == 3 && std::string(argv[1]) == "--headless") {
        script_path = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: settings [--headless SCRIPT]\n");
        return 2;
    }
    const bool windowed = script_path.empty();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    auto screen = zemokar::Screen::open_embedded();
    zemokar::List settings =
        screen->load(zemokar_lists::settings::bytes, zemokar_lists::settings::size, "settings");
    zemokar::List about =
        screen->load(zemokar_lists::about::bytes, zemokar_lists::about::size, "about");
    // The second screen: its own engine state, input and frame.
    auto badge_screen = zemokar::Screen::open_embedded();
    zemokar::List badge =
        badge_screen->load(zemokar_lists::about::bytes, zemokar_lists::about::size, "badge");
    badge.bind(zemokar_lists::about::routine::about_ok, [] {
        std::printf("badge ok\n");
        return zemokar::Action::go_on();
    });
    badge.set_caption(zemokar_lists::about::object::AboutTitle, "Speed: normal");
    badge.open();
    Scene scene;
    bool done = false, about_open = false;
    long about_frames = 0;

    settings.set_rows(object::SpeedList, kSpeeds);
    settings.set_row(object::SpeedList, 1);
    settings.set_focus(object::NameEdit);
    settings.on_change(object::NameEdit, [&](const zemokar::Change& change) {
        std::printf("name: %s\n", settings.text(change.object).c_str());
    });
    settings.on_change(object::SoundBox, [&](const zemokar::Change& change) {
        std::printf("sound: %s\n", settings.checked(change.object) ? "on" : "off");
    });
    settings.on_change(object::SpeedList, [&](const zemokar::Change& change) {
        const size_t row = settings.row(change.object);
        scene.speed = int(row) * 2 + 1;
        std::printf("speed: %s\n", kSpeeds[row].c_str());
        badge.set_caption(zemokar_lists::about::object::AboutTitle, "Speed: " + kSpeeds[row]);
    });
    settings.bind(routine::about, [&] {
        std::printf("about opened\n");
        about_open = true;
        about_frames = 0;
        about.run();  // modal over the settings, yet the program's loop goes on
        about_open = false;
        std::printf("about closed, the square moved on for %s\n",
                    about_frames > 0 ? "frames" : "no frame");
        return zemokar::Action::go_on();
    });
    about.bind(zemokar_lists::about::routine::about_ok, [] { return zemokar::Action::accept(); });
    settings.bind(routine::close_settings, [] { return zemokar::Action::accept(); });
    settings.on_end([&](zemokar::Ending) {
        std::printf("settings closed\n");
        done = true;
    });
    int seconds = 0;
    screen->every(1000, [&] {
        settings.set_caption(object::Title, "Settings (" + std::to_string(++seconds) + " s)");
    });
    settings.open();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (windowed) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "settings: %s\n", SDL_GetError());
            return 1;
        }
        window = SDL_CreateWindow("Settings example", SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, kWindowW, kWindowH, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "settings: %s\n", SDL_GetError());
            return 1;
        }
    }
    std::ifstream script;
    if (!windowed) {
        script.open(script_path);
        if (!script) {
            std::fprintf(stderr, "settings: cannot read %s\n", script_path.c_str());
            return 1;
        }
    }

    int wait_ms = 0;
    while (!done) {
        if (windowed) {
            for (SDL_Event event; SDL_PollEvent(&event);) {
                if (event.type == SDL_QUIT) done = true;
                // Keys go to the settings; the pointer to the screen it is over.
                if (!zemokar::feed_event(*screen, event, kFrameAt) && event.type != SDL_KEYDOWN &&
                    event.type != SDL_KEYUP) {
                    zemokar::feed_event(*badge_screen, event, kBadgeAt);
                }
            }
        } else if (wait_ms > 0) {
            wait_ms -= kFrameMs;
        } else {
            std::string line;
            if (!std::getline(script, line)) break;
            if (!play(line, *screen, wait_ms)) {
                std::fprintf(stderr, "settings: %s: no such step: %s\n", script_path.c_str(),
                             line.c_str());
                return 1;
            }
        }
        screen->advance(kFrameMs);
        badge_screen->advance(kFrameMs);
        scene.step();
        if (about_open) ++about_frames;
        if (windowed) {
            SDL_SetRenderDrawColor(renderer, 16, 24, 48, 255);
            SDL_RenderClear(renderer);
            SDL_SetRenderDrawColor(renderer, 240, 200, 40, 255);
            const SDL_Rect square{scene.x, 15, 30, 30};
            SDL_RenderFillRect(renderer, &square);
            zemokar::draw_frame(*screen, renderer, kFrameAt);
            zemokar::draw_frame(*badge_screen, renderer, kBadgeAt);
            SDL_RenderPresent(renderer);
            SDL_Delay(kFrameMs);
        }
    }
    std::printf("name at the end: %s\n", settings.text(object::NameEdit).c_str());
    std::printf("badge at the end: %s\n",
                badge.caption(zemokar_lists::about::object::AboutTitle).c_str());
    if (windowed) {
        // No SDL_Quit(): it unloads the X libraries SDL loaded, whose own allocations would then
        // be reported as leaks of an unknown module by the leak checker.
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    return 0;
}

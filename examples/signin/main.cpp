// The sign-in example: the designer's screen embedded at build time, its routines bound to code
// that reads what was typed, ticked and chosen, and prints it. In a window by default; with
// --headless SCRIPT on the headless host, the input taken from SCRIPT (one step a line:
// "type TEXT", "key Tab|Enter|Esc|Space|Up|Down", "alt LETTER", "click X Y", "wait MS") and,
// with --png FILE, the last screen written as a picture.
#include <zemokar/sdl.h>
#include <zemokar/zemokar.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "zemokar_lists/signin.h"

namespace {

namespace screen = zemokar_lists::signin;
namespace object = zemokar_lists::signin::object;
namespace routine = zemokar_lists::signin::routine;

// Turns the script's lines into the headless screen's input; false with a message for a line
// it does not know.
bool read_script(const std::string& path, zemokar::Script& script) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "signin: cannot read %s\n", path.c_str());
        return false;
    }
    const std::pair<const char*, zemokar::Key> keys[] = {
        {"Tab", zemokar::Key::Tab}, {"Enter", zemokar::Key::Enter},
        {"Esc", zemokar::Key::Esc}, {"Space", zemokar::Key::Space},
        {"Up", zemokar::Key::Up},   {"Down", zemokar::Key::Down},
    };
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string word, rest;
        words >> word;
        int x = 0, y = 0;
        bool known = true;
        if (word.empty() || word[0] == '#') {
        } else if (word == "type") {
            std::getline(words >> std::ws, rest);
            script.type(rest);
        } else if (word == "alt" && words >> rest && rest.size() == 1) {
            script.alt(rest[0]);
        } else if (word == "click" && words >> x >> y) {
            script.click(x, y);
        } else if (word == "wait" && words >> x) {
            script.wait(x);
        } else if (word == "key" && words >> rest) {
            known = false;
            for (const auto& [name, key] : keys) {
                if (rest == name) {
                    script.key(key);
                    known = true;
                }
            }
        } else {
            known = false;
        }
        if (!known) {
            std::fprintf(stderr, "signin: %s:%d: no step: %s\n", path.c_str(), number,
                         line.c_str());
            return false;
        }
        script.wait(50);
    }
    return true;
}

int run(const std::string& script_path, const std::string& png_path) {
    std::unique_ptr<zemokar::Screen> display = script_path.empty()
                                                   ? zemokar::open_window({"Sign in", 0, false})
                                                   : zemokar::Screen::open_headless();
    if (!script_path.empty() && !read_script(script_path, display->script())) return 2;

    zemokar::List signin = display->load(screen::bytes, screen::size, "signin.obl");
    signin.ring({object::RoleGuest, object::RoleAdmin});
    signin.set_checked(object::RoleGuest, true);
    const std::vector<std::string> servers = {"north.example", "south.example", "east.example"};
    signin.set_rows(object::ServerList, servers);
    signin.set_focus(object::UserEdit);  // else the first object, the title, would have it
    signin.set_default(object::SignInButton);

    signin.bind(routine::sign_in, [&] {
        const std::string user = signin.text(object::UserEdit);
        if (user.empty()) return zemokar::Action::go_on();  // nothing typed: stay
        std::printf("user: %s\nrole: %s\nserver: %s\n", user.c_str(),
                    signin.checked(object::RoleAdmin) ? "admin" : "guest",
                    servers[signin.row(object::ServerList)].c_str());
        return zemokar::Action::accept(0);
    });
    signin.bind(routine::quit, [] { return zemokar::Action::cancel(1); });
    signin.bind(routine::role_proc, [] { return zemokar::Action::go_on(); });
    signin.bind(routine::server_proc, [] { return zemokar::Action::go_on(); });

    const zemokar::Ending ending = signin.run();
    if (!png_path.empty()) display->script().write_png(png_path);
    std::printf("%s\n", ending.cancelled ? "cancelled" : "signed in");
    return ending.cancelled ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string script_path, png_path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless" && i + 1 < argc) {
            script_path = argv[++i];
        } else if (arg == "--png" && i + 1 < argc) {
            png_path = argv[++i];
        } else {
            std::fprintf(stderr, "usage: signin [--headless SCRIPT [--png FILE]]\n");
            return 2;
        }
    }
    try {
        return run(script_path, png_path);
    } catch (const zemokar::Error& e) {
        std::fprintf(stderr, "signin: %s\n", e.what());
        return 2;
    }
}

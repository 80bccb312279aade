// Plays a designer session from a steps file through the headless host, in a folder of its
// own: what the steps save is written there, and the last frame as a PNG. It makes the example
// program's screen (examples/signin/signin.steps) with the designer's own dialogs and Save.
//   play_designer STEPS FOLDER [FRAME.png]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "designer/recovery.h"
#include "engine/colour_schemes.h"
#include "platform/display.h"
#include "platform/headless/png.h"
#include "platform/system.h"
#include "tests/support/designer_steps.h"
#include "tests/support/platform_reset.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fputs("usage: play_designer STEPS FOLDER [FRAME.png]\n", stderr);
        return 2;
    }
    std::ifstream steps(argv[1]);
    if (!steps) {
        std::fprintf(stderr, "play_designer: cannot read %s\n", argv[1]);
        return 1;
    }
    platform::headless::HeadlessHost host;
    host.set_local_time({24, 12, 2026, 3, 0});
    std::string line;
    for (int number = 1; std::getline(steps, line); ++number) {
        if (!testing_support::play(host, line)) {
            std::fprintf(stderr, "play_designer: %s:%d: no step: %s\n", argv[1], number,
                         line.c_str());
            return 1;
        }
        host.wait(testing_support::kStepMs);
    }
    if (::chdir(argv[2]) != 0) {
        std::fprintf(stderr, "play_designer: cannot enter %s\n", argv[2]);
        return 1;
    }
    // The designer's recovery file goes to the folder's own state folder, removed afterwards:
    // steps that end with the designer still running leave nothing behind either.
    const std::string state = (std::filesystem::current_path() / ".state").string();
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    platform::attach_host(&host);
    testing_support::reset_platform_state();
    engine::work_area_colour() = platform::kWorkAreaColourStart;
    const int status = testing_support::run_program_to_end();
    designer::end_recovery();
    std::filesystem::remove_all(state);
    if (argc == 4) {
        const platform::FrameStore& f = platform::frame();
        platform::headless::write_indexed_png(argv[3], f.data(), f.width(), f.height(),
                                              platform::palette().data());
    }
    if (host.error_sounds() != 0) {
        std::fprintf(stderr, "play_designer: the designer sounded %d errors\n",
                     host.error_sounds());
        return 1;
    }
    return status == 0 || status == -1 ? 0 : 1;
}

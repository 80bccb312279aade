// Entry of the designer: the command line is answered before any window opens; then the SDL
// host carries the whole program.
#include <optional>

#include "app/app.h"
#include "app/command_line.h"
#include "platform/sdl/sdl_host.h"
#include "platform/system.h"

int main(int argc, char** argv) {
    const app::CommandLine line = app::parse_command_line(argc, argv);
    if (std::optional<app::Answer> answer = app::answer_without_window(line))
        return app::print_answer(*answer);
    static platform::sdl::SdlHost host;
    platform::attach_host(&host);
    app::run_program({line.file, &app::report_on_stderr});
}

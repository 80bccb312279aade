// Entry of the designer: the command line is answered before any window opens; then the SDL
// host (in the browser build, the web host) carries the whole program.
#include <optional>

#include "app/app.h"
#include "app/command_line.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_host.h"
using ProgramHost = platform::web::WebHost;
#else
#include "platform/sdl/sdl_host.h"
using ProgramHost = platform::sdl::SdlHost;
#endif
#include "platform/system.h"

int main(int argc, char** argv) {
    const app::CommandLine line = app::parse_command_line(argc, argv);
    if (std::optional<app::Answer> answer = app::answer_without_window(line))
        return app::print_answer(*answer);
    static ProgramHost host;
    platform::attach_host(&host);
    app::run_program({line.file, &app::report_on_stderr});
}

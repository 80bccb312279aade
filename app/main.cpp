// Entry of the designer: the SDL host carries the whole program.
#include "app/app.h"
#include "platform/sdl/sdl_host.h"
#include "platform/system.h"

int main() {
    static platform::sdl::SdlHost host;
    platform::attach_host(&host);
    app::run_program();
}

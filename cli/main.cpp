// Entry of zemokar-tool: the command line goes to the tool's commands, which run the designer's
// engine and file code on a host without a window.
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/tool_host.h"
#include "platform/system.h"

int main(int argc, char** argv) {
    static cli::ToolHost host;
    platform::remove_temporary_file_on_signals();
    // The tests' hook for stopping a run in the middle of a write: a pause in microseconds
    // before every 256 bytes written.
    if (const char* pause = std::getenv("ZEMOKAR_TOOL_WRITE_PAUSE_US"))
        host.set_write_pause_us(uint32_t(std::strtoul(pause, nullptr, 10)));
    // And for the named temporary files of a file system without unnamed ones.
    if (const char* named = std::getenv("ZEMOKAR_TOOL_NAMED_TEMPORARY"); named && *named == '1')
        host.set_unnamed_files(false);
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    return cli::run_tool(words, host);
}

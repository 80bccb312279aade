// Entry of zemokar-tool: the command line goes to the tool's commands, which run the designer's
// engine and file code on a host without a window.
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/tool_host.h"

int main(int argc, char** argv) {
    static cli::ToolHost host;
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    return cli::run_tool(words, host);
}

// The tool's commands, their help texts and the two ways a command fails: a usage error
// (status 2) and a file that cannot be read or written (status 1). Each message is one line on
// standard error.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/tool_host.h"

namespace cli {

constexpr int kStatusDone = 0;
constexpr int kStatusFileFailure = 1;
constexpr int kStatusUsage = 2;

struct Command {
    std::string_view name;
    std::string_view synopsis;  // the usage line after "zemokar-tool "
    std::string_view help;      // what --help prints after the usage line
    std::span<const std::string_view> value_options;
    size_t min_positional, max_positional;
    // Runs with the arguments parsed and their count checked; returns the exit status.
    int (*run)(Arguments& args, ToolHost& host);
};

extern const Command kExportCommand;
extern const Command kRenderCommand;
extern const Command kInfoCommand;
extern const Command kHeaderCommand;

// "zemokar-tool COMMAND: message (see 'zemokar-tool COMMAND --help')"; returns kStatusUsage.
int usage_error(std::string_view command, std::string_view message);
// "zemokar-tool: message"; returns kStatusFileFailure.
int file_failure(std::string_view message);

// The whole tool: words are the command line without the program name.
int run_tool(std::span<const std::string> words, ToolHost& host);

}  // namespace cli

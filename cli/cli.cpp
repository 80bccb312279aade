// The tool's command line: the overall help, choosing the command, its help and the count of
// its positional arguments.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/output.h"

namespace cli {

namespace {

// Starts the help and error lines built below; kOverview spells the name out itself, so a rename
// has to change both.
constexpr std::string_view kProgram = "zemokar-tool";

constexpr std::string_view kOverview =
    "usage: zemokar-tool COMMAND [ARGUMENTS] [OPTIONS]\n"
    "\n"
    "Exports, renders, shows and embeds object-list files (.obl) without starting the designer.\n"
    "\n"
    "commands:\n"
    "  export LIST.obl [OUT.asm] [--header NAME]\n"
    "      write the list as assembler source, exactly as the designer's Export does\n"
    "  render LIST.obl OUT.png [--scheme 1-4] [--font 1-4] [--scale N]\n"
    "      draw the work area as the designer shows it after loading the list\n"
    "  info LIST.obl\n"
    "      print the header name and one line per object\n"
    "  header LIST.obl OUT.h [--namespace NS]\n"
    "      write a C++ header with the list's bytes and a constant for each name in it\n"
    "\n"
    "'zemokar-tool COMMAND --help' describes a command.\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 a usage error.\n"
    "Nothing is written when a command fails. An output named \"-\" is standard output; the\n"
    "lists read and the outputs written must be regular files (an output may also be new),\n"
    "and an output is never the list being read.\n";

// run_tool searches this table by exact name. kOverview lists the commands separately, so a new
// entry needs its lines there too.
const Command* const kCommands[] = {&kExportCommand, &kRenderCommand, &kInfoCommand,
                                    &kHeaderCommand};

// Writes the text to standard output and flushes it; the exit status: done, or a file failure
// with its line when standard output does not take it (a full disk, a closed pipe).
int print(std::string_view text) {
    std::string reason;
    // The view's length goes along with its bytes, so the text needs no terminating zero. A false
    // result leads to the failure line, which carries the reason.
    if (write_standard_output({reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                              reason)) {
        return kStatusDone;
    }
    return file_failure("standard output: cannot be written: " + reason);
}

int print_command_help(const Command& command) {
    return print("usage: " + std::string(kProgram) + " " + std::string(command.synopsis) + "\n\n" +
                 std::string(command.help));
}

}  // namespace

// Returns the status so that a caller can report and leave in one statement. With "info" the line
// reads "zemokar-tool info: too few arguments (see 'zemokar-tool info --help')"; with an empty
// command both mentions of it drop out and the hint leads to the overall help.
int usage_error(std::string_view command, std::string_view message) {
    std::string line(kProgram);
    std::string help(kProgram);
    if (!command.empty()) {
        line += " " + std::string(command);
        help += " " + std::string(command);
    }
    line += ": " + std::string(message) + " (see '" + help + " --help')\n";
    std::fputs(line.c_str(), stderr);
    return kStatusUsage;
}

// Goes to standard error, so the line can still appear when standard output is what failed.
int file_failure(std::string_view message) {
    const std::string line = std::string(kProgram) + ": " + std::string(message) + "\n";
    std::fputs(line.c_str(), stderr);
    return kStatusFileFailure;
}

// words starts at the command, without the program's own name. Each check returns at the first
// problem, so the command runs only after all of them pass.
int run_tool(std::span<const std::string> words, ToolHost& host) {
    if (words.empty()) return usage_error({}, "no command given");
    const std::string& name = words[0];
    // Tested before the table, so a command with one of these names could never be reached. Words
    // after it are ignored: "help info" prints the overall help.
    if (name == "--help" || name == "-h" || name == "help") {
        return print(kOverview);
    }
    const Command* command = nullptr;
    for (const Command* c : kCommands) {
        if (c->name == name) command = c;
    }
    if (!command) return usage_error({}, "unknown command '" + name + "'");

    Arguments args = parse_arguments(words.subspan(1), command->value_options);
    // Comes before the error and count checks, so "info --help" works without a file name.
    if (args.help) {
        return print_command_help(*command);
    }
    if (!args.error.empty()) return usage_error(command->name, args.error);
    const size_t count = args.positional.size();
    if (count < command->min_positional) return usage_error(command->name, "too few arguments");
    if (count > command->max_positional) {
        // The index is the first word too many: with a maximum of 1, "a.obl b.obl" names "b.obl".
        // The count check keeps it in range.
        return usage_error(command->name, "unexpected argument '" +
                                              args.positional[command->max_positional] + "'");
    }
    for (const std::string& word : args.positional) {
        // An empty quoted word still counts as an argument, so the count checks let it through.
        if (word.empty()) return usage_error(command->name, "a file name is empty");
    }
    return command->run(args, host);
}

}  // namespace cli

// The designer's command line: at most one object-list file to load after the splash screen,
// --help and --version; what each asks for, worked out before any window opens.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct CommandLine {
    enum class Action { Run, Help, Version, Usage };
    Action action = Action::Run;
    std::string file;     // Run: the list to load after the splash; empty for none
    std::string problem;  // Usage: what is wrong with the words
};

// The words after the program name. "--" ends the options, so a file whose name starts with '-'
// can still be named; any other word starting with '-' (but "-" alone) is an option. Costs a
// copy of the file name.
CommandLine parse_command_line(std::span<const std::string_view> words);
CommandLine parse_command_line(int argc, const char* const* argv);

// What the program prints and its exit status when the command line alone answers it (help,
// version, a usage error): none for Run.
struct Answer {
    int status = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};
std::optional<Answer> answer_without_window(const CommandLine& line);

// Prints the answer to standard output and standard error; returns its status.
int print_answer(const Answer& answer);

// The file of a Run line as the designer's file dialogs can hold it: a name that fits their
// field stays as given; one that does not (too long, or a space in its folders) is reached by
// making the file's folder the working folder, which the Save and Export defaults then also
// use. A name whose bare file name does not fit either is returned as it is, which
// designer::load_named_list loads all the same, the field showing what it can of it. None, with
// problem set, when the folder cannot be entered.
std::optional<std::string> name_for_the_dialogs(const std::string& file, std::string& problem);

// "zemokar: " and the line on standard error (the start-up's load message).
void report_on_stderr(std::string_view line);

}  // namespace app

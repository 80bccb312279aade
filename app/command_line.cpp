// Parsing the designer's command line and the texts of --help, --version and the usage line.
#include "app/command_line.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "designer/file_dialogs.h"

#ifndef ZEMOKAR_VERSION
#error "ZEMOKAR_VERSION (the project's version) is set by cmake/desktop_files.cmake"
#endif

namespace app {

namespace {

// The same words open kHelp as a separate literal, so a change to the usage has to be made in
// both.
constexpr std::string_view kUsageLine = "usage: zemokar [FILE.obl]\n";

constexpr std::string_view kHelp =
    "usage: zemokar [FILE.obl]\n"
    "\n"
    "The ZEMOKAR designer: lays out screens of GUI objects on a 640 x 480 work area and saves\n"
    "them as object-list files (.obl). With a FILE, the list is loaded after the splash screen\n"
    "as the main menu's \"Load object list\" loads it, and the Load and Save dialogs offer its\n"
    "name and header; a file that cannot be loaded is reported on standard error and the\n"
    "designer starts with an empty list.\n"
    "\n"
    "  -h, --help  print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "Esc or the right mouse button on the work area opens the main menu. zemokar-tool exports,\n"
    "renders, shows and embeds object-list files without a window.\n";

CommandLine usage(std::string problem) {
    CommandLine line;
    line.action = CommandLine::Action::Usage;
    line.problem = std::move(problem);
    return line;
}

}  // namespace

// The words are taken from left to right and the first one that settles the answer ends the parse:
// "--help --bogus" gives Help, while "--bogus --help" gives Usage.
CommandLine parse_command_line(std::span<const std::string_view> words) {
    CommandLine line;
    bool options_ended = false;
    bool have_file = false;
    for (std::string_view word : words) {
        // Only the first "--" is consumed here; in "-- --" the second one becomes the file name.
        if (!options_ended && word == "--") {
            options_ended = true;
        } else if (!options_ended && word.size() > 1 && word[0] == '-') {
            if (word == "--help" || word == "-h") return {CommandLine::Action::Help, {}, {}};
            if (word == "--version") return {CommandLine::Action::Version, {}, {}};
            return usage("unknown option '" + std::string(word) + "'");
        } else if (have_file) {
            return usage("more than one file given");
        } else {
            // An empty file in a Run line means that there is nothing to load, so an empty word
            // has to be refused here or it would pass for no file at all.
            if (word.empty()) return usage("an empty file name");
            line.file = std::string(word);
            have_file = true;
        }
    }
    return line;
}

CommandLine parse_command_line(int argc, const char* const* argv) {
    std::vector<std::string_view> words;
    // Starts at 1 to pass over the program name. The views point into argv, and the parser copies
    // what it keeps.
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    return parse_command_line(words);
}

std::optional<Answer> answer_without_window(const CommandLine& line) {
    switch (line.action) {
        case CommandLine::Action::Run:
            return std::nullopt;
        case CommandLine::Action::Help:
            return Answer{0, std::string(kHelp), {}};
        case CommandLine::Action::Version:
            return Answer{0, std::string("zemokar ") + ZEMOKAR_VERSION + "\n", {}};
        case CommandLine::Action::Usage:
            return Answer{2, {}, "zemokar: " + line.problem + "\n" + std::string(kUsageLine)};
    }
    // Reached only by a value outside the four enumerators, each of which returns above.
    return std::nullopt;
}

int print_answer(const Answer& answer) {
    std::fwrite(answer.out.data(), 1, answer.out.size(), stdout);
    // Standard output may be buffered, so it is flushed before the error text to keep the two in
    // order when both go to the same place.
    std::fflush(stdout);
    std::fwrite(answer.err.data(), 1, answer.err.size(), stderr);
    return answer.status;
}

std::optional<std::string> name_for_the_dialogs(const std::string& file, std::string& problem) {
    if (designer::fits_file_name_field(file)) return file;
    const std::filesystem::path path(file);
    const std::string bare = path.filename().string();
    // Not even the bare name fits: it is left whole, and the fields show what they can of it.
    if (!designer::fits_file_name_field(bare) || !path.has_parent_path()) return file;
    // With an error_code the call reports failure through it instead of throwing. On success the
    // folder changes for the whole process, so relative paths used later start from there, and the
    // bare name returned below depends on it.
    std::error_code error;
    std::filesystem::current_path(path.parent_path(), error);
    if (error) {
        problem = "its folder cannot be entered: " + error.message();
        return std::nullopt;
    }
    return bare;
}

void report_on_stderr(std::string_view line) {
    // A string_view need not end in a zero byte, which fputs requires, so the line is copied into
    // a string first.
    std::string text = "zemokar: " + std::string(line) + "\n";
    std::fputs(text.c_str(), stderr);
}

}  // namespace app

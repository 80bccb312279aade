// The fixture of the tool tests: the designer as start-up leaves it, in a folder of its own
// (file names stay short and relative), the built zemokar-tool run as a child process in that
// folder, a file holding one object of every type, and Load and Export through the main menu.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/builders.h"
#include "files/object_list_file.h"
#include "lists/store.h"
#include "tests/support/folder_fixture.h"

namespace tool_testing {

using designer_testing::kItemExport;
using designer_testing::kItemLoad;
using designer_testing::read_file;
using designer_testing::slot_image;
using designer_testing::write_file;

struct ToolRun {
    int status = -1;  // the exit status; -1 when the child did not exit normally
    int signal = 0;   // the signal that ended the child; 0 when it exited
    std::string out, err;
};

// How the child is started beyond its arguments and environment.
struct ChildSettings {
    uid_t user = 0;                  // the user and group it runs as; 0: this process's
    long long file_size_limit = -1;  // its file-size limit in bytes (ulimit -f); -1: none
    int ignored_signal = 0;          // a signal it starts ignoring (as under nohup); 0: none
    std::string standard_output;     // where its standard output goes; empty: collected
};

// The zemokar-tool that a child run as another user executes: a copy in a folder of the system's
// temporary folder, made once per test process and removed at its end, since the build folder
// may lie where that user cannot go (a clone in root's home, mode 0700). Empty when it cannot be
// made; the child then fails with status 127.
inline const std::string& tool_for_other_users() {
    struct Copy {
        std::filesystem::path folder;
        std::string tool;
        Copy() {
            std::error_code error;
            folder = std::filesystem::temp_directory_path() /
                     ("zemokar-tool-bin-" + std::to_string(getpid()));
            std::filesystem::remove_all(folder, error);
            if (!std::filesystem::create_directory(folder, error)) return;
            std::filesystem::permissions(folder, std::filesystem::perms(0755), error);
            const std::filesystem::path copy = folder / "zemokar-tool";
            if (std::filesystem::copy_file(ZEMOKAR_TOOL, copy, error)) tool = copy.string();
        }
        ~Copy() {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        }
    };
    static const Copy copy;
    return copy.tool;
}

// Starts zemokar-tool with the arguments in the current folder, standard output and error
// going to the two files, env's variables set for the child on top of this process's
// environment. The child's process id.
inline pid_t start_tool(const std::vector<std::string>& args,
                        const std::map<std::string, std::string>& env,
                        const ChildSettings& settings, const std::string& out_path,
                        const std::string& err_path) {
    const std::string tool = settings.user != 0 ? tool_for_other_users() : ZEMOKAR_TOOL;
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(127);
        dup2(out, 1);
        dup2(err, 2);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        // The tool keeps a termination signal ignored that it was started ignoring; the tests
        // send them to a tool started as from a terminal, however the tests were started.
        for (int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_DFL);
        if (settings.ignored_signal != 0) signal(settings.ignored_signal, SIG_IGN);
        if (settings.file_size_limit >= 0) {
            const rlimit limit = {rlim_t(settings.file_size_limit),
                                  rlim_t(settings.file_size_limit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        }
        if (settings.user != 0 && (setgroups(0, nullptr) != 0 || setgid(settings.user) != 0 ||
                                   setuid(settings.user) != 0)) {
            _exit(125);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(tool.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

// Where a child's standard output and error go while it runs.
inline std::filesystem::path child_outputs() {
    return std::filesystem::temp_directory_path() /
           ("zemokar-tool-out-" + std::to_string(getpid()));
}

// Waits for the started child and collects what it wrote.
inline ToolRun finish_tool(pid_t child) {
    const std::filesystem::path outputs = child_outputs();
    ToolRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
        if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    }
    const std::vector<uint8_t> out = read_file((outputs / "stdout").string());
    const std::vector<uint8_t> err = read_file((outputs / "stderr").string());
    run.out.assign(out.begin(), out.end());
    run.err.assign(err.begin(), err.end());
    std::filesystem::remove_all(outputs);
    return run;
}

inline pid_t start_tool(const std::vector<std::string>& args,
                        const std::map<std::string, std::string>& env = {},
                        const ChildSettings& settings = {}) {
    const std::filesystem::path outputs = child_outputs();
    std::filesystem::create_directories(outputs);
    const std::string out =
        settings.standard_output.empty() ? (outputs / "stdout").string() : settings.standard_output;
    return start_tool(args, env, settings, out, (outputs / "stderr").string());
}

// Runs zemokar-tool with the arguments in the current folder, with env's variables set for the
// child on top of this process's environment.
inline ToolRun run_tool(const std::vector<std::string>& args,
                        const std::map<std::string, std::string>& env = {},
                        const ChildSettings& settings = {}) {
    return finish_tool(start_tool(args, env, settings));
}

// One object of each of the eleven types, in type order, with header "Screen one" (its name is
// "Screen" up to the space). Its picture and row references are stale values from another run,
// which the load fix-up replaces; the BitmapButton's picture index is 6.
inline std::vector<uint8_t> every_type_file() {
    using namespace engine;
    constexpr Ref kStale = 0x12345678;
    constexpr uint16_t kOn = CrniOkvir | Aktivan | Postoji;
    // The picture index lies beyond the built record, in the slot's rest.
    std::vector<uint8_t> bitmap = make_bitmap_button({{300, 20, 340, 60}, 0x010D}, 0, kStale);
    bitmap.resize(std::max(bitmap.size(), field::bitmap_index + 2), 0);
    bitmap[field::bitmap_index] = 6;
    // clang-format off
    const std::vector<files::SlotImage> slots = {
        slot_image(make_normal_button({{20, 20, 90, 36}, 0x002D}, 0, "&Ok"), "TOk", "Ascii_O", "Ok_proc"),
        slot_image(make_array_box({{20, 50, 120, 90}, kOn}, 3), "TArray", "255", "Array_proc"),
        slot_image(make_panel_box({{20, 100, 150, 120}, kOn}, 10, 5, "Caf\x82\x7F \\"), "TPanel", "255", ""),
        slot_image(make_edit_box({{20, 130, 150, 141}, 0x000D}, 2, 12, "typed"), "TEdit", "255", "Edit_proc"),
        slot_image(make_sprite_button({{200, 20, 230, 50}, kOn}, 0, kStale), "TSprite", "255", "Sprite_proc"),
        slot_image(make_round_check_box({{200, 60, 280, 70}, 0x000C}, 1, kStale, "Round"), "TRound", "Alt_R", "Round_proc"),
        slot_image(make_square_check_box({{200, 80, 280, 90}, 0x000C}, 1, "Square"), "TSquare", "255", "Square_proc"),
        slot_image(bitmap, "TBitmap", "255", "Bitmap_proc"),
        slot_image(make_scroll_bar(HorizontalScrollBar, {{20, 200, 220, 215}, kOn | OneClick}, 0, 100, 10, 30), "THBar", "255", "H_proc"),
        slot_image(make_scroll_bar(VerticalScrollBar, {{400, 20, 415, 220}, 0}, 0, 50, 5, 0), "TVBar", "255", "V_proc"),
        slot_image(make_list_box({{450, 20, 600, 120}, kOn | NeZaKey}, kStale, 0, 2, 25, 8), "TList", "255", "List_proc"),
    };
    // clang-format on
    std::string header = "Screen one";
    header.resize(files::kHeaderBytes, ' ');
    const std::vector<uint8_t> header_bytes(header.begin(), header.end());
    return files::build_file_image(header_bytes, {}, slots);
}

class ToolFixture : public designer_testing::FolderFixture {
  protected:
    void load_through_menu(std::string_view name) {
        open_menu();
        file_dialog(kItemLoad, name);
    }
    // In the open menu: Export to the name, with the header typed when one is given.
    void export_through_menu(std::string_view name, std::string_view header = {}) {
        file_dialog(kItemExport, name, header);
    }
};

}  // namespace tool_testing

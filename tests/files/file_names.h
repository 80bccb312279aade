// Names that are not plain writable files, as one table that the file layer's, the designer's
// and the tool's tests run through: what each case puts in the test's folder, whether reading
// and writing through the name succeed, and a snapshot of the folder (kinds, modes, owners,
// link targets, bytes) to check that a refusal changed nothing and left no temporary file.
#pragma once

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/folder_fixture.h"

namespace file_names {

// The user the read-only cases run as when the test runs as root (root may write any file).
constexpr uid_t kNobody = 65534;

// One thing in the folder as lstat sees it, with a regular file's bytes and a link's target.
struct Entry {
    mode_t mode = 0;  // type and permission bits
    uid_t owner = 0;
    gid_t group = 0;
    dev_t device = 0;  // a device's number
    std::string link;
    std::vector<uint8_t> bytes;
    bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;

inline Snapshot snapshot(const std::string& folder = ".") {
    Snapshot shot;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        struct stat status {};
        if (lstat(item.path().c_str(), &status) != 0) continue;
        Entry entry{status.st_mode, status.st_uid, status.st_gid, 0, {}, {}};
        if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) entry.device = status.st_rdev;
        if (S_ISLNK(status.st_mode)) entry.link = std::filesystem::read_symlink(item.path());
        if (S_ISREG(status.st_mode)) entry.bytes = designer_testing::read_file(item.path());
        shot[name] = entry;
    }
    return shot;
}

inline std::string describe(const Snapshot& shot) {
    std::string text;
    for (const auto& [name, e] : shot) {
        text += name.substr(0, 40) + " mode " + std::to_string(e.mode) + " owner " +
                std::to_string(e.owner) + ":" + std::to_string(e.group) +
                (e.link.empty() ? "" : " -> " + e.link) + " " + std::to_string(e.bytes.size()) +
                " bytes\n";
    }
    return text;
}

// What a case made: the name to give, and the folder entry that a successful write replaces
// (the file the name leads to); empty when the case is not possible here (skipped with why).
struct Made {
    std::string name;
    std::string written;
    std::string skip;
};

struct NameCase {
    const char* label;
    // Makes the case in the current folder; the old list is the bytes a readable name leads to.
    Made (*make)(const std::vector<uint8_t>& old_list);
    bool reads;              // reading through the name gives the old list
    bool writes;             // writing through the name replaces the file it leads to
    bool as_nobody = false;  // run as an unprivileged user where the test runs as root
};

inline void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.label;
}

inline Made fifo(const std::vector<uint8_t>&) {
    mkfifo("list.fifo", 0644);
    return {"list.fifo", "", ""};
}
// A character device made in the folder (the null device's number) where the test may; else
// the system's null device, which only a test that is not root uses (it cannot replace it).
inline Made device(const std::vector<uint8_t>&) {
    if (mknod("list.dev", S_IFCHR | 0666, makedev(1, 3)) == 0) return {"list.dev", "", ""};
    if (geteuid() != 0) return {"/dev/null", "", ""};
    return {"", "", "no character device can be made here"};
}
inline Made directory(const std::vector<uint8_t>&) {
    std::filesystem::create_directory("list.dir");
    return {"list.dir", "", ""};
}
inline Made socket_file(const std::vector<uint8_t>&) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "list.sock");
    const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return bound ? Made{"list.sock", "", ""} : Made{"", "", "no socket can be made here"};
}
inline Made link_to_file(const std::vector<uint8_t>& old_list) {
    designer_testing::write_file("real.obl", old_list);
    chmod("real.obl", 0640);
    std::filesystem::create_symlink("real.obl", "link.obl");
    return {"link.obl", "real.obl", ""};
}
inline Made dangling_link(const std::vector<uint8_t>&) {
    std::filesystem::create_symlink("missing.obl", "gone.obl");
    return {"gone.obl", "", ""};
}
// Mode 0444 and not the writer's: root owns it, and the case runs as another user.
inline Made read_only(const std::vector<uint8_t>& old_list) {
    designer_testing::write_file("locked.obl", old_list);
    chmod("locked.obl", 0444);
    return {"locked.obl", "", ""};
}
// A file anyone may write in a folder no one may write: it cannot be replaced by a new file.
inline Made in_closed_folder(const std::vector<uint8_t>& old_list) {
    std::filesystem::create_directory("closed");
    designer_testing::write_file("closed/list.obl", old_list);
    chmod("closed/list.obl", 0666);
    chmod("closed", 0555);
    return {"closed/list.obl", "", ""};
}
// Mode 0640 and, where the test may give it away, another owner and group: both kept.
inline Made kept_attributes(const std::vector<uint8_t>& old_list) {
    designer_testing::write_file("kept.obl", old_list);
    chmod("kept.obl", 0640);
    if (geteuid() == 0) (void)chown("kept.obl", kNobody, kNobody);
    return {"kept.obl", "kept.obl", ""};
}
// The other name of the file keeps the old bytes: the name given becomes a new file.
inline Made hard_linked(const std::vector<uint8_t>& old_list) {
    designer_testing::write_file("first.obl", old_list);
    std::filesystem::create_hard_link("first.obl", "second.obl");
    return {"first.obl", "first.obl", ""};
}
inline Made long_name(size_t length, const std::vector<uint8_t>& old_list) {
    const std::string name(length, 'n');
    designer_testing::write_file(name, old_list);
    return {name, name, ""};
}
inline Made name_252(const std::vector<uint8_t>& old_list) {
    return long_name(252, old_list);
}
inline Made name_255(const std::vector<uint8_t>& old_list) {
    return long_name(255, old_list);
}
// A file named "-": a plain name for the designer and the file layer; the tool's outputs take
// it as standard output and leave the file alone.
inline Made dash(const std::vector<uint8_t>& old_list) {
    designer_testing::write_file("-", old_list);
    return {"-", "-", ""};
}

// clang-format off
inline const NameCase kNameCases[] = {
    // label               make             reads  writes  as_nobody
    {"Fifo",               fifo,            false, false},
    {"Device",             device,          false, false},
    {"Directory",          directory,       false, false},
    {"Socket",             socket_file,     false, false},
    {"SymlinkToFile",      link_to_file,    true,  true},
    {"DanglingSymlink",    dangling_link,   false, false},
    {"ReadOnlyFile",       read_only,       true,  false, true},
    {"ReadOnlyForAnyUser", read_only,       true,  false},
    {"InClosedFolder",     in_closed_folder, true, false, true},
    {"ModeAndOwnerKept",   kept_attributes, true,  true},
    {"HardLinked",         hard_linked,     true,  true},
    {"Name252Characters",  name_252,        true,  true},
    {"Name255Characters",  name_255,        true,  true},
    {"Dash",               dash,            true,  true},
};
// clang-format on

// The snapshot a successful write leaves: the old one with the written entry's bytes
// replaced, its kind, mode, owner and group as they were.
inline Snapshot after_write(Snapshot before, const std::string& written,
                            const std::vector<uint8_t>& bytes) {
    before[written].bytes = bytes;
    return before;
}

// Runs the step as the unprivileged user in a child process when the test runs as root (the
// folder made writable for it first), else here; its result, or an empty optional with why
// when the user cannot be taken.
inline std::optional<int> run_as_nobody(const std::function<int()>& step, std::string& why) {
    if (geteuid() != 0) return step();
    chmod(".", 0777);
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
        _exit(step());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        why = "the child did not end normally";
        return std::nullopt;
    }
    if (WEXITSTATUS(status) == 99) {
        why = "cannot become user 65534";
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}

}  // namespace file_names

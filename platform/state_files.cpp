// The state folder, locks, folder listings and the file a termination signal writes.
#include "platform/state_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/standard_host.h"

namespace platform {

namespace {

// mkdir -p, the folders it makes taking the mode.
bool make_folders(const std::string& path, mode_t mode) {
    // Starts at 1 so a leading slash is not taken as an empty name. For "/a/b" the prefixes are
    // "/a" (at 2) and "/a/b" (at 4, the end of the string).
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        // A prefix that exists already is no failure, whatever its type; the stat after the loop
        // is what rejects a path that ends in a plain file. An empty path skips the loop and fails
        // there too.
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Two copies of the file for the signal handler: the one g_kept_ready names is whole; the other
// is refilled by keep_for_termination, which then names it. The handler only reads.
struct KeptFile {
    char path[PATH_MAX] = {};
    char temporary[PATH_MAX + 16] = {};
    std::vector<uint8_t> bytes;
};
KeptFile g_kept[2];
// Index into g_kept, or -1 while there is nothing to write.
volatile sig_atomic_t g_kept_ready = -1;

bool write_all(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        // A signal may interrupt the write before any byte went out: try again. A short write goes
        // round the loop with the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= size_t(n);
    }
    return true;
}

// Async-signal-safe: open, write, fsync, close, rename, unlink.
void write_kept_file() {
    // Read once, so the range check and the index use the same value.
    const int ready = g_kept_ready;
    if (ready < 0 || ready > 1) return;
    const KeptFile& kept = g_kept[ready];
    const int fd = ::open(kept.temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const bool written = write_all(fd, kept.bytes.data(), kept.bytes.size()) && ::fsync(fd) == 0;
    // close comes first in the condition so that it runs even after a failed write. The rename
    // needs every earlier step to have succeeded; otherwise path keeps its old content and the
    // temporary file is removed.
    if (::close(fd) == 0 && written && ::rename(kept.temporary, kept.path) == 0) return;
    ::unlink(kept.temporary);
}

}  // namespace

std::string state_folder() {
    std::string base;
    // An unset, empty or relative value falls through to HOME.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
        base = state;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        base = std::string(home) + "/.local/state";
    } else {
        return {};
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    const std::string folder = base + "/zemokar";
    if (!make_folders(base, 0700) || !make_folders(folder, 0700)) return {};
    return folder;
}

long process_id() {
    return long(::getpid());
}

int take_lock(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // LOCK_NB makes a held lock fail at once instead of waiting. The lock belongs to this open
    // descriptor, so a second take_lock on the same path fails even within one process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void release_lock(int lock) {
    // Closing the descriptor gives up the lock; the file itself stays. The -1 of a failed
    // take_lock is accepted and ignored.
    if (lock >= 0) ::close(lock);
}

std::vector<std::string> folder_names(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        // Copied, since the next readdir may overwrite the entry.
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

void keep_for_termination(const std::string& path, std::span<const uint8_t> bytes) {
    set_termination_writer(&write_kept_file);
    // The slot the handler is not reading: 1 after 0, and 0 after 1 or -1.
    const int next = g_kept_ready == 0 ? 1 : 0;
    if (path.empty() || bytes.empty() || path.size() >= PATH_MAX) {
        // Also withdraws the copy kept by an earlier call.
        g_kept_ready = -1;
        return;
    }
    KeptFile& kept = g_kept[next];
    std::memcpy(kept.path, path.c_str(), path.size() + 1);
    const std::string temporary = path + ".signal.tmp";
    // Fits: path has at most PATH_MAX - 1 characters, and the 11 of the suffix plus the terminator
    // make PATH_MAX + 11, below PATH_MAX + 16.
    std::memcpy(kept.temporary, temporary.c_str(), temporary.size() + 1);
    kept.bytes.assign(bytes.begin(), bytes.end());
    // Must stay last: until here a signal finds the previous copy, or none.
    g_kept_ready = next;
}

}  // namespace platform

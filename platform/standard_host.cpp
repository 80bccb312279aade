// Memory, files and the clock shared by the SDL and the headless host, and the removal of the
// temporary file being written when a termination signal ends the process.
#include "platform/standard_host.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

namespace platform {

namespace {

// The temporary file being written (file_create_new made it and no rename or remove has ended
// it), kept where the signal handler can read it without allocating. It is changed only while
// the termination signals are held back, so the handler sees it whole or not at all.
char g_temporary[PATH_MAX];
volatile sig_atomic_t g_temporary_set = 0;

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Holds the termination signals back for its lifetime; one that comes meanwhile is delivered
// at the end.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : kTerminationSignals) sigaddset(&held, s);
        pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t before_;
};

bool is_temporary(const std::string& name) {
    return g_temporary_set && name == g_temporary;
}

volatile TerminationWriter g_termination_writer = nullptr;

extern "C" void remove_temporary_and_end(int signal_number) {
    const int saved = errno;
    if (g_temporary_set) ::unlink(g_temporary);
    if (TerminationWriter writer = g_termination_writer) writer();
    // The handler was reset to the default action on entry and the signal is not held back:
    // raising it again ends the process as the signal would have.
    ::raise(signal_number);
    errno = saved;
    ::_exit(128 + signal_number);
}

FileRefusal refusal_of(mode_t mode) {
    if (S_ISDIR(mode)) return FileRefusal::Directory;
    if (S_ISFIFO(mode)) return FileRefusal::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileRefusal::Device;
    if (S_ISSOCK(mode)) return FileRefusal::Socket;
    return FileRefusal::OtherKind;
}

// The folder part of a name: up to its last '/', "." when it has none.
std::string folder_of(const std::string& name) {
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

constexpr int kMostLinksFollowed = 40;  // as the system's own limit on link chains

}  // namespace

std::string_view refusal_text(FileRefusal refusal) {
    switch (refusal) {
        case FileRefusal::None:
            return {};
        case FileRefusal::Directory:
            return "Is a directory";
        case FileRefusal::Fifo:
            return "Is a FIFO, not a regular file";
        case FileRefusal::Device:
            return "Is a device, not a regular file";
        case FileRefusal::Socket:
            return "Is a socket, not a regular file";
        case FileRefusal::OtherKind:
            return "Not a regular file";
        case FileRefusal::DanglingLink:
            return "Is a symbolic link to nothing";
        case FileRefusal::FolderClosedToReplace:
            return "The folder is not writable, so the file cannot be replaced safely";
        case FileRefusal::FolderClosedToCreate:
            return "The folder is not writable, so the file cannot be made";
    }
    return {};
}

void set_termination_writer(TerminationWriter writer) {
    g_termination_writer = writer;
}

void install_temporary_file_cleanup() {
    for (int s : kTerminationSignals) {
        // A signal the process was started ignoring (nohup, a background job of a script) stays
        // ignored: it ends nothing, so it has no temporary file to remove.
        struct sigaction current {};
        if (sigaction(s, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = remove_temporary_and_end;
        // The other termination signals wait while the handler runs; its own is reset to the
        // default action on entry and not held back, so the handler's raise ends the process.
        sigemptyset(&action.sa_mask);
        for (int other : kTerminationSignals) {
            if (other != s) sigaddset(&action.sa_mask, other);
        }
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigaction(s, &action, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

uint8_t* StandardHost::obtain_memory(size_t bytes) {
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[bytes]());
    if (!block) return nullptr;
    blocks_.push_back(std::move(block));
    return blocks_.back().get();
}

LocalTime StandardHost::local_time() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return {parts.tm_mday, parts.tm_mon + 1, parts.tm_year + 1900, parts.tm_hour, parts.tm_min};
}

FileHandle StandardHost::file_create(const std::string& name) {
    const FileHandle handle = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (handle >= 0) writing_.insert(handle);
    return handle;
}

FileHandle StandardHost::file_create_new(const std::string& name) {
    if (name.size() >= sizeof g_temporary) {
        errno = ENAMETOOLONG;
        return -1;
    }
    SignalsHeld held;
    const FileHandle handle = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (handle < 0) return handle;
    // Locked while it is the temporary file, so that file_remove_leftover in another process
    // leaves it alone. One that such a process removed between the open and the lock (it saw
    // no lock yet) has no name any more: it counts as a name that was taken.
    struct stat status {};
    if (::flock(handle, LOCK_EX) != 0 || ::fstat(handle, &status) != 0 || status.st_nlink == 0) {
        ::close(handle);
        errno = EEXIST;
        return -1;
    }
    writing_.insert(handle);
    std::memcpy(g_temporary, name.c_str(), name.size() + 1);
    g_temporary_set = 1;
    temporary_handle_ = handle;
    return handle;
}

FileHandle StandardHost::file_create_unnamed(const std::string& folder) {
    if (!unnamed_files_) return -1;
    const FileHandle handle =
        ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode_t(0644));
    if (handle < 0) return handle;
    if (::flock(handle, LOCK_EX) != 0) {
        ::close(handle);
        return -1;
    }
    writing_.insert(handle);
    return handle;
}

bool StandardHost::file_link_unnamed(FileHandle handle, const std::string& name) {
    if (name.size() >= sizeof g_temporary) {
        errno = ENAMETOOLONG;
        return false;
    }
    SignalsHeld held;
    // By the handle itself where the process may (it needs the right to read any file); else
    // through the handle's entry in /proc, which the system allows any owner of the handle.
    bool linked = ::linkat(handle, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
    if (!linked && errno != EEXIST) {
        const std::string entry = "/proc/self/fd/" + std::to_string(handle);
        linked = ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }
    if (!linked) return false;
    std::memcpy(g_temporary, name.c_str(), name.size() + 1);
    g_temporary_set = 1;
    temporary_handle_ = handle;
    return true;
}

bool StandardHost::file_remove_leftover(const std::string& name) {
    const FileHandle handle =
        ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) return false;
    // Only while its lock is held here may it go: a writer that still has it open holds the
    // lock, and one that was killed has given it up. The name must still be that file.
    struct stat opened {
    }, named{};
    const bool leftover = ::fstat(handle, &opened) == 0 && S_ISREG(opened.st_mode) &&
                          opened.st_nlink == 1 && opened.st_uid == ::geteuid() &&
                          ::flock(handle, LOCK_EX | LOCK_NB) == 0 &&
                          ::lstat(name.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
                          named.st_ino == opened.st_ino;
    const bool removed = leftover && ::unlink(name.c_str()) == 0;
    ::close(handle);
    return removed;
}

void StandardHost::end_temporary() {
    if (temporary_lock_ >= 0) ::close(temporary_lock_);
    temporary_lock_ = -1;
    temporary_handle_ = -1;
}

FileHandle StandardHost::file_open_read(const std::string& name) {
    refusal_ = FileRefusal::None;
    // Opened without blocking, so that a FIFO without a writer or a device is not waited for
    // before it can be told from a file.
    const FileHandle handle = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) return handle;
    struct stat status {};
    if (::fstat(handle, &status) != 0) {
        const int error = errno;
        ::close(handle);
        errno = error;
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        refusal_ = refusal_of(status.st_mode);
        ::close(handle);
        errno = refusal_ == FileRefusal::Directory ? EISDIR : EINVAL;
        return -1;
    }
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags >= 0) ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
    return handle;
}

size_t StandardHost::file_read(FileHandle handle, uint8_t* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(handle, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

size_t StandardHost::file_write(FileHandle handle, const uint8_t* bytes, size_t count) {
    constexpr size_t kPausedPiece = 256;
    size_t done = 0;
    while (done < count) {
        size_t piece = count - done;
        if (write_pause_us_ != 0) {
            piece = std::min(piece, kPausedPiece);
            const timespec pause = {time_t(write_pause_us_ / 1000000),
                                    long(write_pause_us_ % 1000000) * 1000};
            ::nanosleep(&pause, nullptr);
        }
        ssize_t n = ::write(handle, bytes + done, piece);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

bool StandardHost::file_close(FileHandle handle) {
    // A written file is on the disk before it is closed: it is renamed over the user's file next,
    // and a crash between an unsynced write and that rename can leave neither version.
    bool synced = true;
    if (handle == temporary_handle_ && temporary_lock_ < 0) {
        temporary_lock_ = ::fcntl(handle, F_DUPFD_CLOEXEC, 0);
        temporary_handle_ = -1;
    }
    if (writing_.erase(handle) != 0) {
        int result;
        do {
            result = ::fsync(handle);
        } while (result != 0 && errno == EINTR);
        synced = result == 0;
    }
    const bool closed = ::close(handle) == 0;
    return synced && closed;
}

bool StandardHost::file_rename(const std::string& from, const std::string& to) {
    SignalsHeld held;
    const bool renamed = std::rename(from.c_str(), to.c_str()) == 0;
    if (renamed && is_temporary(from)) {
        g_temporary_set = 0;
        end_temporary();
    }
    return renamed;
}

bool StandardHost::file_remove(const std::string& name) {
    SignalsHeld held;
    const bool removed = std::remove(name.c_str()) == 0;
    const int error = errno;
    if (is_temporary(name)) {
        g_temporary_set = 0;
        end_temporary();
    }
    errno = error;
    return removed;
}

bool StandardHost::file_find_target(const std::string& name, FileTarget& target) {
    refusal_ = FileRefusal::None;
    target = FileTarget{};
    std::string at = name;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(at.c_str(), &status) != 0) {
            if (errno != ENOENT) return false;
            if (links > 0) {
                refusal_ = FileRefusal::DanglingLink;
                return false;
            }
            break;  // a new file (a missing folder fails when the temporary file is made)
        }
        if (S_ISLNK(status.st_mode)) {
            if (links == kMostLinksFollowed) {
                errno = ELOOP;
                return false;
            }
            char link[PATH_MAX];
            const ssize_t length = ::readlink(at.c_str(), link, sizeof link);
            if (length < 0) return false;
            if (size_t(length) == sizeof link) {
                errno = ENAMETOOLONG;
                return false;
            }
            const std::string to(link, size_t(length));
            at = to[0] == '/' ? to : folder_of(at) + "/" + to;
            continue;
        }
        if (!S_ISREG(status.st_mode)) {
            refusal_ = refusal_of(status.st_mode);
            errno = refusal_ == FileRefusal::Directory ? EISDIR : EINVAL;
            return false;
        }
        // The access check of the effective user: what the system would let this process write.
        // A mode that lets no one write is refused also where the system would let this process
        // write all the same (root), as a read-only file is meant.
        if (::faccessat(AT_FDCWD, at.c_str(), W_OK, AT_EACCESS) != 0) return false;
        if ((status.st_mode & 0222) == 0) {
            errno = EACCES;
            return false;
        }
        target.exists = true;
        target.mode = uint32_t(status.st_mode & 07777);
        target.owner = uint32_t(status.st_uid);
        target.group = uint32_t(status.st_gid);
        break;
    }
    // The new bytes go to a new file in the folder, renamed over the old one: a folder this
    // process may not write cannot take it, whatever the file itself allows.
    if (::faccessat(AT_FDCWD, folder_of(at).c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        if (errno == EACCES) {
            refusal_ = target.exists ? FileRefusal::FolderClosedToReplace
                                     : FileRefusal::FolderClosedToCreate;
        }
        return false;
    }
    target.name = at;
    const long name_max = ::pathconf(folder_of(at).c_str(), _PC_NAME_MAX);
    if (name_max > 0) target.name_max = size_t(name_max);
    return true;
}

bool StandardHost::file_take_attributes(FileHandle handle, const FileTarget& target) {
    if (!target.exists) return true;
    // The owner first: a change of owner clears the set-user and set-group bits the mode then
    // gives back. Where the owner may not be given, the group alone may be (a member's group).
    if (uid_t(target.owner) != ::geteuid() || gid_t(target.group) != ::getegid()) {
        if (::fchown(handle, uid_t(target.owner), gid_t(target.group)) != 0)
            (void)::fchown(handle, uid_t(-1), gid_t(target.group));
    }
    return ::fchmod(handle, mode_t(target.mode)) == 0;
}

bool StandardHost::file_same(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace platform

// Memory, files and the clock shared by the SDL and the headless host.
#include "platform/standard_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <new>

namespace platform {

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
    const FileHandle handle = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (handle >= 0) writing_.insert(handle);
    return handle;
}

FileHandle StandardHost::file_open_read(const std::string& name) {
    return ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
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
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(handle, bytes + done, count - done);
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
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool StandardHost::file_remove(const std::string& name) {
    return std::remove(name.c_str()) == 0;
}

}  // namespace platform

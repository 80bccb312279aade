// The tool's host: StandardHost's memory, files and local time, a steady clock of its own, the
// reasons of file failures kept, and everything that needs a window left out.
#include "cli/tool_host.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cli {

// Steady time has an arbitrary starting point, so only differences between two values mean
// anything; setting the system clock does not disturb them.
uint64_t ToolHost::now_us() {
    using namespace std::chrono;
    return uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

platform::LocalTime ToolHost::local_time() {
    // A fixed time, as run_export gives for SOURCE_DATE_EPOCH, takes precedence over the clock.
    return fixed_time_ ? *fixed_time_ : StandardHost::local_time();
}

void ToolHost::write_console(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void ToolHost::write_console_highlighted(std::string_view text) {
    // Highlighting is dropped and the text goes out plain.
    write_console(text);
}

void ToolHost::terminate(int status) {
    std::fflush(stdout);
    // Does not return. Static objects such as the host in main are destroyed, but locals of the
    // calling functions are not.
    std::exit(status);
}

// Success leaves the stored reason alone, so the latest failure survives later calls that work,
// such as a close after a failed write. An error of 0 means the system gave no reason, and
// "failed" keeps the text from being empty.
void ToolHost::note(bool failed, int error) {
    if (failed) last_error_ = error != 0 ? std::strerror(error) : "failed";
}

// A refusal recorded by the host says more than errno, so its text wins; other failures fall back
// to note.
void ToolHost::note_refusal(bool failed, int error) {
    if (failed && last_refusal() != platform::FileRefusal::None) {
        last_error_ = std::string(platform::refusal_text(last_refusal()));
    } else {
        note(failed, error);
    }
}

platform::FileHandle ToolHost::file_create(const std::string& name) {
    // Library calls need not reset errno when they succeed, so each wrapper clears it first;
    // otherwise an old error could be reported as this call's reason.
    errno = 0;
    const platform::FileHandle handle = StandardHost::file_create(name);
    note(handle < 0, errno);
    return handle;
}

platform::FileHandle ToolHost::file_create_new(const std::string& name) {
    errno = 0;
    const platform::FileHandle handle = StandardHost::file_create_new(name);
    note(handle < 0, errno);
    return handle;
}

platform::FileHandle ToolHost::file_open_read(const std::string& name) {
    errno = 0;
    const platform::FileHandle handle = StandardHost::file_open_read(name);
    note_refusal(handle < 0, errno);
    return handle;
}

bool ToolHost::file_find_target(const std::string& name, platform::FileTarget& target) {
    errno = 0;
    const bool found = StandardHost::file_find_target(name, target);
    note_refusal(!found, errno);
    return found;
}

bool ToolHost::file_take_attributes(platform::FileHandle handle,
                                    const platform::FileTarget& target) {
    errno = 0;
    const bool taken = StandardHost::file_take_attributes(handle, target);
    note(!taken, errno);
    return taken;
}

size_t ToolHost::file_read(platform::FileHandle handle, uint8_t* bytes, size_t count) {
    // A short read is the end of the file unless the system reports an error.
    errno = 0;
    const size_t done = StandardHost::file_read(handle, bytes, count);
    // With 4096 bytes asked for and 100 read, errno 0 means the end of the file and notes nothing,
    // while EIO is kept as the reason.
    note(done < count && errno != 0, errno);
    return done;
}

size_t ToolHost::file_write(platform::FileHandle handle, const uint8_t* bytes, size_t count) {
    errno = 0;
    const size_t done = StandardHost::file_write(handle, bytes, count);
    // Unlike a read, a short write is a failure even with errno 0: 100 of 256 bytes written is
    // then noted as "failed".
    note(done < count, errno);
    return done;
}

bool ToolHost::file_close(platform::FileHandle handle) {
    errno = 0;
    const bool closed = StandardHost::file_close(handle);
    // Closing can be the first call to report that earlier written data did not reach the disk, so
    // its result is noted too.
    note(!closed, errno);
    return closed;
}

bool ToolHost::file_rename(const std::string& from, const std::string& to) {
    errno = 0;
    const bool renamed = StandardHost::file_rename(from, to);
    note(!renamed, errno);
    return renamed;
}

bool ToolHost::file_link_unnamed(platform::FileHandle handle, const std::string& name) {
    errno = 0;
    const bool linked = StandardHost::file_link_unnamed(handle, name);
    note(!linked, errno);
    return linked;
}

}  // namespace cli

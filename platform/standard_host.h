// What both hosts share: memory blocks that live until exit, byte-exact POSIX files (regular
// files only, symbolic links written through, the one temporary file being written known to the
// termination-signal handler) and the local date and time.
#pragma once

#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace platform {

// Why a file call refused a name that the system itself would have taken.
enum class FileRefusal {
    None,
    Directory,
    Fifo,
    Device,
    Socket,
    OtherKind,
    DanglingLink,
    FolderClosedToReplace,  // a file that may be written, in a folder that may not
    FolderClosedToCreate,   // a new file in a folder that may not be written
};
// The refusal in words, worded as the system words its errors ("Is a FIFO, not a regular file").
std::string_view refusal_text(FileRefusal refusal);

class StandardHost : public Host {
  public:
    uint8_t* obtain_memory(size_t bytes) override;
    // Gives back every block obtain_memory handed out, as the end of the process would: for a
    // harness that runs the program again on the same host (the monkey's restarts). Nothing may
    // use those blocks afterwards; the program's start obtains its own again.
    void release_memory() { blocks_.clear(); }
    LocalTime local_time() override;
    FileHandle file_create(const std::string& name) override;
    FileHandle file_create_new(const std::string& name) override;
    FileHandle file_open_read(const std::string& name) override;
    size_t file_read(FileHandle handle, uint8_t* bytes, size_t count) override;
    size_t file_write(FileHandle handle, const uint8_t* bytes, size_t count) override;
    bool file_close(FileHandle handle) override;
    bool file_rename(const std::string& from, const std::string& to) override;
    bool file_remove(const std::string& name) override;
    FileHandle file_create_unnamed(const std::string& folder) override;
    bool file_link_unnamed(FileHandle handle, const std::string& name) override;
    bool file_remove_leftover(const std::string& name) override;
    bool file_find_target(const std::string& name, FileTarget& target) override;
    bool file_take_attributes(FileHandle handle, const FileTarget& target) override;
    bool file_same(const std::string& a, const std::string& b) override;

    // Why the last file_open_read or file_find_target refused the name itself; None when it
    // succeeded or the system failed it (errno then says why).
    FileRefusal last_refusal() const { return refusal_; }
    std::string_view file_refusal() const override { return refusal_text(refusal_); }
    // A test hook: from now on every write goes out in pieces of 256 bytes with a pause of
    // pause_us microseconds before each, so that a test can stop a run in the middle of writing
    // a file. 0 (the start value) writes at once.
    void set_write_pause_us(uint32_t pause_us) { write_pause_us_ = pause_us; }
    // A test hook: false makes file_create_unnamed offer nothing, as on a file system without
    // unnamed files, so that the named temporary files are used. True at start.
    void set_unnamed_files(bool offered) { unnamed_files_ = offered; }

  private:
    std::vector<std::unique_ptr<uint8_t[]>> blocks_;
    std::set<FileHandle> writing_;  // handles of files created for writing
    FileRefusal refusal_ = FileRefusal::None;
    uint32_t write_pause_us_ = 0;
    bool unnamed_files_ = true;
    // The temporary file's handle while it is open, and after its close a second handle of it
    // that keeps its lock until the rename or removal ends it, so that no other process takes
    // it for a leftover meanwhile (negative: none).
    FileHandle temporary_handle_ = -1;
    FileHandle temporary_lock_ = -1;
    void end_temporary();
};

// Installs the handlers behind remove_temporary_file_on_signals (platform/system.h): SIGINT,
// SIGTERM and SIGHUP remove the temporary file being written, then end the process by the
// same signal (one the process was started ignoring stays ignored); SIGXFSZ is ignored, so a
// write beyond a file-size limit fails as a full disk does.
void install_temporary_file_cleanup();
// What those handlers call, after removing the temporary file and before ending the process; it
// must use only async-signal-safe calls. None at start.
using TerminationWriter = void (*)();
void set_termination_writer(TerminationWriter writer);

}  // namespace platform

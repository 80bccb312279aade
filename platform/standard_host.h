// What both hosts share: memory blocks that live until exit, byte-exact POSIX files and the
// local date and time.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "platform/host.h"

namespace platform {

class StandardHost : public Host {
  public:
    uint8_t* obtain_memory(size_t bytes) override;
    LocalTime local_time() override;
    FileHandle file_create(const std::string& name) override;
    FileHandle file_create_new(const std::string& name) override;
    FileHandle file_open_read(const std::string& name) override;
    size_t file_read(FileHandle handle, uint8_t* bytes, size_t count) override;
    size_t file_write(FileHandle handle, const uint8_t* bytes, size_t count) override;
    bool file_close(FileHandle handle) override;
    bool file_rename(const std::string& from, const std::string& to) override;
    bool file_remove(const std::string& name) override;

  private:
    std::vector<std::unique_ptr<uint8_t[]>> blocks_;
    std::set<FileHandle> writing_;  // handles of files created for writing
};

}  // namespace platform

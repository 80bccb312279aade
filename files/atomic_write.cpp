// Whole-file replacement through the host: write a temporary file, close it, rename it over the
// target; a failed step removes the temporary file.
#include "files/atomic_write.h"

#include "platform/system.h"

namespace files {

namespace {
constexpr int kNameAttempts = 100;
}  // namespace

platform::FileHandle create_temporary_beside(const std::string& target, std::string& name) {
    platform::Host& host = platform::host();
    for (int n = 0; n < kNameAttempts; ++n) {
        name = target + (n == 0 ? "" : "." + std::to_string(n)) + ".tmp";
        const platform::FileHandle handle = host.file_create_new(name);
        if (handle >= 0) return handle;
    }
    name.clear();
    return -1;
}

bool write_file_replacing(const std::string& target, std::span<const uint8_t> bytes) {
    if (target.empty()) return false;
    platform::Host& host = platform::host();
    std::string temporary;
    const platform::FileHandle handle = create_temporary_beside(target, temporary);
    if (handle < 0) return false;
    const bool written = host.file_write(handle, bytes.data(), bytes.size()) == bytes.size();
    const bool closed = host.file_close(handle);
    if (written && closed && host.file_rename(temporary, target)) return true;
    host.file_remove(temporary);
    return false;
}

}  // namespace files

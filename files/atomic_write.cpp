// Whole-file replacement through the host: write a temporary file, close it, rename it over the
// target; a failed step removes the temporary file.
#include "files/atomic_write.h"

#include "platform/system.h"

namespace files {

namespace {
constexpr int kNameAttempts = 100;

bool exists(platform::Host& host, const std::string& name) {
    const platform::FileHandle handle = host.file_open_read(name);
    if (handle < 0) return false;
    host.file_close(handle);
    return true;
}
}  // namespace

std::string temporary_name_for(const std::string& target) {
    platform::Host& host = platform::host();
    for (int n = 0; n < kNameAttempts; ++n) {
        std::string name = target + (n == 0 ? "" : "." + std::to_string(n)) + ".tmp";
        if (!exists(host, name)) return name;
    }
    return {};
}

bool write_file_replacing(const std::string& target, std::span<const uint8_t> bytes) {
    if (target.empty()) return false;
    platform::Host& host = platform::host();
    const std::string temporary = temporary_name_for(target);
    if (temporary.empty()) return false;
    const platform::FileHandle handle = host.file_create(temporary);
    if (handle < 0) return false;
    const bool written = host.file_write(handle, bytes.data(), bytes.size()) == bytes.size();
    const bool closed = host.file_close(handle);
    if (written && closed && host.file_rename(temporary, target)) return true;
    host.file_remove(temporary);
    return false;
}

}  // namespace files

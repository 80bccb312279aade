// Whole-file replacement through the host: find where the name leads, write a temporary file
// beside it with the old file's attributes, close it, rename it over the target; a failed step
// removes the temporary file.
#include "files/atomic_write.h"

#include "platform/system.h"

namespace files {

namespace {
constexpr int kNameAttempts = 100;

// Creates a new, empty temporary file beside the target (same folder, so the rename never
// crosses file systems); never opens an existing file. The open handle and its name, or a
// negative handle when none could be created.
platform::FileHandle create_temporary_beside(const platform::FileTarget& target,
                                             std::string& name) {
    platform::Host& host = platform::host();
    for (int n = 0; n < kNameAttempts; ++n) {
        name = temporary_name(target.name, n, target.name_max);
        const platform::FileHandle handle = host.file_create_new(name);
        if (handle >= 0) return handle;
    }
    name.clear();
    return -1;
}
}  // namespace

std::string temporary_name(const std::string& target, int attempt, size_t name_max) {
    const size_t slash = target.rfind('/');
    const size_t base_start = slash == std::string::npos ? 0 : slash + 1;
    std::string base = target.substr(base_start);
    const std::string suffix = (attempt == 0 ? "" : "." + std::to_string(attempt)) + ".tmp";
    if (base.size() + suffix.size() > name_max) {
        base.resize(name_max > suffix.size() ? name_max - suffix.size() : 0);
    }
    return target.substr(0, base_start) + base + suffix;
}

bool write_file_replacing(const std::string& target, std::span<const uint8_t> bytes) {
    if (target.empty()) return false;
    platform::Host& host = platform::host();
    platform::FileTarget found;
    if (!host.file_find_target(target, found)) return false;
    std::string temporary;
    const platform::FileHandle handle = create_temporary_beside(found, temporary);
    if (handle < 0) return false;
    const bool written = host.file_take_attributes(handle, found) &&
                         host.file_write(handle, bytes.data(), bytes.size()) == bytes.size();
    const bool closed = host.file_close(handle);
    if (written && closed && host.file_rename(temporary, found.name)) return true;
    host.file_remove(temporary);
    return false;
}

}  // namespace files

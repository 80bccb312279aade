// Whole-file replacement through the host: find where the name leads, write a temporary file
// beside it (unnamed until written where the file system offers that) with the old file's
// attributes, close it, rename it over the target; a failed step removes the temporary file.
#include "files/atomic_write.h"

#include "platform/system.h"

namespace files {

namespace {
constexpr int kNameAttempts = 100;

// The folder part of a name, "." when it has none.
std::string folder_of(const std::string& name) {
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

// Tries the temporary names in turn with make (which creates or links the file under a name
// only when the name is free); a name held by a leftover of a killed run is freed and tried
// again. The name made, or empty when none could be.
template <class Make>
std::string make_temporary_beside(const platform::FileTarget& target, Make make) {
    platform::Host& host = platform::host();
    for (int n = 0; n < kNameAttempts; ++n) {
        const std::string name = temporary_name(target.name, n, target.name_max);
        if (make(name)) return name;
        if (host.file_remove_leftover(name) && make(name)) return name;
    }
    return {};
}
}  // namespace

std::string temporary_name(const std::string& target, int attempt, size_t name_max) {
    const size_t slash = target.rfind('/');
    const size_t base_start = slash == std::string::npos ? 0 : slash + 1;
    std::string base = target.substr(base_start);
    const std::string suffix = (attempt == 0 ? "" : "." + std::to_string(attempt)) + ".zemokar.tmp";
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
    // The new file: unnamed where the file system offers it (named only once it is whole),
    // else under a free temporary name (never opening an existing file).
    std::string temporary;
    platform::FileHandle handle = host.file_create_unnamed(folder_of(found.name));
    const bool unnamed = handle >= 0;
    if (!unnamed) {
        temporary = make_temporary_beside(found, [&](const std::string& name) {
            handle = host.file_create_new(name);
            return handle >= 0;
        });
        if (handle < 0) return false;
    }
    bool written = host.file_take_attributes(handle, found) &&
                   host.file_write(handle, bytes.data(), bytes.size()) == bytes.size();
    if (written && unnamed) {
        temporary = make_temporary_beside(
            found, [&](const std::string& name) { return host.file_link_unnamed(handle, name); });
        written = !temporary.empty();
    }
    const bool closed = host.file_close(handle);
    if (written && closed && host.file_rename(temporary, found.name)) return true;
    if (!temporary.empty()) host.file_remove(temporary);
    return false;
}

}  // namespace files

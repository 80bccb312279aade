// Telling a regular file from a FIFO, a device or a socket by the file's status.
#include "library/file_kind.h"

#include <filesystem>
#include <system_error>

namespace zemokar {

std::string not_regular_file(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) return "";
    const char* kind = nullptr;
    switch (status.type()) {
        case fs::file_type::fifo:
            kind = "a FIFO";
            break;
        case fs::file_type::character:
            kind = "a character device";
            break;
        case fs::file_type::block:
            kind = "a block device";
            break;
        case fs::file_type::socket:
            kind = "a socket";
            break;
        default:
            return "";
    }
    return std::string("is ") + kind + ", not a regular file";
}

}  // namespace zemokar

// Replacing a file as a whole: the bytes go to a temporary file beside the file the name leads
// to (through symbolic links), which is renamed over it only after every write and the close
// succeeded; the new file keeps the old one's mode, owner and group. On any failure the
// temporary file is removed and the target is left as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/host.h"

namespace files {

// True when the file the target names now holds exactly the bytes. Refuses (false, nothing
// touched) a dangling symbolic link, anything but a regular file (directory, device, FIFO,
// socket) and a file this process may not write. A file with several hard links is written as
// a new file under the target's name; its other names keep the old bytes. Costs the write, one
// sync and a rename, plus a few system calls to find the target.
bool write_file_replacing(const std::string& target, std::span<const uint8_t> bytes);

// The temporary name of try attempt (0, 1, 2, ...) for the target: beside it, its name with
// ".tmp" appended, or ".1.tmp", ".2.tmp" ... for later tries; when that would be longer than
// name_max bytes, the target's own name is cut short to make room, so any name the folder takes
// has a temporary name. The file is created exclusively, so a name that is taken only costs a
// try.
std::string temporary_name(const std::string& target, int attempt, size_t name_max);

}  // namespace files

// Replacing a file as a whole: the bytes go to a temporary file beside the file the name leads
// to (through symbolic links), which is renamed over it only after every write and the close
// succeeded; the new file keeps the old one's mode, owner and group. The temporary file has no
// name while it is written where the file system offers that, so a kill leaves nothing; else it
// is named, and a leftover of a killed run is removed by the next replacement of that file. On
// any failure the temporary file is removed and the target is left as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/host.h"

namespace files {

// True when the file the target names now holds exactly the bytes. Refuses (false, nothing
// touched) a dangling symbolic link, anything but a regular file (directory, device, FIFO,
// socket), a file this process may not write or whose mode lets no one write it (even for
// root), and a file in a folder this process may not write. A file with several hard links is
// written as a new file under the target's name; its other names keep the old bytes. Costs the
// write, one sync and a rename, plus a few system calls to find the target.
bool write_file_replacing(const std::string& target, std::span<const uint8_t> bytes);

// The temporary name of try attempt (0, 1, 2, ...) for the target: beside it, its name with
// ".zemokar.tmp" appended, or ".1.zemokar.tmp", ".2.zemokar.tmp" ... for later tries; when that
// would be longer than name_max bytes, the target's own name is cut short to make room, so any
// name the folder takes has a temporary name. Only a file of such a name is ever removed as a
// leftover; one that is not (another user's, one a writer holds open) only costs a try.
std::string temporary_name(const std::string& target, int attempt, size_t name_max);

}  // namespace files

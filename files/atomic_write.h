// Replacing a file as a whole: the bytes go to a temporary file beside the target, which is
// renamed over the target only after every write and the close succeeded. On any failure the
// temporary file is removed and the target is left as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/host.h"

namespace files {

// True when the target now holds exactly the bytes.
bool write_file_replacing(const std::string& target, std::span<const uint8_t> bytes);

// Creates a new, empty temporary file beside the target (same folder, so the rename never
// crosses file systems): the target's name with ".tmp" appended, or ".1.tmp" ... ".99.tmp" when
// a file of that name already exists. Never opens an existing file. Returns the open handle and
// sets name, or a negative handle when none could be created.
platform::FileHandle create_temporary_beside(const std::string& target, std::string& name);

}  // namespace files

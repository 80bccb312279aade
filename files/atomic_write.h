// Replacing a file as a whole: the bytes go to a temporary file beside the target, which is
// renamed over the target only after every write and the close succeeded. On any failure the
// temporary file is removed and the target is left as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace files {

// True when the target now holds exactly the bytes.
bool write_file_replacing(const std::string& target, std::span<const uint8_t> bytes);

// The temporary name used for a target: the target's name with ".tmp" appended (in the same
// folder, so the rename never crosses file systems), or with ".1.tmp" ... ".99.tmp" when a file
// of that name already exists; empty when all of them exist.
std::string temporary_name_for(const std::string& target);

}  // namespace files

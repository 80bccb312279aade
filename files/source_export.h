// The export of an object list as assembler source, as a pure function of the objects' slot
// images, the header name and the date and time: CR LF lines, a banner, the list section naming
// every object and one block of dw/db/Addr lines per object that assembles to its record.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/object_list_file.h"
#include "platform/host.h"

namespace files {

// The whole source text. objects: in list order; header: the header name as held in its field
// (used up to its first space, at most 50 characters).
std::vector<uint8_t> export_source(std::span<const SlotImage> objects,
                                   std::span<const uint8_t> header,
                                   const platform::LocalTime& when);

// One object's block: its label line and data lines, each ended by CR LF (no empty line after).
std::vector<uint8_t> export_object_block(const SlotImage& object);

// The names of the status flags set in status, joined by "+" in the order the status line
// names them; "0" when no named flag is set.
std::string status_names(uint16_t status);

}  // namespace files

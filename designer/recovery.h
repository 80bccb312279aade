// The recovery file: while the edited list has unsaved changes, a copy of it (the object-list
// file's bytes, with the list's name and the time) is kept in the state folder, one file per
// running designer, so that the next start can offer it after a crash, a kill or a lost display.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/object_list_file.h"

namespace designer {

// Where the lines go that say why a recovery file was refused (none: nowhere).
using RecoveryReport = void (*)(std::string_view line);

// --- The file's bytes -----------------------------------------------------------------------

// A recovery file: a text head of five lines ("ZEMOKAR recovery 1", "time ...", "name ...",
// "size N", "check XXXXXXXX", the check an FNV-1a sum of time, name and list), an empty line,
// then the N bytes of the object-list file. A name holding a line end is left out.
std::vector<uint8_t> recovery_image(std::string_view time, std::string_view name,
                                    std::span<const uint8_t> list_file);

struct Recovered {
    std::string time, name;
    files::ListImage list;
};
// The content of a recovery file that is whole and holds an object-list file; none otherwise,
// with problem saying why ("is cut short: ..."). Never takes part of a damaged file.
std::optional<Recovered> read_recovery_image(std::span<const uint8_t> bytes, std::string& problem);

// --- The running designer -------------------------------------------------------------------

// Start of the designer: the state folder found (or made), this designer's lock in it taken,
// and the list watched from now on. Without a state folder nothing is kept (one line to report).
void start_recovery(RecoveryReport report);

// After the splash: every recovery file whose designer is gone is offered, newest first,
// "Recover the unsaved list from TIME?". Enter takes it in as the edited list, unsaved and under
// its name, and ends the offers (the others stay for a later start); Esc removes it and offers
// the next. A damaged file is refused with its reason (a line to report) and renamed aside with
// ".damaged" appended. True when a list was recovered.
bool offer_recovery(RecoveryReport report);

// The main loop's call on every pass, and the platform's idle work in every wait (a dialog's
// too) from start_recovery on: with unsaved changes, the recovery file is written
// (atomically) a second after the first change it does not hold yet; without them it is
// removed. Returns how long the loop may wait for input before the next write is due
// (platform::kWaitForever when none is). Costs nothing when nothing is due; a write costs one
// file image and one replacing write (a sync).
uint32_t keep_recovery_file();

// The clean exit: this designer's recovery file and lock removed. A termination signal instead
// writes the file as the list stands; a lost display leaves the last one as it was.
void end_recovery();

// This designer's recovery file (empty before start_recovery or without a state folder).
std::string recovery_file_name();

}  // namespace designer

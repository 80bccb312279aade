// Files a program keeps between its runs: the state folder ($XDG_STATE_HOME/zemokar), locks
// that a process holds while it lives, the names in a folder, and one file written afresh when
// a termination signal ends the process.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// $XDG_STATE_HOME/zemokar when XDG_STATE_HOME is an absolute path, otherwise
// $HOME/.local/state/zemokar; made with its parents (the last two with mode 0700) when missing.
// Empty when neither variable gives a folder or it cannot be made.
std::string state_folder();

// This process's id, to name files that belong to it.
long process_id();

// An exclusive lock on the file at path (made empty when missing), held until release_lock or
// the end of the process, whichever comes first: the system drops the lock of a process that
// died. -1 when another process holds it or the file cannot be opened. One open and one flock.
int take_lock(const std::string& path);
void release_lock(int lock);

// The names in the folder ("." and ".." left out), in no particular order; empty when it
// cannot be read.
std::vector<std::string> folder_names(const std::string& folder);

// From now on a termination signal (SIGINT, SIGTERM, SIGHUP) writes these bytes to path before
// it ends the process: to path + ".signal.tmp", synced, then renamed over path, with only
// async-signal-safe calls. The bytes are copied; empty bytes (or an empty path) write nothing.
// Costs one copy of the bytes; called on every change of what the file is to hold.
void keep_for_termination(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace platform

// Where a command's output goes: "-" is standard output, any other name a file replaced as a
// whole (never the list being read), with one line on standard error when it cannot be written.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "cli/tool_host.h"

namespace cli {

// The name that means standard output.
constexpr std::string_view kStandardOutput = "-";

// Writes the bytes to standard output and flushes it; false, with reason set, when that fails
// (a closed pipe, a full disk).
bool write_standard_output(std::span<const uint8_t> bytes, std::string& reason);

// Writes the command's output: to standard output for "-", else through the file layer's
// whole-file replacement. Refuses an output that is the input list itself (the same file by
// device and inode, links followed). Returns the exit status, having printed the failure.
int write_output(ToolHost& host, const std::string& input, const std::string& output,
                 std::span<const uint8_t> bytes);

}  // namespace cli

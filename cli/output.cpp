// The tool's outputs: standard output or a file replaced as a whole, never the input list.
#include "cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/commands.h"
#include "files/atomic_write.h"

namespace cli {

// A short fwrite skips the flush. The flush belongs to the result because buffered bytes may meet
// a full disk or closed pipe only then.
bool write_standard_output(std::span<const uint8_t> bytes, std::string& reason) {
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                         std::fflush(stdout) == 0;
    if (!written) reason = errno != 0 ? std::strerror(errno) : "failed";
    return written;
}

int write_output(ToolHost& host, const std::string& input, const std::string& output,
                 std::span<const uint8_t> bytes) {
    std::string reason;
    // Tested first, so "-" is never compared with the input or opened as a file.
    if (output == kStandardOutput) {
        if (write_standard_output(bytes, reason)) return kStatusDone;
        return file_failure("standard output: cannot be written: " + reason);
    }
    if (host.file_same(input, output)) {
        return file_failure(output + ": is the list being read; it is not written over");
    }
    // Drops reasons left by earlier file operations, so the message below can only carry one from
    // this write; with none kept, it ends after "cannot be written".
    host.clear_file_error();
    if (files::write_file_replacing(output, bytes)) return kStatusDone;
    reason = host.last_file_error();
    return file_failure(output + ": cannot be written" + (reason.empty() ? "" : ": " + reason));
}

}  // namespace cli

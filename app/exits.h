// The program's two ways out: the normal exit (text screen, credit line) and the out-of-memory
// exit taken while the start-up blocks are obtained.
#pragma once

namespace app {

// The credit line printed at the normal exit, before its CR LF.
extern const char* const kExitCreditLine;
extern const char* const kOutOfMemoryMessage;

// Mouse and keyboard handlers removed, text screen, credit line, status 0. Does not return.
[[noreturn]] void normal_exit();
// "Nema dosta memorije!" without a line end, status 0. Does not return.
[[noreturn]] void out_of_memory_exit();

}  // namespace app

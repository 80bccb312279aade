// Internal to the library: what kind of file a path names, before anything opens it (a FIFO would
// block the open, a device would be read without end).
#pragma once

#include <string>

namespace zemokar {

// "" for a regular file, a folder or a path that does not exist (the open says what is wrong
// with those); else what the path is, as "is a FIFO, not a regular file".
std::string not_regular_file(const std::string& path);

}  // namespace zemokar

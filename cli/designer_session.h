// The designer's state in the tool: brought up as start-up leaves it (store, engine, display
// mode and palette, start-up colours and font) without a window, splash, keyboard or mouse, and
// an object-list file taken into the store as the designer's Load takes it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/tool_host.h"
#include "files/object_list_file.h"

namespace cli {

// Attaches the host and sets the designer's start-up state. Returns false when the store's
// memory cannot be had.
bool start_designer(ToolHost& host);

// Reads and checks the whole file, then replaces the edited list with its objects (load fix-up
// applied). None on failure, with error set to one line naming the file and its fault. When
// bytes_read is given, it receives the file's bytes as read and checked.
std::optional<files::ListImage> load_list_file(ToolHost& host, const std::string& path,
                                               std::string& error,
                                               std::vector<uint8_t>* bytes_read = nullptr);

}  // namespace cli

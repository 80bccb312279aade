// The designer's start-up state for the tool and the Load of a file with a message for each way
// a file can be unfit.
#include "cli/designer_session.h"

#include <utility>

#include "engine/colour_schemes.h"
#include "engine/engine.h"
#include "lists/store.h"
#include "platform/display.h"
#include "platform/system.h"

namespace cli {

namespace {
constexpr uint32_t kListBlockParagraphs = 312;
constexpr uint32_t kSlotStoreParagraphs = 1875;

}  // namespace

// Order matters here: the host is attached before any other platform call, and the store gets its
// two memory blocks before it is reset. Every false return comes before the display, colours and
// font are set.
bool start_designer(ToolHost& host) {
    platform::attach_host(&host);
    uint8_t* list_block = platform::obtain_memory(kListBlockParagraphs);
    uint8_t* slot_store = platform::obtain_memory(kSlotStoreParagraphs);
    if (!list_block || !slot_store) return false;
    lists::attach_store(list_block, slot_store);
    lists::reset_store();
    // A true result means failure here, the opposite of the pointers tested above.
    if (engine::allocate_engine_buffer()) return false;
    platform::set_display_mode();
    platform::load_palette();
    engine::set_colour_scheme(40, 1, 15, 7, 11, 200);
    engine::set_font(1);
    engine::work_area_colour() = platform::kWorkAreaColourStart;
    return true;
}

std::optional<files::ListImage> load_list_file(ToolHost& host, const std::string& path,
                                               std::string& error,
                                               std::vector<uint8_t>* bytes_read) {
    // An empty reason is what later tells a file that is too long from one that cannot be opened,
    // so a reason left by an earlier call must go first.
    host.clear_file_error();
    std::optional<std::vector<uint8_t>> bytes = files::read_whole_file(path);
    if (!bytes) {
        error = path + ": " +
                (host.last_file_error().empty()
                     ? "is longer than any object-list file (at most " +
                           std::to_string(files::kLargestFileBytes) + " bytes)"
                     : "cannot be opened: " + host.last_file_error());
        return std::nullopt;
    }
    // Having bytes does not prove a complete read: ToolHost::file_read notes an error when a read
    // ends short with errno set.
    if (!host.last_file_error().empty()) {
        error = path + ": cannot be read: " + host.last_file_error();
        return std::nullopt;
    }
    std::optional<files::ListImage> image = files::check_file_image(*bytes, lists::kSlotCount);
    if (!image) {
        error = path + ": " + files::file_image_fault(*bytes);
        return std::nullopt;
    }
    // The store is handed the list only after both checks have passed.
    if (!files::take_into_store(*image, files::Take::Replace)) {
        error = path + ": does not fit into the store";
        return std::nullopt;
    }
    // Reached only on success, so a failed load leaves the caller's vector as it was.
    if (bytes_read) *bytes_read = std::move(*bytes);
    return image;
}

}  // namespace cli

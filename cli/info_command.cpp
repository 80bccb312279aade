// zemokar-tool info: the header name and one tab-separated line per object in list order, as
// the list stands after loading.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/designer_session.h"
#include "cli/name_fields.h"
#include "cli/output.h"
#include "engine/record.h"
#include "files/source_export.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"

namespace cli {

namespace {

// A designer name field: its text up to the first space, made printable.
std::string name_text(std::span<const uint8_t> field) {
    return escaped(up_to_first_space(field));
}

// Builds one line whose field order must match the one promised in the help text of kInfoCommand.
// Names, shortcut text and caption pass through escaped, so a tab byte inside them prints as \x09
// and cannot split a field.
std::string object_line(engine::Ref ref) {
    const engine::Record r(ref);
    const std::optional<int> slot = lists::slot_of(ref);
    const std::string_view type = lists::type_name(r.type());
    // An object without a slot still gets its first field, so the columns stay aligned.
    std::string line = slot ? std::to_string(*slot) : "-";
    // A type without a name is shown by its number.
    line += "\t" + (type.empty() ? std::to_string(r.type()) : std::string(type));
    line += "\t" + name_text(lists::object_name(ref));
    // Corners 10,20 and 110,60 print as (10,20)-(110,60).
    line += "\t(" + std::to_string(r.x1()) + "," + std::to_string(r.y1()) + ")-(" +
            std::to_string(r.x2()) + "," + std::to_string(r.y2()) + ")";
    line += "\t" + files::status_names(r.status());
    line += "\t" + name_text(lists::object_routine_name(ref));
    line += "\t" + name_text(lists::object_shortcut_text(ref));
    // Unlike the names, the caption is not cut at its first space: "Save as" stays whole.
    line += "\t" + escaped(r.caption());
    return line + "\n";
}

int run_info(Arguments& args, ToolHost& host) {
    if (!start_designer(host)) return file_failure("not enough memory");
    std::string error;
    std::optional<files::ListImage> image = load_list_file(host, args.positional[0], error);
    if (!image) return file_failure(error);
    // The header name comes from the loaded image, the objects from the store that load_list_file
    // has just filled. All lines are gathered before anything is written, so a failed load prints
    // nothing to standard output.
    std::string text = "header\t" + name_text(image->header) + "\n";
    for (int i = 0; i < lists::object_count(); ++i) text += object_line(lists::object_at(i));
    std::string reason;
    if (!write_standard_output({reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                               reason)) {
        return file_failure("standard output: cannot be written: " + reason);
    }
    return kStatusDone;
}

}  // namespace

// Minimum and maximum are both 1, which is why run_info can read positional[0] without a check.
const Command kInfoCommand = {
    "info",
    "info LIST.obl",
    "Prints the list's header name, then one line per object in list order with these\n"
    "fields separated by tabs:\n"
    "\n"
    "  slot  type  name  box (x1,y1)-(x2,y2)  status flags joined by \"+\"  routine name\n"
    "  shortcut text  caption\n"
    "\n"
    "Names are shown up to their first space, as the designer uses them; the caption is\n"
    "empty for types without one. Bytes outside printable ASCII are shown as \\xNN and a\n"
    "backslash as \\\\.\n",
    {},
    1,
    1,
    &run_info,
};

}  // namespace cli

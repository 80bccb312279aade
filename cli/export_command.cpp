// zemokar-tool export: the designer's Export of a list file, with the file's own header name or
// one given, dated by the local clock or by SOURCE_DATE_EPOCH.
#include <cstdlib>
#include <string>

#include "cli/commands.h"
#include "cli/designer_session.h"
#include "cli/output.h"
#include "cli/source_date.h"
#include "files/object_list_file.h"
#include "files/source_export.h"
#include "platform/system.h"

namespace cli {

namespace {

constexpr std::string_view kDefaultOutput = "tmp.asm";
constexpr std::string_view kOptions[] = {"--header"};

// The --header value as the Header field holds it: 1 to 50 characters, no space (the export
// uses a header only up to its first space), padded with spaces.
std::optional<files::HeaderText> header_field(const std::string& name) {
    if (name.empty() || name.size() > files::kHeaderBytes) return std::nullopt;
    if (name.find(' ') != std::string::npos) return std::nullopt;
    files::HeaderText field;
    field.fill(' ');
    std::copy(name.begin(), name.end(), field.begin());
    return field;
}

int run_export(Arguments& args, ToolHost& host) {
    const std::string& list = args.positional[0];
    const std::string output =
        args.positional.size() > 1 ? args.positional[1] : std::string(kDefaultOutput);

    std::optional<files::HeaderText> header;
    if (auto given = args.options.find("--header"); given != args.options.end()) {
        header = header_field(given->second);
        if (!header) {
            return usage_error("export",
                               "--header takes a name of 1 to 50 characters "
                               "without spaces, not '" +
                                   given->second + "'");
        }
    }
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        std::optional<platform::LocalTime> when = utc_time_of_epoch(epoch);
        if (!when) {
            return usage_error("export",
                               "SOURCE_DATE_EPOCH must be whole seconds since 1970 "
                               "(0 to 253402300799), not '" +
                                   std::string(epoch) + "'");
        }
        host.set_fixed_time(*when);
    }

    if (!start_designer(host)) return file_failure("not enough memory");
    std::string error;
    std::optional<files::ListImage> image = load_list_file(host, list, error);
    if (!image) return file_failure(error);
    if (!header) {
        // The label is the header up to its first space: a header that is blank or starts with
        // one would give the bare ":" line no assembler takes.
        if (image->header[0] == ' ') {
            return file_failure(list +
                                ": its header name is blank or starts with a space, which "
                                "makes no label; give one with --header NAME");
        }
        header = image->header;
    }

    const std::vector<uint8_t> text =
        files::export_source(files::edited_list_slots(), *header, platform::read_date_time());
    return write_output(host, list, output, text);
}

}  // namespace

const Command kExportCommand = {
    "export",
    "export LIST.obl [OUT.asm] [--header NAME]",
    "Writes the list as assembler source, byte for byte what the designer's Export writes\n"
    "after loading the list.\n"
    "\n"
    "  OUT.asm        the source file to write (default tmp.asm); it is replaced only once\n"
    "                 the whole text is written; \"-\" writes to standard output\n"
    "  --header NAME  the list's label (default: the file's header name up to its first\n"
    "                 space; needed when that is blank or starts with a space); 1 to 50\n"
    "                 characters, no spaces\n"
    "\n"
    "The date and time of creation come from the local clock, or from SOURCE_DATE_EPOCH\n"
    "(seconds since 1970-01-01, read as UTC) when it is set, so that builds are reproducible.\n",
    kOptions,
    1,
    2,
    &run_export,
};

}  // namespace cli

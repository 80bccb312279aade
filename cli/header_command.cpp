// zemokar-tool header: a C++ header embedding a list file that the designer's Load accepts: its
// bytes, and one constant per distinct object name and routine name, so that a program's
// misspelt name is a compile error. Names that could not be C++ names are left out with a warning.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/designer_session.h"
#include "cli/name_fields.h"
#include "cli/output.h"
#include "lists/store.h"

namespace cli {

namespace {

constexpr std::string_view kOptions[] = {"--namespace"};

// The words C++20 reserves; none of them can name a constant.
// clang-format off
constexpr std::string_view kKeywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
    "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
    "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if",
    "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr",
    "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast",
    "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef",
    "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",
    "while", "xor", "xor_eq",
};
// clang-format on
// The macros of the two standard headers the generated header includes.
constexpr std::string_view kMacros[] = {"NULL", "offsetof"};

bool is_identifier(std::string_view name) {
    if (name.empty()) return false;
    const auto letter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!letter(name[0])) return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); });
}

// Why the name cannot be a C++ constant's name; empty when it can.
std::string unfit_reason(std::string_view name) {
    if (!is_identifier(name)) return "is no C++ identifier";
    if (std::find(std::begin(kKeywords), std::end(kKeywords), name) != std::end(kKeywords)) {
        return "is a C++ keyword";
    }
    // Names with a double underscore or an underscore and a capital belong to the compiler.
    if (name.find("__") != std::string_view::npos ||
        (name.size() > 1 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z')) {
        return "is reserved for the compiler in C++";
    }
    if (std::find(std::begin(kMacros), std::end(kMacros), name) != std::end(kMacros)) {
        return "is a macro of the standard library";
    }
    return {};
}

// A designer name field up to its first space, as the export and the preview read it.
std::string name_text(std::span<const uint8_t> field) {
    const std::span<const uint8_t> name = up_to_first_space(field);
    return std::string(name.begin(), name.end());
}

// "A::B::C" with every part a name fit for a constant; the empty text is refused.
bool is_namespace_path(std::string_view path) {
    while (true) {
        const size_t colons = path.find("::");
        if (!unfit_reason(path.substr(0, colons)).empty()) return false;
        if (colons == std::string_view::npos) return true;
        path.remove_prefix(colons + 2);
    }
}

// The list file's stem made a fit name: other characters become '_', a leading digit gets a
// '_' before it and a keyword one after it.
std::string stem_namespace(const std::string& list) {
    std::string name = std::filesystem::path(list).stem().string();
    for (char& c : name) {
        if (!is_identifier(std::string("a") + c)) c = '_';
    }
    if (name.empty()) return "list";
    if (name[0] >= '0' && name[0] <= '9') name.insert(0, "_");
    if (!unfit_reason(name).empty()) name += "_";
    return unfit_reason(name).empty() ? name : "list";
}

struct NameSet {
    std::string_view what;  // "object" or "routine"
    std::vector<std::string> names;
};

// Adds the name once; warns about one that cannot be a constant and leaves it out.
void collect(NameSet& set, const std::string& name, const std::string& list,
             std::vector<std::string>& skipped) {
    if (name.empty()) return;
    if (std::find(set.names.begin(), set.names.end(), name) != set.names.end()) return;
    if (std::find(skipped.begin(), skipped.end(), name) != skipped.end()) return;
    const std::string reason = unfit_reason(name);
    if (reason.empty()) {
        set.names.push_back(name);
        return;
    }
    skipped.push_back(name);
    const std::string line = "zemokar-tool: warning: " + list + ": " + std::string(set.what) +
                             " name '" + escaped(name) + "' " + reason + "; it gets no constant\n";
    std::fputs(line.c_str(), stderr);
}

std::string header_text(const std::string& list, const std::string& ns,
                        std::span<const uint8_t> bytes, const NameSet& objects,
                        const NameSet& routines) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "// Generated by zemokar-tool header from " +
                       std::filesystem::path(list).filename().string() + "; do not edit.\n";
    text += "#pragma once\n\n#include <cstddef>\n#include <string_view>\n\n";
    text += "namespace " + ns + " {\n\n";
    text += "// The list file's bytes, as the designer saved them.\n";
    text += "inline constexpr unsigned char bytes[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        text += i % 12 == 0 ? "\n    " : " ";
        text += "0x";
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 15]);
        text += ",";
    }
    text += "\n};\ninline constexpr ::std::size_t size = " + std::to_string(bytes.size()) + ";\n";
    for (const NameSet* set : {&objects, &routines}) {
        text += "\nnamespace " + std::string(set->what) + " {\n";
        for (const std::string& name : set->names) {
            text += "inline constexpr ::std::string_view " + name + "{\"" + name + "\"};\n";
        }
        text += "}  // namespace " + std::string(set->what) + "\n";
    }
    text += "\n}  // namespace " + ns + "\n";
    return text;
}

int run_header(Arguments& args, ToolHost& host) {
    const std::string& list = args.positional[0];
    const std::string& output = args.positional[1];
    std::string ns = "zemokar_lists::" + stem_namespace(list);
    if (auto given = args.options.find("--namespace"); given != args.options.end()) {
        if (!is_namespace_path(given->second)) {
            return usage_error("header",
                               "--namespace takes C++ names joined by '::', none of them a "
                               "keyword, not '" +
                                   given->second + "'");
        }
        ns = given->second;
    }

    if (!start_designer(host)) return file_failure("not enough memory");
    std::string error;
    // The bytes embedded are the ones the check passed.
    std::vector<uint8_t> bytes;
    if (!load_list_file(host, list, error, &bytes)) return file_failure(error);

    NameSet objects{"object", {}}, routines{"routine", {}};
    std::vector<std::string> skipped_objects, skipped_routines;
    for (int i = 0; i < lists::object_count(); ++i) {
        const engine::Ref ref = lists::object_at(i);
        collect(objects, name_text(lists::object_name(ref)), list, skipped_objects);
        collect(routines, name_text(lists::object_routine_name(ref)), list, skipped_routines);
    }
    const std::string text = header_text(list, ns, bytes, objects, routines);
    return write_output(host, list, output,
                        {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace

const Command kHeaderCommand = {
    "header",
    "header LIST.obl OUT.h [--namespace NS]",
    "Writes a C++ header that embeds the list: its bytes as 'bytes' and 'size', and one\n"
    "std::string_view constant for each distinct object name in namespace 'object' and for\n"
    "each distinct routine name in namespace 'routine', so that a program's misspelt name\n"
    "does not compile. The list is checked as the designer's Load checks it; a list the\n"
    "designer would refuse writes nothing.\n"
    "\n"
    "  OUT.h             the header to write ('-': standard output), not the list itself;\n"
    "                    it is replaced only once the whole text is written\n"
    "  --namespace NS    the namespace of the constants, C++ names joined by '::' (default:\n"
    "                    zemokar_lists::STEM, STEM the list file's name without its extension,\n"
    "                    other characters than letters, digits and '_' made '_')\n"
    "\n"
    "Names are taken up to their first space, as the designer's Export takes them. A name\n"
    "that cannot be a C++ name (not a letter or '_' followed by letters, digits and '_', a\n"
    "keyword, a name reserved for the compiler such as one with '__', NULL or offsetof) gets\n"
    "no constant: a warning line on standard error names it, and the header is still written.\n"
    "The header includes only <cstddef> and <string_view>.\n",
    kOptions,
    2,
    2,
    &run_header,
};

}  // namespace cli

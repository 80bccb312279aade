// A command's arguments: positional words and "--name value" (or "--name=value") options, with
// "--help" and "-h" recognised everywhere and "--" ending the options.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> options;  // "--scale" -> "2"
    bool help = false;
    std::string error;  // a usage error, one line; empty when the words parsed
};

// value_options: the options this command takes, each with a value. Unknown options, a missing
// value and an option given twice are usage errors.
Arguments parse_arguments(std::span<const std::string> words,
                          std::span<const std::string_view> value_options);

// The option's value as a whole number from low to high; fallback when the option is absent;
// none (with args.error set) when the value is no such number.
std::optional<int> number_option(Arguments& args, std::string_view name, int low, int high,
                                 int fallback);

}  // namespace cli

// Splitting a command's words into positional arguments and options.
#include "cli/arguments.h"

#include <algorithm>

namespace cli {

// Walks the words once from left to right; the loop condition ends the walk at the first error, so
// later words are not looked at.
Arguments parse_arguments(std::span<const std::string> words,
                          std::span<const std::string_view> value_options) {
    Arguments args;
    bool options_ended = false;
    for (size_t i = 0; i < words.size() && args.error.empty(); ++i) {
        const std::string& word = words[i];
        // A lone "-" has fewer than two characters and so is positional, which lets a command take
        // it as an output name.
        if (options_ended || word.size() < 2 || word[0] != '-') {
            args.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            options_ended = true;
            continue;
        }
        if (word == "--help" || word == "-h") {
            args.help = true;
            continue;
        }
        const size_t equals = word.find('=');
        // Without '=', equals is npos and substr keeps the whole word. "--scale=2" gives the name
        // "--scale" and the value "2"; "--scale=" gives an empty value.
        const std::string name = word.substr(0, equals);
        if (std::find(value_options.begin(), value_options.end(), name) == value_options.end()) {
            args.error = "unknown option " + name;
        } else if (args.options.count(name)) {
            args.error = name + " is given twice";
        } else if (equals != std::string::npos) {
            args.options[name] = word.substr(equals + 1);
        } else if (i + 1 < words.size()) {
            // The next word is taken whatever it looks like, even "--help"; ++i keeps the loop
            // from parsing it again.
            args.options[name] = words[++i];
        } else {
            args.error = name + " needs a value";
        }
    }
    return args;
}

std::optional<int> number_option(Arguments& args, std::string_view name, int low, int high,
                                 int fallback) {
    const auto found = args.options.find(name);
    if (found == args.options.end()) return fallback;
    const std::string& text = found->second;
    long value = 0;
    // Nine digits reach at most 999999999, so value cannot overflow a 32-bit long or the cast to
    // int below.
    bool digits = !text.empty() && text.size() <= 9;
    for (char c : text) {
        if (c < '0' || c > '9') digits = false;
        if (digits) value = value * 10 + (c - '0');
    }
    if (!digits || value < low || value > high) {
        args.error = std::string(name) + " takes a number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + text + "'";
        return std::nullopt;
    }
    return int(value);
}

}  // namespace cli

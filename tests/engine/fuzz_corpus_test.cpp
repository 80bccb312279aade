// Replays the checked-in fuzz corpora (tests/fuzz/corpus/<target>/) through the fuzz targets'
// entry functions, so every build runs the inputs the fuzzers found, including those that once
// crashed or hung. A failed check of a target fails the test with the check's text; a fault
// stops the run (the sanitizer build names it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/test_support.h"

namespace {

struct Target {
    std::string name;
    int (*entry)(const uint8_t*, size_t);
};

void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

std::vector<std::filesystem::path> corpus_files(const std::string& target) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = std::filesystem::path(ZEMOKAR_FUZZ_CORPUS) / target;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzCorpusTest : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzCorpusTest, EveryCorpusInputRunsCleanly) {
    const Target& target = GetParam();
    const std::vector<std::filesystem::path> files = corpus_files(target.name);
    ASSERT_FALSE(files.empty()) << "no corpus for " << target.name;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream stream(file, std::ios::binary);
        ASSERT_TRUE(stream) << "cannot read " << file;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                   std::istreambuf_iterator<char>());
        // An empty input still passes a valid pointer, as the fuzzer does.
        const uint8_t none = 0;
        try {
            target.entry(bytes.empty() ? &none : bytes.data(), bytes.size());
        } catch (const fuzz_targets::CheckFailed& failed) {
            ADD_FAILURE() << "check failed: " << failed.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzCorpusTest,
    ::testing::Values(Target{"draw_record_fuzz", &fuzz_targets::draw_record_one_input},
                      Target{"dialog_input_fuzz", &fuzz_targets::dialog_input_one_input},
                      Target{"keyboard_fuzz", &fuzz_targets::keyboard_one_input},
                      Target{"edit_box_fuzz", &fuzz_targets::edit_box_one_input},
                      Target{"object_list_load_fuzz", &fuzz_targets::object_list_load_one_input},
                      Target{"library_load_fuzz", &fuzz_targets::library_load_one_input}),
    testing_support::case_name<Target>);

}  // namespace

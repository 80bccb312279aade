// The designer fixture run in a temporary folder of its own (the file dialogs' names are relative),
// with whole-file reads and writes, slot images as files hold them, and the main-menu keys that
// drive the file dialogs. The file tests and the tool tests build on it.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "designer/file_dialogs.h"
#include "files/object_list_file.h"
#include "lists/store.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/work_folder.h"

namespace designer_testing {

// Set-1 make codes.
constexpr uint8_t kEsc = 0x01, kEnter = 0x1C, kTab = 0x0F, kAlt = 0x38, kShift = 0x2A;
constexpr uint8_t kHome = 0x47, kEnd = 0x4F;  // extended
// The main menu's items, with Alt.
constexpr uint8_t kItemNew = 0x31, kItemLoad = 0x26, kItemAdd = 0x1E, kItemSave = 0x1F,
                  kItemExport = 0x12;

// A slot image: in use, the three texts space-padded, the record at 100.
inline files::SlotImage slot_image(const std::vector<uint8_t>& record, std::string_view name,
                                   std::string_view shortcut, std::string_view routine) {
    files::SlotImage slot{};
    slot.fill(' ');
    std::fill(slot.begin() + lists::kRecordOffset, slot.end(), uint8_t(0));
    slot[0] = 1;
    std::copy(name.begin(), name.end(), slot.begin() + lists::kNameOffset);
    std::copy(shortcut.begin(), shortcut.end(), slot.begin() + lists::kShortcutTextOffset);
    std::copy(routine.begin(), routine.end(), slot.begin() + lists::kRoutineNameOffset);
    std::copy(record.begin(), record.end(), slot.begin() + lists::kRecordOffset);
    return slot;
}

inline std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class FolderFixture : public DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        designer::reset_file_dialogs();
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "zemokar-" + std::string(info->test_suite_name()) + "-" + info->name() +
                           "-" + std::to_string(::getpid());
        std::replace(name.begin(), name.end(), '/', '_');
        folder_.enter(name);  // SetUp may run again inside a test: a fresh, empty folder
    }
    void TearDown() override {
        folder_.leave();
        DesignerFixture::TearDown();
    }

    // The names in the test's folder, sorted.
    static std::vector<std::string> folder_files() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The main menu opens with Esc on the work area and closes with Esc (its Cancel); Save,
    // Export and a failed or cancelled Load or Add leave it open.
    void open_menu() { host().wait(50).tap(kEsc).wait(50); }
    void close_menu() { host().tap(kEsc).wait(50); }
    void choose(uint8_t item) { host().key_down(kAlt).tap(item).key_up(kAlt).wait(50); }
    // Replaces the focused field's text.
    void set_field(std::string_view text) {
        host().tap(kHome, true).key_down(kShift).tap(kEnd, true).key_up(kShift).type(text);
    }
    void enter() { host().tap(kEnter).wait(50); }
    void tab() { host().tap(kTab); }
    // In the open menu: a file dialog with the file name (and, for Save and Export, the header)
    // typed, then accepted with Enter.
    void file_dialog(uint8_t item, std::string_view name, std::string_view header = {}) {
        choose(item);
        set_field(name);
        if (!header.empty()) {
            tab();
            set_field(header);
        }
        enter();
    }

  private:
    testing_support::WorkFolder folder_;
};

}  // namespace designer_testing

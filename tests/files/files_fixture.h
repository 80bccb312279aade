// The fixture of the file tests: the designer as start-up leaves it, run in a folder of its own,
// with a helper that places objects with their slot texts; the folder, the whole-file reads and
// writes and the menu keys come from the shared folder fixture.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "designer/undo.h"
#include "lists/store.h"
#include "tests/support/folder_fixture.h"

namespace files_testing {

using designer_testing::kAlt;
using designer_testing::kEnd;
using designer_testing::kEnter;
using designer_testing::kEsc;
using designer_testing::kHome;
using designer_testing::kItemAdd;
using designer_testing::kItemExport;
using designer_testing::kItemLoad;
using designer_testing::kItemNew;
using designer_testing::kItemSave;
using designer_testing::kShift;
using designer_testing::kTab;
using designer_testing::read_file;
using designer_testing::slot_image;
using designer_testing::write_file;

inline std::vector<uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

// The slot's three texts, space-padded to their widths.
inline void set_slot_texts(engine::Ref record, std::string_view name, std::string_view shortcut,
                           std::string_view routine) {
    auto put = [](std::span<uint8_t> field, std::string_view text) {
        for (size_t i = 0; i < field.size(); ++i)
            field[i] = i < text.size() ? uint8_t(text[i]) : ' ';
    };
    put(lists::object_name(record), name);
    put(lists::object_shortcut_text(record), shortcut);
    put(lists::object_routine_name(record), routine);
}

class FilesFixture : public designer_testing::FolderFixture {
  protected:
    // A record placed into the next free slot with its three slot texts.
    engine::Ref place(const std::vector<uint8_t>& image, std::string_view name,
                      std::string_view shortcut, std::string_view routine) {
        engine::Ref ref = add(image);
        set_slot_texts(ref, name, shortcut, routine);
        designer::mark_saved();
        return ref;
    }
};

}  // namespace files_testing

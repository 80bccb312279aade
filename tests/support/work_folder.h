// A temporary folder that a test works in (the designer's file names are relative): created
// empty and made the current folder, then left and removed.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class WorkFolder {
  public:
    // <temporary folder>/<name>, emptied, becomes the current folder. Entering again (a test that
    // starts afresh) goes back first, so the folder it comes back to is always the first one.
    void enter(const std::string& name) {
        if (entered_) leave();
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        entered_ = true;
    }
    // Back to the folder current before enter; the work folder is removed.
    void leave() {
        if (!entered_) return;
        std::filesystem::current_path(previous_);
        open_folders();
        std::filesystem::remove_all(folder_);
        entered_ = false;
    }

  private:
    // Gives the owner write permission on every folder inside, so that a test's closed folder
    // can be emptied by a user that is not root.
    void open_folders() const {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(folder_, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_directory(error) && !it->is_symlink(error)) {
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, error);
            }
        }
    }

    std::filesystem::path folder_, previous_;
    bool entered_ = false;
};

}  // namespace testing_support

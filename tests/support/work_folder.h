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
        std::filesystem::remove_all(folder_);
        entered_ = false;
    }

  private:
    std::filesystem::path folder_, previous_;
    bool entered_ = false;
};

}  // namespace testing_support

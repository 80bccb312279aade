// Shared test helpers: a fixture that runs the platform on a fresh headless host, and golden
// PNG comparison that writes the actual picture and a diff into the build folder on mismatch.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/headless_host.h"
#include "tests/support/platform_reset.h"

namespace testing_support {

// Attaches a new headless host, puts the frame store in the designer's mode with the designer
// palette, and resets the platform's module states (keyboard, mouse, colour scheme, font).
class HostTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    platform::headless::HeadlessHost& host() { return *host_; }
    // Present the frame store now, so host().last_frame() shows it.
    void present();

  private:
    std::unique_ptr<platform::headless::HeadlessHost> host_;
};

// Compare the frame store of the current mode with tests/golden/<name>.png, index for index.
// Missing golden or a mismatch fails; the actual picture and a diff picture (changed pixels in
// index 254 on black) are written to <build>/actual/. With ZEMOKAR_UPDATE_GOLDEN=1 in the
// environment the golden is rewritten instead.
::testing::AssertionResult matches_golden(const std::string& name);

// Write the frame store of the current mode as <build>/actual/<name>.png; returns the path.
std::string write_actual_png(const std::string& name);

// A parameter case's gtest name: its name field as it stands (letters, digits and '_' only).
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}
// A text as a gtest name: its letters and digits, each word capitalised ("a drag back" gives
// "ADragBack"); apostrophes and '&' join their word.
std::string name_of_text(const char* text);
// A parameter case's gtest name made from the text in its name field.
template <class Case>
std::string case_text_name(const ::testing::TestParamInfo<Case>& info) {
    return name_of_text(info.param.name);
}

}  // namespace testing_support

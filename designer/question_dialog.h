// A yes-or-no question over the work area, in the designer's dialog style: the question, then
// "&Yes" (Y, Enter) and "&No" (N, Esc).
#pragma once

#include <cstdint>
#include <string_view>

namespace designer {

// The window: columns 200 to 440, rows 200 to 260.
constexpr uint16_t kQuestionWindowX = 200, kQuestionWindowY = 200, kQuestionWindowW = 240,
                   kQuestionWindowH = 60;
// Questions longer than this are cut.
constexpr size_t kQuestionBytes = 36;

// Asks; true for Yes. The window is then filled in the work-area colour and the edited list
// drawn again.
bool ask_yes_no(std::string_view question, uint8_t work_area_colour);

}  // namespace designer

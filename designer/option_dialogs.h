// The "&Options" dialogs of the properties dialog: frame and alignment, picture, scroll range,
// list rows and edit length, each editing private values that reach the working copy on Ok.
#pragma once

namespace designer {

// The option dialog of the working copy's type; nothing for the types that have none.
void open_option_dialog();

}  // namespace designer

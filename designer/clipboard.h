// Copy, cut, paste and duplicate of the selected objects through the system's clipboard, which
// holds text: the objects' slot images go there in a text form of their own (README.md, "The
// clipboard"), so another designer window, or this one after a restart, pastes them.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/refs.h"
#include "files/object_list_file.h"

namespace designer {

// The first line of the text form: the format's name and its version.
inline constexpr std::string_view kClipboardFormatLine = "ZEMOKAR objects 1";

// --- The text form --------------------------------------------------------------------------

// The slot images as text: the format line, "count N", then one line per slot image of its
// 256 bytes as 512 lowercase hexadecimal digits; every line ends with LF. Linear in the size.
std::string objects_text(std::span<const files::SlotImage> slots);
// The slot images of a text in that form, in order. Refuses (none) anything else: another first
// line or version, a count outside 1 to 117 or written otherwise than plain decimal, a slot line
// that is not 512 lowercase hexadecimal digits or whose in-use byte is not 1, a missing or extra
// line. A CR before an LF is taken as part of the line end, and the last LF may be missing
// (desktops and clipboard keepers rewrite line ends). Linear in the text's length.
std::optional<std::vector<files::SlotImage>> parse_objects_text(std::string_view text);

// --- Placing a group ----------------------------------------------------------------------------

// The name, or when it is taken a new one: its trailing digits (if any) give way to the next
// number, "OkButton" -> "OkButton2", "Item9" -> "Item10", cut to fit the 40-character field; the
// first number not taken. An empty name stays empty (it names nothing). Costs a set look-up per
// number tried. Names are read as lists::text_of_field reads them.
std::string unique_name(const std::string& name, const std::set<std::string>& taken);

// The slot images made ready for the edited list with the group's top-left corner at (x, y):
// every box moved by the same amount, the corner held back so that the group stays on the
// 640 x 480 screen (a group wider or taller than the screen starts at 0); each name made unique
// against the taken names and the names given before it (taken gains them); a round box's ring
// cleared, as the properties dialog's Copy leaves it; pictures and rows set as a Load sets them.
std::vector<files::SlotImage> placed_group(std::span<const files::SlotImage> slots, int x, int y,
                                           std::set<std::string>& taken);

// The slot images of the objects, in the order given (objects not in the store are left out).
std::vector<files::SlotImage> slot_images(std::span<const engine::Ref> objects);

// Puts the slot images into the edited list, after its objects, with the group's top-left corner
// at (x, y) (placed_group), draws them and selects them; the references in order. When the
// store has too few free slots for all of them: the error sound and nothing is pasted (empty).
std::vector<engine::Ref> paste_group(std::span<const files::SlotImage> slots, int x, int y);

// --- The four operations (each is one undo step where the main loop calls it) ----------------

// Ctrl+C: the selection's text form onto the clipboard. The error sound when nothing is selected
// or the clipboard refused the text; false then.
bool copy_selection();
// Ctrl+X: copy, then the selected objects removed and the work area redrawn.
bool cut_selection();
// Ctrl+V: the clipboard's objects pasted with their top-left corner at the pointer. The error
// sound, and nothing pasted, when the clipboard holds anything but objects in the text form or
// the store has no room for all of them.
bool paste_clipboard();
// Ctrl+D: the selected objects copied in place, 8 pixels right and down, without the clipboard.
bool duplicate_selection();

// Ctrl+C, Ctrl+X, Ctrl+V or Ctrl+D (either case, Alt not held).
bool is_clipboard_key(uint16_t key);
// Carries out the operation of a clipboard key; false for any other key (nothing is done).
bool clipboard_key(uint16_t key);

}  // namespace designer

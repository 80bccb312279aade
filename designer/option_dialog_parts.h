// What the option dialogs share: their arena, a record table placed from the dialog origin, the
// Ok and Cancel buttons, and the entry point of each dialog.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/builders.h"
#include "engine/refs.h"

namespace designer {

// The records, texts and lists of every option dialog.
engine::Arena& option_arena();

// A dialog's records in list order, built with their rectangles as offsets from the dialog
// origin; place() moves them to a given origin at every opening.
class PlacedList {
  public:
    engine::Ref add(const std::vector<uint8_t>& image);
    // Ends the table and builds the object list.
    void finish();
    void place(uint16_t ox, uint16_t oy) const;
    engine::Ref list() const { return list_; }

  private:
    std::vector<engine::Ref> records_;
    std::vector<engine::Box> offsets_;
    engine::Ref list_ = 0;
};

// Ok ends the run accepted; Cancel, with the shortcut Esc, ends it cancelled.
std::vector<uint8_t> ok_button(engine::Box box);
std::vector<uint8_t> cancel_button(engine::Box box);

// A window given as its top-left corner's offset from the dialog origin and its size.
struct Window {
    uint16_t dx, dy, w, h;
};

// Push the engine context with the window placed from the working copy's dialog origin, draw
// the window in the face colour and place the objects.
void open_window(const PlacedList& objects, Window window);
// Ok becomes the default object, the given record the focus object; then the list is drawn.
void show(const PlacedList& objects, engine::Ref focus, engine::Ref ok);

void run_frame_dialog();
void run_picture_dialog();
void run_range_dialog();
void run_rows_dialog();
void run_length_dialog();

}  // namespace designer

// Undo and redo of the designer's changes. A step is taken around each thing the main loop starts
// (the main menu with all it runs, an object's properties, a drag): the image of the store, the
// colour scheme, the font and the work-area colour is compared before and after, and a step is
// kept only when it differs, holding just the 64-byte chunks that changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "lists/store.h"

namespace designer {

// Steps kept; the oldest is dropped beyond this. A step holds at most one image's worth of
// bytes (kImageBytes, a New of a full store, plus the few tracked bytes below), so the history
// never holds much more than kUndoSteps * kImageBytes = 3,500,000 bytes of images; a drag costs
// one chunk of 64.
constexpr int kUndoSteps = 100;
// List block, slot store, then scheme (six bytes), font and work-area colour.
constexpr size_t kImageBytes = lists::kListBlockBytes + lists::kSlotStoreBytes + 8;
constexpr size_t kChunkBytes = 64;

// Bytes that belong with the list but alone make no step (the file name and header that Save
// offers, which a Load sets): a step that changes the list keeps them too, so undoing a Load
// also gives back the name and header the list was saved under. The function is asked for
// the bytes each time, as they may move.
using TrackedBytes = std::span<uint8_t> (*)();
void track_with_the_list(TrackedBytes bytes);

// The store's two blocks as attach_store was given them (empty before it was).
std::span<uint8_t> list_block_bytes();
std::span<uint8_t> slot_store_bytes();

// Take the image before a change, and compare after it: true when a step was kept (which drops
// every step that could have been redone).
void begin_step();
bool end_step();

// Whatever the callable does becomes one step (or none, when it changed nothing).
template <typename Change>
void as_step(Change&& change) {
    begin_step();
    change();
    end_step();
}

// end_step for a change that joins a run: when the last kept step was made by end_run_step with
// the same non-zero run key, with no other step begun and no undo or redo since, the change is
// added to that step (which then undoes the whole run; a run that comes back to where it began
// leaves no step). Otherwise as end_step, starting a run under the key. Costs one image copy.
// True when a step was kept or extended.
bool end_run_step(uint32_t run_key);
template <typename Change>
void as_run_step(uint32_t run_key, Change&& change) {
    begin_step();
    change();
    end_run_step(run_key);
}

// Put back the state before the last kept step (or after the last undone one) and repaint the
// work area. With nothing to undo or redo: the error sound, and nothing changes.
bool undo();
bool redo();

// The saved-state marker: the list as its file holds it. mark_saved takes the present list as
// the saved one (after a Save, a Load, a New; the program starts with the empty list saved).
// unsaved is true when Save would now write another list than that (other objects, texts or
// order; the header aside), so undoing back to the saved state clears it, whatever steps lie
// between, and a change inside a step still running (a Load or Add in the open menu) counts at
// once. mark_never_saved: no list is saved (a recovered one). Colour scheme, font and
// work-area colour are no part of the file and make nothing unsaved. Each costs one file image
// of the list (at most 30,472 bytes) and, for unsaved, a compare.
void mark_saved();
void mark_never_saved();
bool unsaved();

// Called after every kept step, undo, redo and change of the marker (the window title and the
// recovery file follow the list with it); listeners are kept once each.
using HistoryListener = void (*)();
void on_history_change(HistoryListener listener);

int undo_count();
int redo_count();
// Bytes the kept steps hold.
size_t history_bytes();
// Forget every step; the empty list counts as saved, as at start (tests; the program starts
// with none). Reads nothing of the store.
void clear_history();

}  // namespace designer

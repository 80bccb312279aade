// The undo history: a list of steps with a cursor. Each step holds, for every chunk of the image
// that the change touched, the chunk's other version; undoing or redoing a step swaps those
// chunks with the live ones, so one copy serves both directions.
#include "designer/undo.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "engine/colour_schemes.h"
#include "engine/engine.h"
#include "files/object_list_file.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/colours.h"
#include "platform/system.h"
#include "platform/text.h"

namespace designer {

namespace {

constexpr size_t kSettingsOffset = lists::kListBlockBytes + lists::kSlotStoreBytes;
static_assert(kImageBytes == kSettingsOffset + 8);
// The tracked bytes start on a chunk of their own, so a change of theirs alone never shows in a
// chunk of the list's image.
constexpr size_t kTrackedOffset = (kImageBytes + kChunkBytes - 1) / kChunkBytes * kChunkBytes;

// The saved-state marker: the FNV-1a sum of the file image (header aside) of the list as last
// marked saved, then a byte that is 1 when no list is saved. It goes with the list through the
// history, so undoing a Load gives back the marker of the list before it.
uint64_t sum_of(const std::vector<uint8_t>& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// The program starts with the empty list saved.
struct SavedMarker {
    uint8_t bytes[9] = {};
    SavedMarker() {
        const uint64_t sum = sum_of(files::build_file_image({}, {}, {}));
        for (int i = 0; i < 8; ++i) bytes[i] = uint8_t(sum >> (8 * i));
    }
};
SavedMarker g_marker;
uint8_t (&g_saved_marker)[9] = g_marker.bytes;

std::span<uint8_t> saved_marker() {
    return g_saved_marker;
}

std::vector<TrackedBytes>& tracked() {
    static std::vector<TrackedBytes> t = {&saved_marker};
    return t;
}

// A run of neighbouring changed chunks: where it starts in the image and its other version.
struct Run {
    size_t offset;
    std::vector<uint8_t> bytes;
};
using Step = std::vector<Run>;

struct History {
    std::deque<Step> steps;
    size_t done = 0;  // steps[0 .. done) can be undone, steps[done ..) redone
    std::vector<uint8_t> before;
    // The run key of the last step when end_run_step made it and nothing came after it; 0
    // otherwise.
    uint32_t run_key = 0;
};

std::vector<HistoryListener>& listeners() {
    static std::vector<HistoryListener> l;
    return l;
}

void tell_listeners() {
    for (HistoryListener listener : listeners()) listener();
}

History& history() {
    static History h;
    return h;
}

std::vector<uint8_t> take_image() {
    std::vector<uint8_t> image(kTrackedOffset, 0);
    std::span<uint8_t> list = list_block_bytes();
    std::span<uint8_t> slots = slot_store_bytes();
    std::copy(list.begin(), list.end(), image.begin());
    std::copy(slots.begin(), slots.end(), image.begin() + lists::kListBlockBytes);
    const platform::ColourScheme& s = platform::colour_scheme();
    uint8_t* settings = image.data() + kSettingsOffset;
    settings[0] = s.accent;
    settings[1] = s.dark;
    settings[2] = s.light;
    settings[3] = s.shadow;
    settings[4] = s.face;
    settings[5] = s.spare;
    settings[6] = uint8_t(platform::current_font());
    settings[7] = engine::work_area_colour();
    for (TrackedBytes bytes : tracked()) {
        const std::span<uint8_t> b = bytes();
        image.insert(image.end(), b.begin(), b.end());
    }
    return image;
}

void put_image(const std::vector<uint8_t>& image) {
    std::span<uint8_t> list = list_block_bytes();
    std::span<uint8_t> slots = slot_store_bytes();
    std::copy_n(image.begin(), list.size(), list.begin());
    std::copy_n(image.begin() + lists::kListBlockBytes, slots.size(), slots.begin());
    const uint8_t* settings = image.data() + kSettingsOffset;
    engine::set_colour_scheme(settings[0], settings[1], settings[2], settings[3], settings[4],
                              settings[5]);
    engine::set_font(settings[6]);
    engine::work_area_colour() = settings[7];
    size_t at = kTrackedOffset;
    for (TrackedBytes bytes : tracked()) {
        const std::span<uint8_t> b = bytes();
        if (at + b.size() > image.size()) break;  // an image taken before this was tracked
        std::copy_n(image.begin() + long(at), b.size(), b.begin());
        at += b.size();
    }
}

// The runs of chunks in which the two images differ, holding the first image's bytes.
Step difference(const std::vector<uint8_t>& kept, const std::vector<uint8_t>& other) {
    Step step;
    const size_t size = std::min(kept.size(), other.size());
    for (size_t at = 0; at < size; at += kChunkBytes) {
        const size_t n = std::min(kChunkBytes, size - at);
        if (std::memcmp(kept.data() + at, other.data() + at, n) == 0) continue;
        if (!step.empty() && step.back().offset + step.back().bytes.size() == at) {
            step.back().bytes.insert(step.back().bytes.end(), kept.begin() + long(at),
                                     kept.begin() + long(at + n));
        } else {
            step.push_back({at, {kept.begin() + long(at), kept.begin() + long(at + n)}});
        }
    }
    return step;
}

void swap_in(Step& step) {
    std::vector<uint8_t> image = take_image();
    for (Run& run : step) {
        if (run.offset + run.bytes.size() > image.size()) continue;  // tracked bytes gone
        std::swap_ranges(run.bytes.begin(), run.bytes.end(), image.begin() + long(run.offset));
    }
    put_image(image);
    lists::redraw_work_area();
}

}  // namespace

std::span<uint8_t> list_block_bytes() {
    std::span<uint8_t> list = engine::resolve(lists::edited_list());
    return list.first(std::min(list.size(), lists::kListBlockBytes));
}

std::span<uint8_t> slot_store_bytes() {
    // The slots lie one after the other from the first; the store ends 48 bytes after the last.
    std::span<uint8_t> first = lists::slot_bytes(0);
    if (first.empty()) return {};
    return {first.data(), lists::kSlotStoreBytes};
}

void begin_step() {
    history().before = take_image();
}

void track_with_the_list(TrackedBytes bytes) {
    if (std::find(tracked().begin(), tracked().end(), bytes) == tracked().end()) {
        tracked().push_back(bytes);
    }
}

namespace {
// Only a change of the list, its objects or the settings is a step.
bool is_step(const Step& step) {
    return !step.empty() && step.front().offset < kTrackedOffset;
}

void keep(Step step) {
    History& h = history();
    h.steps.erase(h.steps.begin() + long(h.done), h.steps.end());
    h.steps.push_back(std::move(step));
    if (h.steps.size() > size_t(kUndoSteps)) h.steps.pop_front();
    h.done = h.steps.size();
}

// What Save would write for the list now, header aside: the saved-state marker compares it.
std::vector<uint8_t> list_file() {
    return files::edited_list_file_image({});
}
}  // namespace

// A change outside every run: the run key 0 joins nothing and starts no run.
bool end_step() {
    return end_run_step(0);
}

bool end_run_step(uint32_t run_key) {
    History& h = history();
    if (h.before.size() < kTrackedOffset) {  // no begin_step
        h.run_key = 0;
        return false;
    }
    std::vector<uint8_t> before = std::move(h.before);
    h.before.clear();
    const bool joins =
        run_key != 0 && run_key == h.run_key && !h.steps.empty() && h.done == h.steps.size();
    if (joins) {
        // The image before the run: the run's step holds the first version of every chunk the
        // run changed; every other chunk is as it was before this change.
        for (const Run& run : h.steps.back()) {
            if (run.offset + run.bytes.size() > before.size()) continue;
            std::copy(run.bytes.begin(), run.bytes.end(), before.begin() + long(run.offset));
        }
        h.steps.pop_back();
        h.done = h.steps.size();
    }
    Step step = difference(before, take_image());
    if (!is_step(step)) {
        h.run_key = 0;  // the run's step is gone (or there never was one)
        tell_listeners();
        return false;
    }
    keep(std::move(step));
    h.run_key = run_key;
    tell_listeners();
    return true;
}

namespace {
void set_marker(uint64_t sum, bool never_saved) {
    for (int i = 0; i < 8; ++i) g_saved_marker[i] = uint8_t(sum >> (8 * i));
    g_saved_marker[8] = never_saved ? 1 : 0;
}
}  // namespace

void mark_saved() {
    set_marker(sum_of(list_file()), false);
    tell_listeners();
}

void mark_never_saved() {
    set_marker(0, true);
    tell_listeners();
}

bool unsaved() {
    if (g_saved_marker[8] != 0) return true;
    uint64_t sum = 0;
    for (int i = 0; i < 8; ++i) sum |= uint64_t(g_saved_marker[i]) << (8 * i);
    return sum != sum_of(list_file());
}

void on_history_change(HistoryListener listener) {
    if (std::find(listeners().begin(), listeners().end(), listener) == listeners().end()) {
        listeners().push_back(listener);
    }
}

bool undo() {
    History& h = history();
    h.run_key = 0;
    if (h.done == 0) {
        platform::error_sound();
        return false;
    }
    --h.done;
    swap_in(h.steps[h.done]);
    tell_listeners();
    return true;
}

bool redo() {
    History& h = history();
    h.run_key = 0;
    if (h.done == h.steps.size()) {
        platform::error_sound();
        return false;
    }
    swap_in(h.steps[h.done]);
    ++h.done;
    tell_listeners();
    return true;
}

int undo_count() {
    return int(history().done);
}

int redo_count() {
    return int(history().steps.size() - history().done);
}

size_t history_bytes() {
    size_t bytes = 0;
    for (const Step& step : history().steps) {
        for (const Run& run : step) bytes += run.bytes.size();
    }
    return bytes;
}

void clear_history() {
    history() = History{};
    g_marker = SavedMarker{};  // the empty list saved, as at start; the store is not read
}

}  // namespace designer

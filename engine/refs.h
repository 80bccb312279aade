// References: a 32-bit field holding a segment (high word) and an offset (low word). Each
// segment names an arena (the slot store, the designer's dialog data, the built-in pictures and
// lists, test data) or the action table. Resolving yields a bounded byte span or an action; an
// unknown reference resolves to nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

using Ref = uint32_t;

constexpr Ref make_ref(uint16_t segment, uint16_t offset) {
    return (Ref(segment) << 16) | offset;
}
constexpr uint16_t ref_segment(Ref ref) {
    return uint16_t(ref >> 16);
}
constexpr uint16_t ref_offset(Ref ref) {
    return uint16_t(ref & 0xFFFF);
}

// Segment numbers of the arenas.
constexpr uint16_t kSegmentListBlock = 0x1000;     // the edited list
constexpr uint16_t kSegmentSlotStore = 0x1100;     // the edited list's object slots
constexpr uint16_t kSegmentBuiltin = 0x2000;       // built-in pictures
constexpr uint16_t kSegmentBuiltinLists = 0x2001;  // the designer's built-in texts and row lists
// The designer's dialogs, one segment each.
constexpr uint16_t kSegmentDesigner = 0x3000;  // the main menu
constexpr uint16_t kSegmentPropertiesDialog = 0x3001;
constexpr uint16_t kSegmentTypeDialog = 0x3002;
constexpr uint16_t kSegmentStatusDialog = 0x3003;
constexpr uint16_t kSegmentOptionDialogs = 0x3004;
constexpr uint16_t kSegmentColoursDialog = 0x3005;
constexpr uint16_t kSegmentFileDialogs = 0x3006;
constexpr uint16_t kSegmentExportDialog = 0x3007;
constexpr uint16_t kSegmentArrangeDialog = 0x3010;
constexpr uint16_t kSegmentQuestionDialog = 0x3011;
constexpr uint16_t kSegmentActions = 0x4000;  // the action table: offset = action number
constexpr uint16_t kSegmentTest = 0x7000;     // free for tests (0x7000 to 0x7FFF)

// Make bytes reachable under the segment (at most 65,536 bytes are addressable). The bytes
// must stay where they are until the arena is unregistered. With a granule (the slot store's
// 256-byte slots) a resolved span ends at the end of the granule that holds its offset, so that
// whatever a record holds, reading and writing it never reaches the next slot.
void register_arena(uint16_t segment, std::span<uint8_t> bytes, size_t granule = 0);
void unregister_arena(uint16_t segment);
// The bytes from the referenced offset to the end of its arena (or of its granule); empty when
// the reference resolves to nothing (unknown segment, offset past the end, the action segment,
// zero).
std::span<uint8_t> resolve(Ref ref);

// A fixed-capacity arena whose storage never moves; registered for its lifetime.
class Arena {
  public:
    Arena(uint16_t segment, size_t capacity);
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    uint16_t segment() const { return segment_; }
    // Copy bytes in and return their reference (aborts when the capacity is exceeded: the
    // arenas hold program data of known size).
    Ref add(std::span<const uint8_t> bytes);
    Ref add(const std::vector<uint8_t>& bytes) { return add(std::span<const uint8_t>(bytes)); }
    // A zero-terminated text.
    Ref add_text(std::string_view text);
    // An object list: the references, then the 32-bit zero.
    Ref add_list(std::span<const Ref> entries);
    Ref add_list(std::initializer_list<Ref> entries) {
        return add_list(std::span<const Ref>(entries.begin(), entries.size()));
    }
    std::span<uint8_t> bytes() { return {storage_.get(), used_}; }
    void clear() { used_ = 0; }

  private:
    uint16_t segment_;
    size_t capacity_;
    size_t used_ = 0;
    std::unique_ptr<uint8_t[]> storage_;
};

class Record;

enum class ActionResult : uint8_t { Continue, EndAccepted, EndCancelled };

// An action: a plain function taking the record it belongs to.
using Action = ActionResult (*)(Record self);

// Put an action into the action table; the same function always gets the same reference.
Ref register_action(Action action);
// nullptr when the reference is not an action.
Action resolve_action(Ref ref);
// Call the referenced action with the record; an unknown reference acts as "continue".
ActionResult call_action(Ref ref, Record self);
// The action that only returns continue.
Ref no_action();
// The actions of a dialog's Ok and Cancel: they end the run accepted or cancelled.
Ref end_accepted_action();
Ref end_cancelled_action();

}  // namespace engine

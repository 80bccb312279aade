// Arenas and the action table behind segment:offset references.
#include "engine/refs.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/record.h"

namespace engine {

namespace {
// Maps 32-bit references to memory or functions through two process-wide tables. Arena registers
// its storage under a segment, add copies data in and returns a reference, and resolve turns that
// back into a span. Actions go through register_action and come back through resolve_action or
// call_action. Neither table is locked, so callers on several threads must synchronise.
struct ArenaEntry {
    std::span<uint8_t> bytes;
    size_t granule = 0;
};

// One entry per segment number, so lookups are direct.
std::array<ArenaEntry, 65536>& arenas() {
    static std::array<ArenaEntry, 65536> table{};
    return table;
}

std::vector<Action>& action_table() {
    static std::vector<Action> table;
    return table;
}

ActionResult do_nothing(Record) {
    return ActionResult::Continue;
}
}  // namespace

void register_arena(uint16_t segment, std::span<uint8_t> bytes, size_t granule) {
    if (segment == kSegmentActions) std::abort();  // the action segment holds no bytes
    arenas()[segment] = {bytes.size() > 65536 ? bytes.first(65536) : bytes, granule};
}

void unregister_arena(uint16_t segment) {
    arenas()[segment] = {};
}

std::span<uint8_t> resolve(Ref ref) {
    if (ref == 0) return {};
    const ArenaEntry& arena = arenas()[ref_segment(ref)];
    const size_t offset = ref_offset(ref);
    // An unregistered segment has an empty span, so even offset 0 ends here.
    if (offset >= arena.bytes.size()) return {};
    size_t end = arena.bytes.size();
    // With granule 256, offset 300 ends at (300 / 256 + 1) * 256 = 512, giving 212 bytes, or fewer
    // if the arena ends sooner.
    if (arena.granule != 0) end = std::min(end, (offset / arena.granule + 1) * arena.granule);
    return arena.bytes.subspan(offset, end - offset);
}

Arena::Arena(uint16_t segment, size_t capacity)
    : segment_(segment),
      capacity_(capacity > 65536 ? 65536 : capacity),
      storage_(new uint8_t[capacity_]()) {
    // Offset 0 of segment 0 would be the null reference; every arena keeps its first byte
    // unused so that no object ever has offset 0.
    used_ = 1;
    // The whole capacity is registered, not just the used part, so later adds resolve without
    // registering again.
    register_arena(segment_, {storage_.get(), capacity_});
}

Arena::~Arena() {
    // Runs before storage_ is freed, so the table never keeps a span to released memory.
    unregister_arena(segment_);
}

Ref Arena::add(std::span<const uint8_t> bytes) {
    if (used_ + bytes.size() > capacity_) std::abort();  // program data of known size
    if (!bytes.empty()) std::memcpy(storage_.get() + used_, bytes.data(), bytes.size());
    Ref ref = make_ref(segment_, uint16_t(used_));
    used_ += bytes.size();
    return ref;
}

Ref Arena::add_text(std::string_view text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return add(bytes);
}

Ref Arena::add_list(std::span<const Ref> entries) {
    std::vector<uint8_t> bytes;
    for (Ref r : entries) {
        // Low byte first, the order ObjectList::entry reads.
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(r >> (8 * i)));
    }
    // A zero among the entries would end the list early for ObjectList::count.
    bytes.insert(bytes.end(), 4, 0);
    return add(bytes);
}

Ref register_action(Action action) {
    std::vector<Action>& table = action_table();
    for (size_t i = 0; i < table.size(); ++i) {
        // Offsets are index + 1, which leaves offset 0 to mean no action; the first action gets
        // 0x40000001.
        if (table[i] == action) return make_ref(kSegmentActions, uint16_t(i + 1));
    }
    if (table.size() >= 0xFFFF) std::abort();
    table.push_back(action);
    return make_ref(kSegmentActions, uint16_t(table.size()));
}

Action resolve_action(Ref ref) {
    if (ref_segment(ref) != kSegmentActions) return nullptr;
    uint16_t index = ref_offset(ref);
    const std::vector<Action>& table = action_table();
    if (index == 0 || index > table.size()) return nullptr;
    return table[index - 1];
}

ActionResult call_action(Ref ref, Record self) {
    Action action = resolve_action(ref);
    return action ? action(self) : ActionResult::Continue;
}

Ref no_action() {
    return register_action(&do_nothing);
}

Ref end_accepted_action() {
    // The captureless lambda converts to the same function pointer on each call, so repeated calls
    // find the existing table entry.
    return register_action([](Record) { return ActionResult::EndAccepted; });
}

Ref end_cancelled_action() {
    return register_action([](Record) { return ActionResult::EndCancelled; });
}

}  // namespace engine

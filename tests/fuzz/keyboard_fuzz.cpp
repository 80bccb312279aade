// Fuzz target: any stream of set-1 bytes into the keyboard handler, with get_key calls between
// them. A small model of the handler (make and break codes after the 0xE0 replacement, automatic
// repeats, the modifiers held at each key's make, a queue that keeps the newest 128 events) says
// which event every get_key must return; the handler's own state must stay within its values.
//
// Input: a set-up byte (bit 0 the repeat switch), then steps: a control byte whose low two bits
// say what follows (3: that many get_key calls, (control >> 2) + 1; otherwise one data byte for
// the handler).
#include <array>
#include <deque>

#include "platform/key_tables.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz_targets {

namespace {

using namespace platform;

constexpr size_t kMaxSteps = 4000;

class Model {
  public:
    explicit Model(uint8_t repeat_switch) : repeat_switch_(repeat_switch) {}

    void feed(uint8_t byte) {
        uint8_t b = byte;
        if (prefix_) {
            b = kExtendedScanTable[b];
            prefix_ = false;
        } else if (b == 0xE0) {
            prefix_ = true;
            return;
        }
        const uint8_t s = uint8_t(b & 0x7F);
        if (b & 0x80) {
            // The modifiers held at the key's last make; at the release when it was not made.
            const uint16_t modifiers = down_[s] ? made_with_[s] : held();
            down_[s] = false;
            produce(s, modifiers);
            return;
        }
        const bool repeat = down_[s];
        down_[s] = true;
        made_with_[s] = held();
        if (repeat && repeat_switch_ == 1 && kRepeatTable[s] == kRepeats) produce(s, made_with_[s]);
    }

    // What get_key must return: the oldest event that is not a modifier key's own, dropping the
    // older ones.
    uint16_t take() {
        while (!queue_.empty()) {
            const uint16_t event = queue_.front();
            queue_.pop_front();
            if (event != 0 && (event & 0xFF) <= 0xC8) return event;
        }
        return 0;
    }

    bool empty() const { return queue_.empty(); }
    bool down(uint8_t s) const { return down_[s]; }
    bool prefix() const { return prefix_; }

  private:
    uint16_t held() const {
        uint16_t modifiers = 0;
        if (down_[0x2A] || down_[0x36]) modifiers |= kModShift;
        if (down_[0x38] || down_[0x55]) modifiers |= kModAlt;
        if (down_[0x1D] || down_[0x56]) modifiers |= kModCtrl;
        return modifiers;
    }
    void produce(uint8_t s, uint16_t modifiers) {
        const uint16_t event =
            uint16_t(modifiers | ((modifiers & kModShift) ? kShiftedKeys[s] : kUnshiftedKeys[s]));
        queue_.push_back(event);
        if (queue_.size() > size_t(kKeyQueueSlots)) queue_.pop_front();
    }

    uint8_t repeat_switch_;
    bool prefix_ = false;
    std::array<bool, 128> down_{};
    std::array<uint16_t, 128> made_with_{};
    std::deque<uint16_t> queue_;
};

FUZZ_NO_COVERAGE void check_state(const Model& model) {
    const KeyboardState& k = keyboard();
    FUZZ_CHECK((k.prefix != 0) == model.prefix());
    for (uint8_t s = 0; s < 128; ++s) {
        FUZZ_CHECK(k.key_down[s] == (model.down(s) ? 1 : 0));
        FUZZ_CHECK(k.press_count[s] == k.key_down[s]);
    }
}

}  // namespace

int keyboard_one_input(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    const uint8_t setup = in.u8();
    // The handler needs no host: its state starts fresh for every input.
    keyboard() = KeyboardState{};
    keyboard_install();
    keyboard().repeat_switch = setup & 1;
    Model model(setup & 1);

    for (size_t step = 0; step < kMaxSteps && !in.empty(); ++step) {
        const uint8_t control = in.u8();
        if ((control & 3) == 3) {
            for (int n = (control >> 2) + 1; n > 0; --n) {
                const uint16_t event = get_key();
                FUZZ_CHECK(event == model.take());
                FUZZ_CHECK((event & 0xF800) == 0);
            }
        } else {
            const uint8_t byte = in.u8();
            keyboard_interrupt_handler(byte);
            model.feed(byte);
            check_state(model);
        }
    }
    // Draining the queue gives the model's events to the end, then nothing.
    while (!model.empty()) FUZZ_CHECK(get_key() == model.take());
    FUZZ_CHECK(get_key() == 0);
    for (uint16_t slot : keyboard().queue) FUZZ_CHECK(slot == 0);
    return 0;
}

}  // namespace fuzz_targets

#ifdef ZEMOKAR_FUZZ_TARGET
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz_targets::keyboard_one_input(data, size);
}
#endif

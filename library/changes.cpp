// Change calls: each watched object's value as last told, compared after every step of the
// engine (the screen's wait hook) and after every call of the program that sets a value.
#include <algorithm>

#include "library/library_state.h"

namespace zemokar {

namespace {

// What a change call watches in an object of this type; none for another type.
std::optional<ChangeKind> kind_of(uint16_t type) {
    switch (type) {
        case engine::EditBox:
            return ChangeKind::Text;
        case engine::CheckBoxKruzic:
        case engine::CheckBoxKvadratic:
            return ChangeKind::Checked;
        case engine::ListBox:
            return ChangeKind::Row;
        case engine::HorizontalScrollBar:
        case engine::VerticalScrollBar:
            return ChangeKind::Scroll;
        default:
            return std::nullopt;
    }
}

// The watched value as bytes to compare.
std::string value_of(Record r, ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Text: {
            std::span<uint8_t> buffer = r.edit_buffer();
            return std::string(buffer.begin(), buffer.end());
        }
        case ChangeKind::Checked:
            return std::string(1, char(r.state() != 0));
        case ChangeKind::Row:
            return std::to_string(r.current_row());
        case ChangeKind::Scroll:
            return std::to_string(r.position());
    }
    return {};
}

// One look through every list's watches; true when a change call ran.
bool notice_once() {
    bool told = false;
    for (List::Impl* l : g().lists) {
        if (!l || l->screen != live_screen()) continue;
        for (size_t i = 0; i < l->watches.size(); ++i) {
            List::Impl::Watch& w = l->watches[i];
            std::string now = value_of(l->record(w.slot), w.kind);
            if (now == w.value) continue;
            w.value = std::move(now);
            const Change change{l->object_names[w.slot], w.kind};
            const std::function<void(const Change&)> code = w.code;
            const std::string before = l->acting;
            l->acting = change.object;
            Screen::Impl* s = g().screen;
            if (s) ++s->program_calls();
            try {
                code(change);
            } catch (...) {
                if (s) --s->program_calls();
                l->acting = before;
                throw;
            }
            if (s) --s->program_calls();
            l->acting = before;
            told = true;
            // The code may have loaded or dropped lists and watches: start again.
            return told;
        }
    }
    return told;
}

}  // namespace

void notice_changes() {
    Screen::Impl* screen = live_screen();
    // A change call's own changes are told when it returns.
    if (!screen || screen->noticing) return;
    screen->noticing = true;
    try {
        // Changes made by change calls are told in turn; a bounded number of rounds, so two
        // calls that keep changing each other cannot hold the engine.
        for (int round = 0; round < 1000 && notice_once(); ++round) {
        }
    } catch (...) {
        screen->noticing = false;
        throw;
    }
    screen->noticing = false;
}

void List::on_change(std::string_view object, std::function<void(const Change&)> code) {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    const size_t slot = l.find(object);
    const Record r = l.record(slot);
    const std::optional<ChangeKind> kind = kind_of(r.type());
    if (!kind) {
        const std::string_view type = lists::type_name(r.type());
        throw Error("list " + quoted(l.name) + ": object " + quoted(object) + " is " +
                    (type.empty() ? "of no known type" : "a " + std::string(type)) +
                    ", which has no value to watch (on_change() takes an EditBox, a check box, "
                    "a ListBox or a scroll bar)");
    }
    if (!code) {
        throw Error("list " + quoted(l.name) + ": on_change() of " + quoted(object) +
                    " with an empty function");
    }
    auto it = std::find_if(l.watches.begin(), l.watches.end(),
                           [slot](const Impl::Watch& w) { return w.slot == slot; });
    if (it != l.watches.end()) {
        it->code = std::move(code);
        return;
    }
    l.watches.push_back({slot, *kind, std::move(code), value_of(r, *kind)});
}

std::string List::acting() const {
    const Entered entered(live(impl_).screen);
    return impl_->acting;
}

}  // namespace zemokar

// Lists open modelessly and the program's own loop. The top open list runs in the engine's
// ordinary dialog loop on a stack of its own (the fiber); every wait of the engine passes the
// screen's wait hook, which gives the thread back to the program when the advance's time is used
// and takes it up at the next advance. A click on a covered list, or open, close and raise, end
// the top list's loop (SwitchList through the engine) and the fiber runs the new top list, its
// engine state (focus, caret) as that list left it. A modal run() from a routine runs on the
// fiber too, over the top list, so it never blocks the program.
#include <algorithm>

#include "engine/dialog.h"
#include "library/library_state.h"
#include "platform/colours.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/system.h"

namespace zemokar {

namespace {

// The screen whose state a call works on.
Screen::Impl& open_screen(std::string_view what) {
    require_screen(what);
    return *g().screen;
}

// Only the fiber's top list runs: no modal run over it.
bool at_modeless_level() {
    const Global& gl = g();
    return gl.running.size() == 1 && gl.running.back()->modeless;
}

// The engine's state for the list coming on top: as it left it, or fresh as a run starts.
void activate(List::Impl& l) {
    engine::EngineState& now = engine::state();
    if (l.has_saved) {
        l.saved.staging_buffer = now.staging_buffer;
        now = l.saved;
    } else {
        engine::EngineState fresh;
        fresh.staging_buffer = now.staging_buffer;
        now = fresh;
        const bool chosen = l.focus && can_take_focus(l.record(*l.focus));
        engine::set_focus_object(chosen ? l.slot_ref(*l.focus) : first_focusable(l));
        engine::set_default_object(l.default_object ? l.slot_ref(*l.default_object) : 0);
    }
    now.current_list = l.list_ref();
    platform::hide_pointer();
    engine::draw_list(l.list_ref());
    platform::show_pointer();
}

void remove_open(Screen::Impl& s, List::Impl& l) {
    s.open.erase(std::remove(s.open.begin(), s.open.end(), &l), s.open.end());
    l.is_open = false;
    l.has_saved = false;
    if (s.raise_to == &l) s.raise_to = nullptr;
}

// The fiber's body: runs the top open list until none is open.
void run_open_lists(Screen::Impl& s) {
    Global& gl = g();
    while (!s.open.empty()) {
        List::Impl& l = *s.open.back();
        s.switch_pending = false;
        activate(l);
        l.running = l.modeless = true;
        l.ending_set = false;
        gl.running.push_back(&l);
        const auto leave = [&] {
            gl.running.pop_back();
            l.running = l.modeless = false;
        };
        bool cancelled = false;
        try {
            cancelled = engine::run_dialog(l.list_ref());
        } catch (const SwitchList&) {
            leave();
            if (l.is_open) {
                l.saved = engine::state();
                l.has_saved = true;
            }
            if (s.raise_to) {
                List::Impl* raised = s.raise_to;
                s.raise_to = nullptr;
                s.open.erase(std::remove(s.open.begin(), s.open.end(), raised), s.open.end());
                s.open.push_back(raised);
            }
            continue;
        } catch (const WindowClosed&) {
            leave();
            // Every open list ends as the window closed.
            std::vector<List::Impl*> ended = s.open;
            for (List::Impl* o : ended) remove_open(s, *o);
            for (List::Impl* o : ended) {
                if (o->on_end) o->on_end({true, kWindowClosed});
            }
            return;
        } catch (...) {
            leave();
            if (l.is_open) {
                l.saved = engine::state();
                l.has_saved = true;
            }
            throw;
        }
        leave();
        const Ending ending = l.ending_set ? l.ending : Ending{cancelled, 0};
        remove_open(s, l);
        redraw_open_lists();
        const std::function<void(Ending)> code = l.on_end;
        if (code) {
            ++s.program_calls();
            try {
                code(ending);
            } catch (...) {
                --s.program_calls();
                throw;
            }
            --s.program_calls();
        }
    }
}

// The due time of the earliest timer.
uint64_t next_timer_us(const Screen::Impl& s) {
    uint64_t due = platform::Host::kNoDeadline;
    for (const Screen::Impl::Timer& t : s.timers) due = std::min(due, t.due_us);
    return due;
}

// Runs the timers due by now, earliest first; each once per call at most.
void run_timers(Screen::Impl& s, uint64_t now_us) {
    if (s.timers.empty()) return;
    std::vector<TimerId> due;
    for (const Screen::Impl::Timer& t : s.timers) {
        if (t.due_us <= now_us) due.push_back(t.id);
    }
    for (TimerId id : due) {
        auto it = std::find_if(s.timers.begin(), s.timers.end(),
                               [id](const Screen::Impl::Timer& t) { return t.id == id; });
        if (it == s.timers.end()) continue;  // cancelled by a timer before it
        std::function<void()> code = it->code;
        if (it->period_us == 0) {
            s.timers.erase(it);
        } else {
            it->due_us += it->period_us;
            if (it->due_us <= now_us) it->due_us = now_us + it->period_us;
        }
        ++s.program_calls();
        try {
            code();
        } catch (...) {
            --s.program_calls();
            throw;
        }
        --s.program_calls();
    }
}

class ScreenHook : public platform::WaitHook {
  public:
    explicit ScreenHook(Screen::Impl& screen) : s_(screen) {}

    uint64_t due_us() override {
        uint64_t due = next_timer_us(s_);
        if (s_.fiber.inside() || s_.advancing) due = std::min(due, s_.limit_us);
        if (s_.fiber.inside() && (s_.stopping || (s_.switch_pending && at_modeless_level()))) {
            due = std::min(due, platform::host().now_us());
        }
        return due;
    }

    void after_wait(uint64_t now_us) override {
        run_timers(s_, now_us);
        notice_changes();
        if (!s_.fiber.inside()) return;
        const bool switching = s_.switch_pending && at_modeless_level();
        if (!switching && !s_.stopping && now_us >= s_.limit_us) s_.fiber.yield();
        if (s_.stopping) throw StopFiber{};
        if (s_.switch_pending && at_modeless_level()) throw SwitchList{};
    }

    bool take_button(int x, int y, uint8_t buttons) override {
        const uint8_t pressed = uint8_t(buttons & ~s_.buttons);
        if (!pressed || !s_.fiber.inside() || !at_modeless_level() || s_.open.size() < 2) {
            s_.buttons = buttons;
            return true;
        }
        if (s_.switch_pending) return false;  // the list clicked comes on top first
        if (bounds_of(*s_.open.back()).contains(x, y)) {
            s_.buttons = buttons;
            return true;
        }
        for (size_t i = s_.open.size() - 1; i-- > 0;) {
            if (bounds_of(*s_.open[i]).contains(x, y)) {
                s_.raise_to = s_.open[i];
                s_.switch_pending = true;
                return false;
            }
        }
        s_.buttons = buttons;
        return true;
    }

  private:
    Screen::Impl& s_;
};

}  // namespace

std::unique_ptr<platform::WaitHook> make_wait_hook(Screen::Impl& screen) {
    return std::make_unique<ScreenHook>(screen);
}

void stop_fiber(Screen::Impl& s) {
    if (!s.fiber.alive() || s.fiber.inside()) return;
    s.stopping = true;
    try {
        s.fiber.resume();
    } catch (const StopFiber&) {
    } catch (...) {
    }
    s.stopping = false;
}

void redraw_open_lists() {
    Global& gl = g();
    if (!gl.screen) return;
    platform::hide_pointer();
    platform::clear_screen(platform::colour_scheme().face);
    if (gl.shown) engine::draw_list(gl.shown->list_ref());
    for (List::Impl* l : gl.screen->open) engine::draw_list(l->list_ref());
    platform::show_pointer();
}

void List::Impl::leave_open() {
    Global& gl = g();
    if (!is_open || !gl.screen) return;
    Screen::Impl& s = *gl.screen;
    // On the fiber's loop now: its stack refers to this list, so it ends first.
    if (std::find(gl.running.begin(), gl.running.end(), this) != gl.running.end()) {
        stop_fiber(s);
    }
    remove_open(s, *this);
    s.switch_pending = s.fiber.alive();
    redraw_open_lists();
}

void List::Impl::draw_covered(Record r) const {
    const Global& gl = g();
    if (!gl.screen) return;
    const std::vector<List::Impl*>& open = gl.screen->open;
    auto at = std::find(open.begin(), open.end(), this);
    if (at == open.end()) return;
    platform::hide_pointer();
    engine::draw_object(r);
    for (++at; at != open.end(); ++at) engine::draw_list((*at)->list_ref());
    platform::show_pointer();
}

void List::open() {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    Screen::Impl& s = open_screen("opening list " + quoted(l.name));
    if (l.is_open) return raise();
    if (l.running) throw Error("list " + quoted(l.name) + " is running modally, so it cannot open");
    const bool first = s.open.empty() && !g().shown;
    l.is_open = true;
    l.has_saved = false;
    s.open.push_back(&l);
    platform::hide_pointer();
    if (first) platform::clear_screen(platform::colour_scheme().face);
    engine::draw_list(l.list_ref());
    platform::show_pointer();
    if (s.fiber.alive()) s.switch_pending = true;
}

void List::close() {
    const Entered entered(live(impl_).screen);
    impl_->leave_open();
}

bool List::is_open() const {
    const Entered entered(live(impl_).screen);
    return impl_->is_open;
}

void List::raise() {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    Screen::Impl& s = open_screen("raising list " + quoted(l.name));
    if (!l.is_open) throw Error("list " + quoted(l.name) + " is not open, so it cannot be raised");
    if (s.open.back() == &l) return;
    if (s.fiber.alive()) {
        s.raise_to = &l;
        s.switch_pending = true;
    } else {
        s.open.erase(std::remove(s.open.begin(), s.open.end(), &l), s.open.end());
        s.open.push_back(&l);
    }
    platform::hide_pointer();
    engine::draw_list(l.list_ref());
    platform::show_pointer();
}

void List::on_end(std::function<void(Ending)> code) {
    const Entered entered(live(impl_).screen);
    impl_->on_end = std::move(code);
}

void Screen::advance(int ms) {
    const Entered entered(impl_.get());
    Impl& s = screen_state(impl_.get(), "advance()");
    Global& gl = g();
    if (ms < 0) throw Error("zemokar: advance(): a negative time");
    if (s.fiber.inside() || s.program_calls() > 0) {
        throw Error("zemokar: advance() from inside a routine, change call or timer");
    }
    if (!gl.running.empty() && !s.fiber.alive()) {
        throw Error("zemokar: advance() while list " + quoted(gl.running.back()->name) +
                    " runs modally");
    }
    platform::Host& host = platform::host();
    s.limit_us = host.now_us() + uint64_t(ms) * 1000;
    if (s.library_host) {
        s.library_host->forget_changes();
        s.library_host->set_advancing(true);
    }
    s.advancing = true;
    struct Done {
        Screen::Impl& s;
        ~Done() {
            s.advancing = false;
            if (s.library_host) s.library_host->set_advancing(false);
        }
    } done{s};
    if (!s.open.empty() && !s.fiber.alive()) s.fiber.start([&s] { run_open_lists(s); });
    try {
        if (s.fiber.alive()) s.fiber.resume();
        // No list runs (none open, or the last one ended): the clock runs to the end, timers
        // on the way.
        while (!s.fiber.alive() && host.now_us() < s.limit_us) platform::wait_until_us(s.limit_us);
        platform::present_if_changed();
    } catch (const WindowClosed&) {
        gl.closing = true;
    } catch (const platform::headless::EndOfScript&) {
        throw Error("zemokar: advance(): the headless script ran out of input");
    }
}

// --- Timers ------------------------------------------------------------------------------------

TimerId Screen::after(int ms, std::function<void()> code) {
    const Entered entered(impl_.get());
    Impl& s = screen_state(impl_.get(), "after()");
    if (ms < 0) throw Error("zemokar: after(): a negative time");
    if (!code) throw Error("zemokar: after(): an empty function");
    const TimerId id = s.next_timer++;
    s.timers.push_back({id, platform::host().now_us() + uint64_t(ms) * 1000, 0, std::move(code)});
    return id;
}

TimerId Screen::every(int ms, std::function<void()> code) {
    const Entered entered(impl_.get());
    Impl& s = screen_state(impl_.get(), "every()");
    if (ms < 1) throw Error("zemokar: every(): a period of less than 1 ms");
    if (!code) throw Error("zemokar: every(): an empty function");
    const TimerId id = s.next_timer++;
    const uint64_t period = uint64_t(ms) * 1000;
    s.timers.push_back({id, platform::host().now_us() + period, period, std::move(code)});
    return id;
}

void Screen::cancel(TimerId timer) {
    const Entered entered(impl_.get());
    Impl& s = *impl_;
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                  [timer](const Impl::Timer& t) { return t.id == timer; }),
                   s.timers.end());
}

}  // namespace zemokar

// The SDL host's input: the pump that waits for SDL's events, keys turned into scan-code bytes,
// pointer positions mapped from the window to frame pixels, the pointer warp, close requests.
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_shared.h"

namespace platform::sdl {

namespace {
uint8_t button_bit(uint8_t sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

uint8_t buttons_of(uint32_t sdl_state) {
    return uint8_t(((sdl_state & SDL_BUTTON_LMASK) ? 1 : 0) |
                   ((sdl_state & SDL_BUTTON_RMASK) ? 2 : 0) |
                   ((sdl_state & SDL_BUTTON_MMASK) ? 4 : 0));
}
}  // namespace

void SdlHost::pump(InputSink& sink, uint32_t timeout_ms) {
    pump_until(sink, now_us() + uint64_t(timeout_ms) * 1000);
}

void SdlHost::pump_until(InputSink& sink, uint64_t deadline_us) {
    close_audio_when_played();
    close_reported_ = false;
    // An open audio device is closed once its chirp has played, so a long wait ends then.
    uint64_t wake_us = deadline_us;
    if (audio_device_) {
        wake_us = std::min(wake_us, std::max(audio_close_after_ms_ * 1000, now_us() + 50'000));
    }
    SDL_Event event;
    if (!window_) {
        // Without a window SDL can only poll for events; sleep instead (a second at most when
        // there is no deadline), then take what came (an interrupt from the terminal arrives as
        // a quit event).
        const uint64_t now = now_us();
        const uint64_t until = wake_us == kNoDeadline ? now + 1'000'000 : wake_us;
        if (until > now) sleep_until_us(until);
        if (video_ready_) {
            while (SDL_PollEvent(&event)) handle(event, sink);
        }
        end_batch(sink);
        return;
    }

    // Events SDL has already queued are taken without asking the X server again; only when
    // none is queued does SDL read the connection (one pump per wait, not one per event).
    auto queued = [&event] {
        return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
    };
    // Within a display interval of the last present nothing the program draws can be shown
    // before the interval ends, so a wait sleeps until then (or its deadline) and takes what came
    // meanwhile in one batch: a moving pointer wakes the program once per interval, not once for
    // its first movement and once more for the present. Polls (a deadline already reached) do
    // not sleep.
    if (last_present_us_ != 0) {
        const uint64_t until = std::min(wake_us, last_present_us_ + display_interval_us_);
        if (now_us() < until &&
            SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0) {
            sleep_until_us(until);
        }
    }
    for (;;) {
        bool got = queued();
        if (!got) {
            const uint64_t now = now_us();
            if (now >= wake_us) {
                if (SDL_PollEvent(&event) != 1) return;
            } else if (wake_us == kNoDeadline) {
                if (SDL_WaitEvent(&event) != 1) continue;
            } else if (wake_us - now >= 1000) {
                // Whole milliseconds in SDL's wait; the rest in a precise sleep below.
                const uint64_t ms = std::min<uint64_t>((wake_us - now) / 1000, INT32_MAX);
                if (SDL_WaitEventTimeout(&event, int(ms)) != 1) continue;
            } else {
                sleep_until_us(wake_us);
                if (SDL_PollEvent(&event) != 1) return;
            }
        }
        button_changed_ = false;
        bool delivered = handle(event, sink);
        // A button change ends the batch, so the program's next pass sees the button as it was
        // then: a click whose press and release arrive together is not lost between passes.
        while (!button_changed_ && queued()) delivered |= handle(event, sink);
        // Events the host keeps to itself (window exposure, the fullscreen keys) do not end
        // the wait.
        if (!delivered) continue;
        end_batch(sink);
        return;
    }
}

void SdlHost::sleep_until_us(uint64_t deadline_us) {
    if (deadline_us == kNoDeadline) return;
    const uint64_t ns = clock_start_ns_ + deadline_us * 1000;
    timespec t{time_t(ns / 1'000'000'000u), long(ns % 1'000'000'000u)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

bool SdlHost::handle(const SDL_Event& event, InputSink& sink) {
    switch (event.type) {
        case SDL_QUIT:
            return handle_close(sink);
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return handle_close(sink);
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    // Nothing stays held once the keys and buttons go elsewhere.
                    flush_motion(sink);
                    bool any = keys_.release_all(sink);
                    any = any || buttons_ != 0;
                    if (buttons_ != 0) {
                        buttons_ = 0;
                        report_pointer(sink, last_logical_x_, last_logical_y_);
                    }
                    return any;
                }
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                    redraw();
                    return false;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    read_display_interval();
                    return false;
                default:
                    return false;
            }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (window_) redraw();
            return false;
        case SDL_SYSWMEVENT: {
            // Under motion hints the X event's own position is the one to report: SDL's tracked
            // position stays at the hint's, so its button events carry that, and a movement back
            // to it comes from SDL not at all (and then nothing would ask for the next hint).
            const X11Pointer pointer = x11_pointer_event(event.syswm.msg);
            if (x11_display_ && pointer.kind == X11Pointer::Motion) {
                motion_pending_ = true;
                motion_x_ = pointer.x;
                motion_y_ = pointer.y;
                query_due_ = query_due_ || pointer.hint;
                return true;
            }
            if (x11_display_ && pointer.kind == X11Pointer::Button) {
                // SDL reports it next (after the wheel, whose buttons the host ignores).
                button_at_known_ = true;
                button_x_ = pointer.x;
                button_y_ = pointer.y;
                return false;
            }
            x11_key_press(event.syswm.msg, typed_);
            return false;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return handle_key(event.key, sink);
        case SDL_MOUSEMOTION:
            // Held until something else is delivered or the batch ends: of a run of movements
            // only the last position is reported, as the program sees no other.
            buttons_ = buttons_of(event.motion.state);
            if (x11_display_) return false;  // taken from the X event (above)
            motion_pending_ = true;
            motion_x_ = event.motion.x;
            motion_y_ = event.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The state at this event, not at the end of the batch: a quick click delivered in
            // one batch still shows as a press followed by a release.
            const uint8_t bit = button_bit(event.button.button);
            const bool at_known = button_at_known_;
            button_at_known_ = false;
            if (bit == 0) return false;
            flush_motion(sink);
            if (event.button.state == SDL_PRESSED) {
                buttons_ |= bit;
            } else {
                buttons_ &= uint8_t(~bit);
            }
            if (at_known) {
                report_pointer(sink, button_x_, button_y_);
            } else {
                report_pointer(sink, event.button.x, event.button.y);
            }
            button_changed_ = true;
            return true;
        }
        default:
            return false;
    }
}

bool SdlHost::handle_close(InputSink& sink) {
    if (display_connection_lost()) display_lost();
    if (close_reported_) return false;
    flush_motion(sink);
    close_reported_ = true;
    sink.close_requested();
    return true;
}

bool SdlHost::handle_key(const SDL_KeyboardEvent& key, InputSink& sink) {
    const SDL_Scancode code = key.keysym.scancode;
    if (key.state == SDL_PRESSED) {
        const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
        if (code == SDL_SCANCODE_F11 || (enter && (key.keysym.mod & KMOD_ALT))) {
            if (!key.repeat) toggle_fullscreen();
            return false;
        }
    }
    // Only keys whose make went out are released, so a swallowed key sends no stray break. A
    // press takes the character its X event gave (SDL reports the X event just before).
    const uint32_t typed = key.state == SDL_PRESSED ? typed_ : 0;
    if (key.state == SDL_PRESSED) typed_ = 0;
    flush_motion(sink);
    return keys_.key_event(key, sink, typed);
}

void SdlHost::flush_motion(InputSink& sink) {
    if (!motion_pending_) return;
    motion_pending_ = false;
    report_pointer(sink, motion_x_, motion_y_);
}

void SdlHost::end_batch(InputSink& sink) {
    // A hint's position is that of the first movement since the last query; the server sends
    // no other movement until it is asked where the pointer is.
    if (query_due_) {
        query_due_ = false;
        if (x11_query_pointer(x11_display_, x11_window_, motion_x_, motion_y_)) {
            motion_pending_ = true;
        }
    }
    flush_motion(sink);
}

void SdlHost::report_pointer(InputSink& sink, int event_x, int event_y) {
    // Mouse events carry window pixels; the placement maps them to the logical area, whichever
    // scaling shows it. Positions on the bars clamp to the nearest edge.
    const Point logical =
        window_to_logical(placement_, kLogicalWidth, kLogicalHeight, event_x, event_y);
    last_logical_x_ = logical.x;
    last_logical_y_ = logical.y;
    int x = last_logical_x_, y = last_logical_y_;
    if (mode_ == VideoMode::Splash320x200) {
        x = x * kSplashWidth / kLogicalWidth;
        y = y * kSplashHeight / kLogicalHeight;
    }
    sink.pointer_event(x, y, buttons_);
}

void SdlHost::warp_pointer(int x, int y) {
    if (!window_) return;
    double logical_x, logical_y;
    // Aim at the middle of the frame pixel, so mapping the position back yields the same pixel.
    if (mode_ == VideoMode::Splash320x200) {
        x = std::clamp(x, 0, kSplashWidth - 1);
        y = std::clamp(y, 0, kSplashHeight - 1);
        logical_x = (double(x) + 0.5) * kLogicalWidth / kSplashWidth;
        logical_y = (double(y) + 0.5) * kLogicalHeight / kSplashHeight;
    } else {
        x = std::clamp(x, 0, kLogicalWidth - 1);
        y = std::clamp(y, 0, kLogicalHeight - 1);
        logical_x = double(x) + 0.5;
        logical_y = double(y) + 0.5;
    }
    const Point at =
        logical_to_window(placement_, kLogicalWidth, kLogicalHeight, logical_x, logical_y);
    SDL_WarpMouseInWindow(window_, at.x, at.y);
}

}  // namespace platform::sdl

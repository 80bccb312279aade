// The SDL host's sound: the error chirp, synthesised once, played on an audio device that is
// opened on demand and closed again once the chirp has played.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_shared.h"

namespace platform::sdl {

namespace {
// The chirp: a square wave falling from kChirpStartHz to kChirpEndHz over kChirpMs.
constexpr int kAudioRate = 22050;
constexpr int kChirpMs = 150;
constexpr double kChirpStartHz = 1800.0;
constexpr double kChirpEndHz = 300.0;
constexpr double kChirpAmplitude = 6000.0;
constexpr int kChirpEdgeMs = 4;  // fade in and out, so the wave starts and stops without a click
// The device closes this long after the chirp started, once its queue ran dry.
constexpr uint64_t kAudioLingerMs = 500;

std::vector<int16_t> synthesise_chirp(int rate) {
    const int count = rate * kChirpMs / 1000;
    const int edge = rate * kChirpEdgeMs / 1000;
    std::vector<int16_t> samples(size_t(count), 0);
    const double ratio = kChirpEndHz / kChirpStartHz;
    double phase = 0;  // in periods
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / count;
        phase += kChirpStartHz * std::pow(ratio, t) / rate;
        double level = kChirpAmplitude;
        if (i < edge) level *= double(i) / edge;
        if (count - i < edge) level *= double(count - i) / edge;
        samples[size_t(i)] = int16_t(phase - std::floor(phase) < 0.5 ? level : -level);
    }
    return samples;
}
}  // namespace

void SdlHost::error_sound() {
    if (audio_failed_) return;
    if (!audio_device_) {
        if (!SDL_WasInit(SDL_INIT_AUDIO) &&
            quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0) {
            audio_failed_ = true;  // no audio: the program runs silently
            return;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = kAudioRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 512;
        SDL_AudioSpec obtained{};
        // No changes allowed: SDL converts to whatever the device needs.
        audio_device_ =
            quietly([&] { return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0); });
        if (!audio_device_) {
            audio_failed_ = true;
            return;
        }
        if (chirp_.empty()) chirp_ = synthesise_chirp(kAudioRate);
    }
    SDL_ClearQueuedAudio(audio_device_);  // a new chirp replaces one still playing
    SDL_QueueAudio(audio_device_, chirp_.data(), uint32_t(chirp_.size() * sizeof(int16_t)));
    SDL_PauseAudioDevice(audio_device_, 0);
    audio_close_after_ms_ = now_ms() + kAudioLingerMs;
}

void SdlHost::close_audio_when_played() {
    if (audio_device_ && now_ms() >= audio_close_after_ms_ &&
        SDL_GetQueuedAudioSize(audio_device_) == 0) {
        close_audio();
    }
}

void SdlHost::close_audio() {
    if (audio_device_) SDL_CloseAudioDevice(audio_device_);
    audio_device_ = 0;
}

}  // namespace platform::sdl

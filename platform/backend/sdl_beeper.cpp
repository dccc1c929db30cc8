/*
 * Plays a short sine tone on an SDL audio device that is opened for the beep and closed again
 * later. beep() opens the device, queues the whole tone and starts it without waiting for its end.
 * closeWhenDone() must then be called from time to time, since the device stays open until it
 * finds the tone's lifetime over. If opening fails, mute_ is set and later beeps return at once.
 */
#include "platform/backend/sdl_beeper.h"

#include <array>
#include <cmath>
#include <fcntl.h>
#include <numbers>
#include <unistd.h>

namespace qv::backend {
namespace {

constexpr int kSampleRate = 22050;
// 22050 / 12 gives 1837 samples, about 83 ms, with the fraction dropped.
constexpr int kSamples = kSampleRate / 12;

std::array<float, kSamples> tone()
{
    constexpr double kPitch = 660;
    constexpr double kLoudness = 0.2;
    std::array<float, kSamples> samples{};
    for (int index = 0; index < kSamples; ++index) {
        // Half a sine wave: 0 at the first sample, full loudness in the middle, nearly 0 at the
        // end. An abrupt edge would be heard as a click.
        const double envelope = kLoudness * std::sin(std::numbers::pi * index / kSamples);
        samples[index] =
            static_cast<float>(envelope * std::sin(2 * std::numbers::pi * kPitch * index / kSampleRate));
    }
    return samples;
}

/// 0 on a machine without sound, about which the sound libraries would fill the terminal.
SDL_AudioDeviceID openQuietly()
{
    const int errors = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
    const AtScopeEnd restore([errors] {
        dup2(errors, STDERR_FILENO);
        close(errors);
    });

    const SDL_AudioSpec format{.freq = kSampleRate, .format = AUDIO_F32SYS, .channels = 1, .samples = 512};
    const bool ready = SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return ready ? SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0) : 0;
}

} // namespace

void Beeper::beep()
{
    if (mute_ || sounding())
        return;
    device_.reset(openQuietly());
    mute_ = !device_;
    if (mute_)
        return;
    const auto samples = tone();
    SDL_QueueAudio(device_.get(), samples.data(), sizeof samples);
    // SDL opens a device paused, so the queued tone needs this to be heard.
    SDL_PauseAudioDevice(device_.get(), 0);
    started_ = SDL_GetTicks64();
}

void Beeper::closeWhenDone()
{
    if (sounding() && SDL_GetTicks64() - started_ >= kLifetime)
        device_.reset();
}

} // namespace qv::backend

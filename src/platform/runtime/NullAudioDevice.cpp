/*
 * Keeps the books of playback without producing sound: each voice is a table entry with its clip,
 * volume, loop flag and start tick. Whether one has ended is worked out from the clock when asked,
 * so queries change nothing and ended entries stay until the next successful play or a stop.
 */
#include "platform/runtime/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/AudioClip.h"
#include "platform/runtime/RealTimeClock.h"

namespace {
constexpr double TicksPerSecond = 1e7;

float clampVolume(float v) {
    // NaN would pass through std::clamp unchanged; it and the infinities become silence.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

AudioDevice::Voice NullAudioDevice::play(std::shared_ptr<const AudioClip> clip, float volume,
                                         bool loop) {
    if (!clip || clip->frames() == 0) return 0;
    // Finished voices are dropped here rather than on every query, which stays const.
    std::erase_if(voices_, [this](const auto& entry) { return finished(entry.second); });
    Voice voice = next_++;
    // 0 is what play returns when nothing starts, so a wrapped counter skips it.
    if (next_ == 0) next_ = 1;
    voices_[voice] = {std::move(clip), clampVolume(volume), loop, clock_ ? clock_->nowTicks() : 0};
    return voice;
}

void NullAudioDevice::stop(Voice voice) {
    voices_.erase(voice);
}

bool NullAudioDevice::finished(const Playback& p) const {
    // Without a clock no time passes, so even a one-shot voice lasts until stopped.
    if (p.loop || !clock_) return false;
    double elapsed = static_cast<double>(clock_->nowTicks() - p.startTicks) / TicksPerSecond;
    return elapsed >= p.clip->lengthSeconds();
}

bool NullAudioDevice::isPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !finished(it->second);
}

void NullAudioDevice::setVolume(Voice voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = clampVolume(volume);
}

void NullAudioDevice::setLooping(Voice voice, bool loop) {
    auto it = voices_.find(voice);
    // An ended voice must stay ended: setting its loop flag would make finished() false again.
    if (it == voices_.end() || finished(it->second)) return;
    Playback& p = it->second;
    if (p.loop && !loop && clock_) {
        // A looping voice that stops repeating finishes the pass it is in, as a real one would.
        int64_t lengthTicks = static_cast<int64_t>(p.clip->lengthSeconds() * TicksPerSecond);
        if (lengthTicks > 0) {
            int64_t elapsed = clock_->nowTicks() - p.startTicks;
            // Skips the whole passes already played: a 2 s clip started at 0 and released at 5 s
            // gets start 4 s and ends at 6 s.
            p.startTicks += (elapsed / lengthTicks) * lengthTicks;
        }
    }
    p.loop = loop;
}

int NullAudioDevice::playingVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [this](const auto& e) { return !finished(e.second); }));
}

float NullAudioDevice::volume(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !finished(it->second) ? it->second.volume : 0.0f;
}

#pragma once
// The sound output as a service: plays clips on voices that a component starts, stops and
// asks about. A device without sound hardware keeps the same behaviour, silently.

#include <cstdint>
#include <memory>

class AudioClip;

class AudioDevice {
public:
    /// Identifies one playback; 0 is never a voice.
    using Voice = uint32_t;

    virtual ~AudioDevice() = default;

    /// True when nothing reaches a loudspeaker (no device, or the null device).
    virtual bool silent() const = 0;
    /// Starts the clip from its beginning; volume is a gain in [0, 1], loop repeats it
    /// without end. Returns 0 (nothing plays) for a missing or empty clip.
    virtual Voice play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    /// Ends the voice; an unknown or finished voice is ignored.
    virtual void stop(Voice voice) = 0;
    /// True from play() until stop() or, without loop, until the clip's length has passed.
    virtual bool isPlaying(Voice voice) const = 0;
    /// Changes a playing voice's gain (clamped to [0, 1]).
    virtual void setVolume(Voice voice, float volume) = 0;
    /// Changes whether a playing voice repeats.
    virtual void setLooping(Voice voice, bool loop) = 0;
};

#pragma once
// The audio device used when there is no sound output: nothing is heard, but voices start,
// stop and end on the real-time clock as they would on a loudspeaker.

#include "platform/runtime/AudioDevice.h"

#include <map>

class RealTimeClock;

class NullAudioDevice final : public AudioDevice {
public:
    /// Voices end after their clip's length on this clock. Without a clock a voice plays
    /// until it is stopped. The clock must outlive the device.
    explicit NullAudioDevice(const RealTimeClock* clock = nullptr) : clock_(clock) {}

    bool silent() const override { return true; }
    Voice play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void setVolume(Voice voice, float volume) override;
    void setLooping(Voice voice, bool loop) override;

    /// Voices currently playing (finished ones are not counted).
    int playingVoices() const;
    /// The gain of a playing voice; 0 when it does not play.
    float volume(Voice voice) const;

private:
    struct Playback {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        bool loop = false;
        int64_t startTicks = 0;
    };
    bool finished(const Playback& p) const;

    const RealTimeClock* clock_;
    std::map<Voice, Playback> voices_;
    Voice next_ = 1;
};

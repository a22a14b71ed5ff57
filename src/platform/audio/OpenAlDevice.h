#pragma once
// The audio device on the machine's sound output through OpenAL. Each clip becomes one
// whole buffer the first time it is played, and each voice one source.

#include <iosfwd>
#include <map>
#include <memory>

#include "platform/runtime/AudioDevice.h"

class RealTimeClock;

class OpenAlDevice final : public AudioDevice {
public:
    /// The device named (the default output when none), or the null device on the clock
    /// when it cannot be opened; that case writes one line to log.
    static std::unique_ptr<AudioDevice> openOrSilent(const RealTimeClock* clock, std::ostream& log,
                                                     const char* deviceName = nullptr);
    /// What openOrSilent() writes when there is no sound output.
    static constexpr const char* NoDeviceMessage = "No audio device: sound is off";

    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    bool silent() const override { return false; }
    /// Clips of one or two channels play; others give 0.
    Voice play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void setVolume(Voice voice, float volume) override;
    void setLooping(Voice voice, bool loop) override;

private:
    struct Handles;
    explicit OpenAlDevice(std::unique_ptr<Handles> handles);
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void dropFinished();

    std::unique_ptr<Handles> al_;
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // held so that the key stays this clip
        unsigned id = 0;
    };
    std::map<const AudioClip*, Buffer> buffers_;
    std::map<Voice, unsigned> sources_;
    Voice next_ = 1;
};

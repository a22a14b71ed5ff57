#pragma once
// The audio device on the machine's sound output through OpenAL. A short clip becomes one
// whole buffer the first time it is played; a long one (a music track) is streamed from the
// clip itself through a few small buffers that a thread of the device refills, so the sound
// library holds no second copy of it. Each voice is one source.

#include <condition_variable>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/runtime/AudioDevice.h"

class RealTimeClock;

class OpenAlDevice final : public AudioDevice {
public:
    /// How long clips are played: streamed in chunks, or as one whole buffer.
    struct Streaming {
        /// Clips at least this long are streamed (seconds).
        double fromSeconds = 4.0;
        /// Each queued buffer holds this much of the clip (seconds).
        double chunkSeconds = 0.25;
        /// Buffers queued on a streamed voice: what is queued ahead of the one playing lasts
        /// (chunks - 1) × chunkSeconds, which a refill held up by a loaded machine must not
        /// outlast.
        int chunks = 8;
    };

    /// The device named (the default output when none), or the null device on the clock
    /// when it cannot be opened; that case writes one line to log.
    static std::unique_ptr<AudioDevice> openOrSilent(const RealTimeClock* clock, std::ostream& log,
                                                     const char* deviceName = nullptr);
    /// As above, with clips streamed as `streaming` says.
    static std::unique_ptr<AudioDevice> openOrSilent(const RealTimeClock* clock, std::ostream& log,
                                                     const char* deviceName, Streaming streaming);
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
    // A voice streamed from its clip: the source, its buffers and how far the clip is queued.
    struct Stream {
        std::shared_ptr<const AudioClip> clip;
        std::vector<unsigned> buffers;
        int64_t nextFrame = 0;  // the first frame not queued yet
        bool loop = false;
        bool queuedToEnd = false;  // every frame is queued and the clip does not repeat
    };
    OpenAlDevice(std::unique_ptr<Handles> handles, Streaming streaming);
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
    Voice startStream(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    // Fills a buffer with the stream's next chunk and queues it; false when nothing is left.
    bool queueNextChunk(unsigned source, Stream& stream, unsigned buffer);
    // Refills what the streams have played, every few hundredths of a second, until the end.
    void feed();
    void refill(unsigned source, Stream& stream);
    bool playing(Voice voice) const;
    void remove(Voice voice);
    void dropFinished();
    Voice newVoice();

    std::unique_ptr<Handles> al_;
    Streaming streaming_;
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // held so that the key stays this clip
        unsigned id = 0;
    };
    // Everything below is shared with the feeding thread and guarded by mutex_.
    mutable std::mutex mutex_;
    std::map<const AudioClip*, Buffer> buffers_;
    std::map<Voice, unsigned> sources_;
    std::map<Voice, Stream> streams_;  // the streamed voices among sources_
    std::vector<int16_t> chunk_;       // the samples of the chunk being queued
    Voice next_ = 1;
    bool quit_ = false;
    std::condition_variable wake_;
    std::thread feeder_;
};

#pragma once
// A sound held in memory: interleaved samples at a sample rate, found by name. They are kept
// as signed 16-bit values, what a sound device plays, at half the memory of floats (a music
// track of 96 s in stereo is 17 MB).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AudioClip {
public:
    /// An empty clip (no frames).
    AudioClip() = default;
    /// Takes interleaved samples in [-1, 1], clamped there (NaN as silence) and rounded to
    /// 16 bits; a trailing partial frame is dropped. A sample rate or channel count below 1
    /// gives an empty clip.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    /// Takes interleaved 16-bit samples as they stand; otherwise as above.
    static AudioClip fromPcm(std::string name, int sampleRate, int channels,
                             std::vector<int16_t> pcm);
    /// A sample in [-1, 1] as it is kept: clamped there, NaN as silence, rounded to 16 bits.
    static int16_t sixteenBit(float sample);

    const std::string& name() const { return name_; }
    /// Frames per second (Hz).
    int sampleRate() const { return sampleRate_; }
    /// 1 (mono) or more; samples are interleaved frame by frame.
    int channels() const { return channels_; }
    /// Interleaved samples as signed 16-bit values, channels() per frame.
    const std::vector<int16_t>& pcm() const { return pcm_; }
    /// Interleaved sample i as a value in [-1, 1].
    float sample(std::size_t i) const { return static_cast<float>(pcm_[i]) / 32767.0f; }
    /// Every sample as a value in [-1, 1] (a copy).
    std::vector<float> samples() const;
    /// Number of frames (samples per channel).
    int64_t frames() const;
    /// Length in seconds; 0 for an empty clip.
    double lengthSeconds() const;
    /// Largest absolute sample value.
    float peak() const;

private:
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::vector<int16_t> pcm_;
};

#pragma once
// A sound held in memory: interleaved float samples at a sample rate, found by name.

#include <cstdint>
#include <string>
#include <vector>

class AudioClip {
public:
    /// An empty clip (no frames).
    AudioClip() = default;
    /// Takes interleaved samples in [-1, 1]; a trailing partial frame is dropped. A sample
    /// rate or channel count below 1 gives an empty clip.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    /// Frames per second (Hz).
    int sampleRate() const { return sampleRate_; }
    /// 1 (mono) or more; samples are interleaved frame by frame.
    int channels() const { return channels_; }
    /// Interleaved samples, channels() per frame.
    const std::vector<float>& samples() const { return samples_; }
    /// Number of frames (samples per channel).
    int64_t frames() const;
    /// Length in seconds; 0 for an empty clip.
    double lengthSeconds() const;
    /// The samples as signed 16-bit values, clamped to [-1, 1] first.
    std::vector<int16_t> int16Samples() const;
    /// Largest absolute sample value.
    float peak() const;

private:
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::vector<float> samples_;
};

/*
 * Converts interleaved float samples to 16-bit values on the way in and back to floats on request,
 * and works out frame count, length and peak from the stored values. Both ways of building a clip
 * validate the rate and channel count first, because the cut to whole frames divides by the
 * channel count.
 */
#include "platform/runtime/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)) {
    // Returning before either field is set leaves both at 0, which frames() and lengthSeconds()
    // test before they divide.
    if (sampleRate < 1 || channels < 1) return;
    sampleRate_ = sampleRate;
    channels_ = channels;
    // A partial frame would make a device read past the end of the last full one.
    const std::size_t count = samples.size() - samples.size() % static_cast<std::size_t>(channels_);
    pcm_.resize(count);
    for (std::size_t i = 0; i < count; ++i) pcm_[i] = sixteenBit(samples[i]);
}

AudioClip AudioClip::fromPcm(std::string name, int sampleRate, int channels,
                             std::vector<int16_t> pcm) {
    // The empty vector lets the constructor do the validation; refused arguments leave channels_
    // at 0, which the next line tests.
    AudioClip clip(std::move(name), sampleRate, channels, std::vector<float>{});
    if (clip.channels_ < 1) return clip;
    clip.pcm_ = std::move(pcm);
    clip.pcm_.resize(clip.pcm_.size() - clip.pcm_.size() % static_cast<std::size_t>(channels));
    return clip;
}

int16_t AudioClip::sixteenBit(float sample) {
    // NaN would convert to an undefined integer; treat it as silence.
    const float s = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    // Halves round away from zero: 0.5 gives 16383.5 and is kept as 16384.
    return static_cast<int16_t>(std::lround(s * 32767.0f));
}

std::vector<float> AudioClip::samples() const {
    std::vector<float> out(pcm_.size());
    for (std::size_t i = 0; i < pcm_.size(); ++i) out[i] = sample(i);
    return out;
}

int64_t AudioClip::frames() const {
    return channels_ > 0 ? static_cast<int64_t>(pcm_.size()) / channels_ : 0;
}

double AudioClip::lengthSeconds() const {
    return sampleRate_ > 0 ? static_cast<double>(frames()) / sampleRate_ : 0.0;
}

float AudioClip::peak() const {
    int p = 0;
    for (int16_t s : pcm_) p = std::max(p, std::abs(static_cast<int>(s)));
    return static_cast<float>(p) / 32767.0f;
}

#include "platform/runtime/AudioClip.h"

#include <algorithm>
#include <cmath>

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)) {
    if (sampleRate < 1 || channels < 1) return;
    sampleRate_ = sampleRate;
    channels_ = channels;
    samples_ = std::move(samples);
    // A partial frame would make a device read past the end of the last full one.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

int64_t AudioClip::frames() const {
    return channels_ > 0 ? static_cast<int64_t>(samples_.size()) / channels_ : 0;
}

double AudioClip::lengthSeconds() const {
    return sampleRate_ > 0 ? static_cast<double>(frames()) / sampleRate_ : 0.0;
}

std::vector<int16_t> AudioClip::int16Samples() const {
    std::vector<int16_t> out(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        // NaN would convert to an undefined integer; treat it as silence.
        float s = std::isfinite(samples_[i]) ? std::clamp(samples_[i], -1.0f, 1.0f) : 0.0f;
        out[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}

float AudioClip::peak() const {
    float p = 0.0f;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

#include "platform/runtime/EngineSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A small, seeded generator: the loop must be the same on every machine.
struct Noise {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    float next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<float>((state >> 11) * (1.0 / 9007199254740992.0)) * 2.0f - 1.0f;
    }
};

// One-pole low-pass at `cutoff` Hz.
struct LowPass {
    float a = 0, y = 0;
    LowPass(float cutoff, float rate) : a(1.0f - std::exp(-6.2831853f * cutoff / rate)) {}
    float operator()(float x) { return y += a * (x - y); }
};

}  // namespace

AudioClip EngineSynth::render(int sampleRate, double seconds) {
    const int rate = std::clamp(sampleRate, 8000, 96000);
    const double length = std::max(seconds, 1.0);
    const std::size_t n = static_cast<std::size_t>(length * rate);
    // The loop's end is faded into its beginning over a quarter of a second.
    const std::size_t fade = static_cast<std::size_t>(0.25 * rate);
    std::vector<float> raw(n + fade);
    Noise noise;
    LowPass rumble(70.0f, float(rate)), rumble2(70.0f, float(rate)), body(400.0f, float(rate)),
        hiss(2500.0f, float(rate)), wobble(3.0f, float(rate));
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const float white = noise.next();
        // Two poles for the deep rumble; a slow wander in its loudness makes it breathe.
        const float deep = rumble2(rumble(white)) * 9.0f;
        const float swell = 0.8f + 0.4f * wobble(noise.next() * 40.0f);
        const float mid = (body(white) - hiss(white) * 0.3f) * 0.9f;
        // Crackle: rare short clicks, the turbulent edge of the plume.
        const float crackle = noise.next() > 0.9985f ? noise.next() * 0.6f : 0.0f;
        raw[i] = deep * swell + mid * 0.45f + crackle;
    }
    std::vector<float> loop(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < fade && i < n; ++i) {
        const float t = float(i) / float(fade);
        loop[i] = loop[i] * t + raw[n + i] * (1.0f - t);
    }
    float peak = 0;
    for (float s : loop) peak = std::max(peak, std::abs(s));
    if (peak > 0)
        for (float& s : loop) s *= 0.7f / peak;
    return AudioClip(ClipName, rate, 1, std::move(loop));
}

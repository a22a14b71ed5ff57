#pragma once
// Synthesizes the roar of a rocket engine as a seamless loop: deep rumbling noise under a
// rougher mid band and sparse crackle, from a fixed seed, so the same rate always gives the
// same samples. Played quietly through the air, louder in the cockpit.

#include "platform/runtime/AudioClip.h"

class EngineSynth {
public:
    /// The clip's name in the audio library.
    static constexpr const char* ClipName = "Engine roar";
    /// A mono loop of `seconds` (at least 1) at the sample rate (clamped to 8000..96000 Hz).
    static AudioClip render(int sampleRate = 22050, double seconds = 4.0);
};

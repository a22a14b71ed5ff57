#pragma once
// Synthesizes the ambient music tracks: detuned pads under slow filter sweeps, a drone,
// sparse bells from a seeded sequence, low rumbles and a feedback-delay reverb, rendered
// into a seamless loop. The same piece and sample rate always give the same samples.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/AudioClip.h"

class AmbientSynth {
public:
    /// Everything that makes one piece; times in seconds, frequencies in Hz, notes as MIDI
    /// numbers (69 = A4 = 440 Hz), gains linear.
    struct Piece {
        std::string name;
        uint64_t seed = 1;                     ///< seeds the bells, the rumbles and the noise
        double loopSeconds = 96.0;             ///< length of the loop
        double chordSeconds = 16.0;            ///< each chord's share of the progression
        double chordFadeSeconds = 6;           ///< overlap of neighbouring chords
        std::vector<std::vector<int>> chords;  ///< the progression, repeated over the loop
        int voicesPerNote = 3;                 ///< detuned oscillators per pad note
        float detuneCents = 9.0f;              ///< spread of the voices around each note
        float padGain = 0.1f;
        float padCutoffLow = 400.0f;    ///< pad filter at the bottom of its sweep
        float padCutoffHigh = 2000.0f;  ///< and at the top
        float padResonance = 0.3f;      ///< 0 (none) to below 1
        double sweepSeconds = 24.0;     ///< period of the filter sweep
        int droneNote = 45;
        float droneGain = 0.1f;
        std::vector<int> bellNotes;                 ///< the bells pick from these
        double bellGapMin = 3.0, bellGapMax = 8.0;  ///< silence between bells
        double bellDecaySeconds = 4.0;              ///< the fundamental's fall to 1/e
        float bellGain = 0.1f;
        float rumbleGain = 0.0f;                      ///< constant low noise bed
        float rumbleCutoff = 90.0f;                   ///< its low-pass corner
        double thunderGapMin = 0, thunderGapMax = 0;  ///< swells of the rumble; 0 = none
        float thunderGain = 0.0f;
        float airGain = 0.0f;        ///< high, thin noise ("wind")
        double reverbSeconds = 6.0;  ///< time for the reverb to fall by 60 dB
        float reverbSize = 1.0f;     ///< scales the reverb's delay lines
        float reverbDamping = 0.3f;  ///< 0 (bright) to below 1 (dark) per pass
        float reverbMix = 0.4f;
        double echoSeconds = 0.0;  ///< ping-pong echo of the bells; 0 = none
        float echoFeedback = 0.4f;
        float peak = 0.8f;  ///< the finished loop's largest sample
    };

    /// "Halvorsk - Frozen Star": cold, high and sparse.
    static Piece frozenStar();
    /// "Halvorsk - Thunder Dreams": deep and rumbling.
    static Piece thunderDreams();

    /// Renders the piece as a stereo loop whose last sample runs on into its first.
    /// seconds > 0 shortens or lengthens the loop (at least 2 s); 0 uses piece.loopSeconds.
    /// The sample rate is clamped to 8000..192000 Hz.
    static AudioClip render(const Piece& piece, int sampleRate = 44100, double seconds = 0);
};

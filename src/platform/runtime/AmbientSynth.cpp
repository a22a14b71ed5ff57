#include "platform/runtime/AmbientSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// Controls (filter corners, chord weights, swells) change this often; slow enough to be
// cheap, fast enough that no step is heard.
constexpr int ControlBlock = 32;

// A small generator of our own: std:: distributions differ between libraries, and the music
// must be the same wherever it is rendered.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }
    size_t index(size_t n) { return n ? static_cast<size_t>(next() % n) : 0; }

private:
    uint64_t state_;
};

double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Sawtooth with the discontinuity smoothed over one sample (polyBLEP), so high pad notes do
// not fold back as audible aliasing.
struct Saw {
    double phase = 0, inc = 0;
    float next() {
        double t = phase;
        double v = 2.0 * t - 1.0;
        if (t < inc) {
            double x = t / inc;
            v -= x + x - x * x - 1.0;
        } else if (t > 1.0 - inc) {
            double x = (t - 1.0) / inc;
            v -= x * x + x + x + 1.0;
        }
        phase += inc;
        if (phase >= 1.0) phase -= 1.0;
        return static_cast<float>(v);
    }
};

// A sine by rotation: four multiplications a sample instead of a call to sin().
struct Sine {
    double c = 1, s = 0, cd = 1, sd = 0;
    void set(double hz, double rate, double phase) {
        c = std::cos(phase);
        s = std::sin(phase);
        cd = std::cos(2.0 * Pi * hz / rate);
        sd = std::sin(2.0 * Pi * hz / rate);
    }
    float next() {
        double nc = c * cd - s * sd;
        s = c * sd + s * cd;
        c = nc;
        return static_cast<float>(s);
    }
    // Rounding lets the amplitude creep over millions of turns; long-lived sines call this.
    void renormalize() {
        double r = 1.0 / std::sqrt(c * c + s * s);
        c *= r;
        s *= r;
    }
};

// Trapezoidal state-variable low-pass: stable while its corner moves every block.
struct LowPass {
    double ic1 = 0, ic2 = 0, a1 = 1, a2 = 0, a3 = 0;
    void set(double hz, double rate, double resonance) {
        double g = std::tan(Pi * std::clamp(hz, 10.0, 0.45 * rate) / rate);
        double k = 2.0 * (1.0 - std::clamp(resonance, 0.0, 0.9));
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float process(float x) {
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return static_cast<float>(v2);
    }
};

struct OnePole {
    float y = 0, a = 1;
    void set(double hz, double rate) {
        a = static_cast<float>(1.0 - std::exp(-2.0 * Pi * hz / rate));
    }
    float process(float x) { return y += a * (x - y); }
};

struct DelayLine {
    std::vector<float> buffer;
    size_t pos = 0;
    explicit DelayLine(size_t length = 1) : buffer(std::max<size_t>(length, 1), 0.0f) {}
    float read() const { return buffer[pos]; }
    void write(float x) {
        buffer[pos] = x;
        if (++pos == buffer.size()) pos = 0;
    }
};

// Four delay lines mixed by a Householder matrix: a dense, colourless tail whose length is
// set per line from the wanted decay time.
class Reverb {
public:
    Reverb(const AmbientSynth::Piece& p, double rate) {
        static constexpr std::array<double, 4> Ms{43.7, 53.9, 67.1, 79.3};
        for (size_t i = 0; i < 4; ++i) {
            size_t len = static_cast<size_t>(Ms[i] * std::max(0.1f, p.reverbSize) * rate / 1000.0);
            lines_[i] = DelayLine(len);
            double seconds = static_cast<double>(lines_[i].buffer.size()) / rate;
            gains_[i] =
                static_cast<float>(std::pow(10.0, -3.0 * seconds / std::max(0.1, p.reverbSeconds)));
        }
        damping_ = std::clamp(p.reverbDamping, 0.0f, 0.95f);
    }
    void process(float in, float& outL, float& outR) {
        std::array<float, 4> o{};
        float sum = 0;
        for (size_t i = 0; i < 4; ++i) {
            o[i] = lines_[i].read();
            damped_[i] = o[i] * (1.0f - damping_) + damped_[i] * damping_;
            sum += damped_[i];
        }
        static constexpr std::array<float, 4> Signs{1.0f, -1.0f, 1.0f, -1.0f};
        for (size_t i = 0; i < 4; ++i)
            lines_[i].write(in * Signs[i] + gains_[i] * (damped_[i] - 0.5f * sum));
        outL = 0.5f * (o[0] + o[2]);
        outR = 0.5f * (o[1] - o[3]);
    }

private:
    std::array<DelayLine, 4> lines_;
    std::array<float, 4> gains_{};
    std::array<float, 4> damped_{};
    float damping_ = 0;
};

struct PadVoice {
    Saw saw;
    float gainL = 0, gainR = 0;
};

struct Bell {
    double start = 0;
    double hz = 0;
    float velocity = 1, pan = 0.5f;
};

// Partials of a struck free bar: inharmonic, so the tones ring like glass or metal.
constexpr std::array<double, 4> BellRatios{1.0, 2.756, 5.404, 8.933};
constexpr std::array<float, 4> BellAmps{1.0f, 0.45f, 0.22f, 0.1f};
constexpr std::array<double, 4> BellDecays{1.0, 0.55, 0.3, 0.18};
constexpr double BellAttackSeconds = 0.004;

struct RingingBell {
    std::array<Sine, 4> partials;
    std::array<float, 4> amps{};
    std::array<float, 4> decay{};
    float gainL = 0, gainR = 0;
    int64_t attackLeft = 0, attackLength = 1;
};

// Raised-cosine weight of chord c at time t: 1 inside its share of the cycle, crossing
// over to its neighbours across the fade. Wraps so that the cycle itself loops.
double chordWeight(size_t c, double t, double share, double fade, double cycle) {
    double u = std::fmod(t - static_cast<double>(c) * share + 0.5 * fade, cycle);
    if (u < 0) u += cycle;
    if (u < fade) return 0.5 - 0.5 * std::cos(Pi * u / fade);
    if (u < share) return 1.0;
    if (u < share + fade) return 0.5 + 0.5 * std::cos(Pi * (u - share) / fade);
    return 0.0;
}

std::pair<float, float> panGains(double pan) {
    pan = std::clamp(pan, 0.0, 1.0);
    return {static_cast<float>(std::cos(0.5 * Pi * pan)),
            static_cast<float>(std::sin(0.5 * Pi * pan))};
}

}  // namespace

AmbientSynth::Piece AmbientSynth::frozenStar() {
    Piece p;
    p.name = "Halvorsk - Frozen Star";
    p.seed = 0x46726F7A656E5374ull;
    p.loopSeconds = 96.0;
    p.chordSeconds = 16.0;
    p.chordFadeSeconds = 7.0;
    // E minor colours, voiced high and open: Em(add9), Cmaj7, Am9, Bsus4, G6, Dsus2.
    p.chords = {{64, 71, 78, 79}, {60, 67, 71, 76}, {57, 64, 71, 72},
                {59, 64, 66, 71}, {55, 62, 64, 71}, {62, 69, 74, 76}};
    p.voicesPerNote = 3;
    p.detuneCents = 7.0f;
    p.padGain = 0.16f;
    p.padCutoffLow = 900.0f;
    p.padCutoffHigh = 4200.0f;
    p.padResonance = 0.35f;
    p.sweepSeconds = 32.0;
    p.droneNote = 52;  // E3
    p.droneGain = 0.05f;
    p.bellNotes = {79, 83, 86, 88, 90, 91, 95, 98};
    p.bellGapMin = 2.5;
    p.bellGapMax = 7.5;
    p.bellDecaySeconds = 3.5;
    p.bellGain = 0.09f;
    p.airGain = 0.012f;
    p.reverbSeconds = 7.0;
    p.reverbSize = 1.6f;
    p.reverbDamping = 0.15f;
    p.reverbMix = 0.55f;
    p.echoSeconds = 0.75;
    p.echoFeedback = 0.45f;
    return p;
}

AmbientSynth::Piece AmbientSynth::thunderDreams() {
    Piece p;
    p.name = "Halvorsk - Thunder Dreams";
    p.seed = 0x5468756E64657244ull;
    p.loopSeconds = 96.0;
    p.chordSeconds = 24.0;
    p.chordFadeSeconds = 9.0;
    // D minor, low and close: Dm, Bb(add9), Gm7, A7sus4.
    p.chords = {{38, 45, 50, 53}, {34, 41, 46, 48}, {31, 38, 43, 46}, {33, 40, 43, 45}};
    p.voicesPerNote = 3;
    p.detuneCents = 12.0f;
    p.padGain = 0.22f;
    p.padCutoffLow = 140.0f;
    p.padCutoffHigh = 800.0f;
    p.padResonance = 0.45f;
    p.sweepSeconds = 40.0;
    p.droneNote = 26;  // D1
    p.droneGain = 0.2f;
    p.bellNotes = {57, 60, 62, 65, 69};
    p.bellGapMin = 7.0;
    p.bellGapMax = 15.0;
    p.bellDecaySeconds = 5.0;
    p.bellGain = 0.06f;
    p.rumbleGain = 0.35f;
    p.rumbleCutoff = 70.0f;
    p.thunderGapMin = 10.0;
    p.thunderGapMax = 22.0;
    p.thunderGain = 0.9f;
    p.reverbSeconds = 9.0;
    p.reverbSize = 2.4f;
    p.reverbDamping = 0.5f;
    p.reverbMix = 0.5f;
    return p;
}

namespace {

// Every frame of the piece in order, handed to sink(frame, left, right): the same numbers each
// time it is called with the same arguments, since the whole state starts here.
template <class Sink>
void synthesize(const AmbientSynth::Piece& piece, double rate, int64_t totalFrames,
                double totalSeconds, Sink&& sink) {
    Rng rng(piece.seed);

    // Pads: every chord keeps its own voices; only chords with weight are computed.
    const size_t chordCount = piece.chords.size();
    const double share = std::max(1.0, piece.chordSeconds);
    const double fade = std::clamp(piece.chordFadeSeconds, 0.1, share);
    const double cycle = share * static_cast<double>(std::max<size_t>(chordCount, 1));
    const int voices = std::max(1, piece.voicesPerNote);
    std::vector<std::vector<PadVoice>> pads(chordCount);
    for (size_t c = 0; c < chordCount; ++c) {
        const auto& notes = piece.chords[c];
        float noteGain = piece.padGain / std::sqrt(static_cast<float>(notes.size() * voices));
        for (int note : notes) {
            for (int v = 0; v < voices; ++v) {
                double spread = voices > 1 ? (2.0 * v / (voices - 1) - 1.0) : 0.0;
                double cents = piece.detuneCents * spread + rng.uniform(-1.0, 1.0);
                PadVoice pv;
                pv.saw.inc = midiHz(note + cents / 100.0) / rate;
                pv.saw.phase = rng.uniform();
                auto [l, r] = panGains(voices > 1 ? 0.2 + 0.6 * v / (voices - 1) : 0.5);
                pv.gainL = l * noteGain;
                pv.gainR = r * noteGain;
                pads[c].push_back(pv);
            }
        }
    }
    std::vector<float> chordGain(chordCount, 0.0f);
    LowPass padFilterL, padFilterR;

    // Drone: the root, a slowly beating twin, its fifth and octave.
    const double droneHz = midiHz(piece.droneNote);
    std::array<Sine, 4> drone;
    static constexpr std::array<double, 4> DroneRatios{1.0, 1.0021, 1.5, 2.0};
    static constexpr std::array<float, 4> DroneAmps{1.0f, 0.7f, 0.3f, 0.18f};
    static constexpr std::array<float, 4> DronePans{0.5f, 0.65f, 0.35f, 0.5f};
    std::array<std::pair<float, float>, 4> dronePan;
    for (size_t i = 0; i < drone.size(); ++i) {
        drone[i].set(droneHz * DroneRatios[i], rate, rng.uniform(0.0, 2.0 * Pi));
        dronePan[i] = panGains(DronePans[i]);
    }

    // Bells: a seeded sequence of strikes, sometimes answered by a second one.
    std::vector<Bell> bells;
    if (!piece.bellNotes.empty() && piece.bellGain > 0) {
        double gapMin = std::max(0.2, piece.bellGapMin);
        double gapMax = std::max(gapMin, piece.bellGapMax);
        for (double t = rng.uniform(0.0, gapMin); t < totalSeconds;
             t += rng.uniform(gapMin, gapMax)) {
            Bell b;
            b.start = t;
            b.hz = midiHz(piece.bellNotes[rng.index(piece.bellNotes.size())]);
            b.velocity = static_cast<float>(rng.uniform(0.55, 1.0));
            b.pan = static_cast<float>(rng.uniform(0.15, 0.85));
            bells.push_back(b);
            if (rng.uniform() < 0.3) {
                Bell answer = b;
                answer.start = t + rng.uniform(0.3, 0.9);
                answer.hz = midiHz(piece.bellNotes[rng.index(piece.bellNotes.size())]);
                answer.velocity *= 0.6f;
                answer.pan = 1.0f - b.pan;
                bells.push_back(answer);
            }
        }
        std::sort(bells.begin(), bells.end(),
                  [](const Bell& a, const Bell& b) { return a.start < b.start; });
    }
    size_t nextBell = 0;
    std::vector<RingingBell> ringing;

    // Thunder: swells of low noise at seeded times.
    struct Swell {
        double start, rise, fall;
        float gain;
    };
    std::vector<Swell> swells;
    if (piece.thunderGain > 0 && piece.thunderGapMax > 0) {
        double gapMin = std::max(1.0, piece.thunderGapMin);
        double gapMax = std::max(gapMin, piece.thunderGapMax);
        for (double t = rng.uniform(0.0, gapMin); t < totalSeconds;
             t += rng.uniform(gapMin, gapMax))
            swells.push_back({t, rng.uniform(0.8, 2.5), rng.uniform(3.0, 7.0),
                              static_cast<float>(rng.uniform(0.5, 1.0))});
    }
    float brownL = 0, brownR = 0, thunderL = 0, thunderR = 0;
    LowPass rumbleL, rumbleR, thunderLpL, thunderLpR;
    rumbleL.set(piece.rumbleCutoff, rate, 0.2);
    rumbleR.set(piece.rumbleCutoff, rate, 0.2);
    thunderLpL.set(piece.rumbleCutoff * 2.5, rate, 0.1);
    thunderLpR.set(piece.rumbleCutoff * 2.5, rate, 0.1);
    OnePole flicker;
    flicker.set(5.0, rate);
    OnePole airLowL, airLowR;
    airLowL.set(3500.0, rate);
    airLowR.set(3500.0, rate);

    Reverb reverb(piece, rate);
    DelayLine echoL(static_cast<size_t>(std::max(0.0, piece.echoSeconds) * rate));
    DelayLine echoR(static_cast<size_t>(std::max(0.0, piece.echoSeconds) * rate));
    const bool echo = piece.echoSeconds > 0;
    const float echoFeedback = std::clamp(piece.echoFeedback, 0.0f, 0.9f);
    const float mix = std::clamp(piece.reverbMix, 0.0f, 1.0f);
    // Leaky integration keeps the brown noise from wandering off; the final high-pass takes
    // what is left of any offset out of the mix.
    const float leak = static_cast<float>(1.0 - 20.0 / rate);
    const float brownStep = static_cast<float>(std::sqrt(40.0 / rate));
    const float dcPole = static_cast<float>(1.0 - 2.0 * Pi * 20.0 / rate);
    float dcInL = 0, dcInR = 0, dcOutL = 0, dcOutR = 0;

    float droneLevel = 0, swellLevel = 0, airLevel = 0;
    for (int64_t n = 0; n < totalFrames; ++n) {
        const double t = static_cast<double>(n) / rate;
        if (n % ControlBlock == 0) {
            for (size_t c = 0; c < chordCount; ++c)
                chordGain[c] = static_cast<float>(chordWeight(c, t, share, fade, cycle));
            double sweep = 0.5 - 0.5 * std::cos(2.0 * Pi * t / std::max(1.0, piece.sweepSeconds));
            double sweepR =
                0.5 - 0.5 * std::cos(2.0 * Pi * (t / std::max(1.0, piece.sweepSeconds) + 0.08));
            double ratio = std::max(1.0f, piece.padCutoffHigh) / std::max(1.0f, piece.padCutoffLow);
            padFilterL.set(piece.padCutoffLow * std::pow(ratio, sweep), rate, piece.padResonance);
            padFilterR.set(piece.padCutoffLow * std::pow(ratio, sweepR), rate, piece.padResonance);
            droneLevel =
                piece.droneGain * static_cast<float>(0.75 + 0.25 * std::sin(2.0 * Pi * t / 13.0));
            airLevel =
                piece.airGain * static_cast<float>(0.6 + 0.4 * std::sin(2.0 * Pi * t / 17.0));
            swellLevel = 0;
            for (const Swell& s : swells) {
                double u = t - s.start;
                if (u < 0) break;
                double e = (1.0 - std::exp(-u / s.rise)) * std::exp(-u / s.fall);
                swellLevel += s.gain * static_cast<float>(e);
            }
            for (auto& d : drone) d.renormalize();
        }

        float padL = 0, padR = 0;
        for (size_t c = 0; c < chordCount; ++c) {
            float g = chordGain[c];
            if (g <= 0) continue;
            for (PadVoice& v : pads[c]) {
                float x = v.saw.next() * g;
                padL += x * v.gainL;
                padR += x * v.gainR;
            }
        }
        padL = padFilterL.process(padL);
        padR = padFilterR.process(padR);

        float droneL = 0, droneR = 0;
        for (size_t i = 0; i < drone.size(); ++i) {
            float x = drone[i].next() * DroneAmps[i];
            droneL += x * dronePan[i].first;
            droneR += x * dronePan[i].second;
        }
        droneL *= droneLevel;
        droneR *= droneLevel;

        while (nextBell < bells.size() && bells[nextBell].start <= t) {
            const Bell& b = bells[nextBell++];
            RingingBell r;
            for (size_t i = 0; i < BellRatios.size(); ++i) {
                double hz = b.hz * BellRatios[i];
                r.partials[i].set(hz, rate, 0.0);
                r.amps[i] = hz < 0.45 * rate ? BellAmps[i] * b.velocity * piece.bellGain : 0.0f;
                r.decay[i] = static_cast<float>(std::exp(
                    -1.0 / (std::max(0.05, piece.bellDecaySeconds * BellDecays[i]) * rate)));
            }
            auto [l, rr] = panGains(b.pan);
            r.gainL = l;
            r.gainR = rr;
            r.attackLength = std::max<int64_t>(1, static_cast<int64_t>(BellAttackSeconds * rate));
            r.attackLeft = r.attackLength;
            ringing.push_back(r);
        }
        float bellMono = 0, bellL = 0, bellR = 0;
        for (RingingBell& r : ringing) {
            float x = 0;
            for (size_t i = 0; i < r.partials.size(); ++i) {
                x += r.partials[i].next() * r.amps[i];
                r.amps[i] *= r.decay[i];
            }
            // A few milliseconds of attack: a strike without it is a click.
            if (r.attackLeft > 0) {
                x *= 1.0f - static_cast<float>(r.attackLeft) / static_cast<float>(r.attackLength);
                --r.attackLeft;
            }
            bellMono += x;
            bellL += x * r.gainL;
            bellR += x * r.gainR;
        }
        std::erase_if(ringing, [](const RingingBell& r) {
            return r.attackLeft == 0 && r.amps[0] < 1e-5f && r.amps[1] < 1e-5f;
        });

        float echoOutL = 0, echoOutR = 0;
        if (echo) {
            echoOutL = echoL.read();
            echoOutR = echoR.read();
            echoL.write(bellMono * 0.5f + echoFeedback * echoOutR);
            echoR.write(echoFeedback * echoOutL);
        }

        float lowL = 0, lowR = 0;
        if (piece.rumbleGain > 0 || !swells.empty()) {
            brownL = brownL * leak + rng.noise() * brownStep;
            brownR = brownR * leak + rng.noise() * brownStep;
            thunderL = thunderL * leak + rng.noise() * brownStep;
            thunderR = thunderR * leak + rng.noise() * brownStep;
            float crackle = 0.5f + 1.5f * std::fabs(flicker.process(rng.noise() * 4.0f));
            float swell = piece.thunderGain * swellLevel * crackle;
            lowL =
                rumbleL.process(brownL) * piece.rumbleGain + thunderLpL.process(thunderL) * swell;
            lowR =
                rumbleR.process(brownR) * piece.rumbleGain + thunderLpR.process(thunderR) * swell;
        }

        float airL = 0, airR = 0;
        if (piece.airGain > 0) {
            float wl = rng.noise(), wr = rng.noise();
            airL = (wl - airLowL.process(wl)) * airLevel;
            airR = (wr - airLowR.process(wr)) * airLevel;
        }

        float dryL = padL + droneL + bellL + echoOutL + lowL + airL;
        float dryR = padR + droneR + bellR + echoOutR + lowR + airR;
        float wetL = 0, wetR = 0;
        reverb.process(0.5f * (padL + padR) + bellMono + 0.3f * (droneL + droneR) +
                           0.5f * (echoOutL + echoOutR),
                       wetL, wetR);
        float outL = dryL * (1.0f - 0.5f * mix) + wetL * mix;
        float outR = dryR * (1.0f - 0.5f * mix) + wetR * mix;

        dcOutL = outL - dcInL + dcPole * dcOutL;
        dcInL = outL;
        dcOutR = outR - dcInR + dcPole * dcOutR;
        dcInR = outR;
        sink(n, dcOutL, dcOutR);
    }
}

}  // namespace

AudioClip AmbientSynth::render(const Piece& piece, int sampleRate, double seconds) {
    const double rate = std::clamp(sampleRate, 8000, 192000);
    const double loopSeconds =
        seconds > 0 ? std::max(2.0, seconds) : std::max(2.0, piece.loopSeconds);
    // The loop is rendered with a tail that is folded back over its beginning: the end then
    // runs on into the start, and the start's empty reverb and attacks are never heard.
    const double tailSeconds = std::min(8.0, loopSeconds / 4.0);
    const int64_t loopFrames = static_cast<int64_t>(loopSeconds * rate);
    const int64_t tailFrames = static_cast<int64_t>(tailSeconds * rate);
    const int64_t totalFrames = loopFrames + tailFrames;
    const double totalSeconds = static_cast<double>(totalFrames) / rate;

    // The loop is scaled to its peak, which only the whole loop gives. Rather than hold it as
    // floats until then (37 MB beside the track's 17, for a moment of the start), the desktop
    // synthesizes it twice on the music's own thread: once for the peak, once into the
    // track's 16-bit samples. Only its start, which the tail is folded into, is kept as
    // floats (2.8 MB).
    std::vector<float> start(static_cast<size_t>(tailFrames) * 2);
    // The tail runs on into the loop's start: equal power, since the two are unrelated sounds.
    const auto fold = [&](int64_t n, int ch, float x) {
        const int64_t i = n - loopFrames;
        const double theta = 0.5 * Pi * static_cast<double>(i) / static_cast<double>(tailFrames);
        const float keepTail = static_cast<float>(std::cos(theta));
        const float keepStart = static_cast<float>(std::sin(theta));
        return keepTail * x + keepStart * start[static_cast<size_t>(2 * i + ch)];
    };
    // Each sample of the loop as it will stand, handed to put(index, value).
    const auto loopSamples = [&](auto put) {
        return [&, put](int64_t n, float left, float right) mutable {
            if (n < tailFrames) {
                start[static_cast<size_t>(2 * n)] = left;
                start[static_cast<size_t>(2 * n + 1)] = right;
            } else if (n < loopFrames) {
                put(2 * n, left);
                put(2 * n + 1, right);
            } else {
                put(2 * (n - loopFrames), fold(n, 0, left));
                put(2 * (n - loopFrames) + 1, fold(n, 1, right));
            }
        };
    };

    float peak = 0;
    const float target = std::clamp(piece.peak, 0.01f, 1.0f);
    std::vector<int16_t> pcm(static_cast<size_t>(loopFrames * 2));
#ifdef __EMSCRIPTEN__
    // The page renders its tracks while it loads, on its only thread, where the time counts
    // and the memory does not: the loop is held as floats until its peak is known.
    std::vector<float> loop(pcm.size());
    synthesize(piece, rate, totalFrames, totalSeconds,
               loopSamples([&](int64_t i, float s) { loop[static_cast<size_t>(i)] = s; }));
    for (float s : loop) peak = std::max(peak, std::fabs(s));
    const float scale = peak > 0 ? target / peak : 1.0f;
    for (size_t i = 0; i < loop.size(); ++i)
        pcm[i] = AudioClip::sixteenBit(peak > 0 ? std::clamp(loop[i] * scale, -target, target)
                                                : loop[i]);
#else
    synthesize(piece, rate, totalFrames, totalSeconds,
               loopSamples([&peak](int64_t, float s) { peak = std::max(peak, std::fabs(s)); }));
    const float scale = peak > 0 ? target / peak : 1.0f;
    synthesize(piece, rate, totalFrames, totalSeconds,
               loopSamples([&](int64_t i, float s) {
                   if (peak > 0) s = std::clamp(s * scale, -target, target);
                   pcm[static_cast<size_t>(i)] = AudioClip::sixteenBit(s);
               }));
#endif
    return AudioClip::fromPcm(piece.name, static_cast<int>(rate), 2, std::move(pcm));
}

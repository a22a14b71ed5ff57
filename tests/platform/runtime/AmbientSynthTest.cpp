/*
 * Renders two pieces of ambient sound and measures the samples instead of comparing them with
 * stored audio. The cached clips from rendered() reach the EachPiece tests through clip(), which
 * run once per piece and check format, repeatability, level and the loop's seam. Helpers split the
 * interleaved stereo, measure loudness and find the average frequency by a Fourier transform,
 * which the comparison of the two pieces uses. Tests that need another seed, rate or length render
 * clips of their own.
 */
#include "platform/runtime/AmbientSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

constexpr int Rate = 22050;
// At 22050 Hz this gives 529,200 frames, or 1,058,400 interleaved stereo samples.
constexpr double Seconds = 24.0;

// Rendered once per piece for the whole file: rendering is the slow part.
const AudioClip& rendered(int which) {
    // Both statics are filled on the first call, whichever piece is asked for, so the first test
    // to use a clip pays for both.
    static const AudioClip frozen = AmbientSynth::render(AmbientSynth::frozenStar(), Rate, Seconds);
    static const AudioClip thunder =
        AmbientSynth::render(AmbientSynth::thunderDreams(), Rate, Seconds);
    return which == 0 ? frozen : thunder;
}

// Works on stereo only: frame i holds its two samples at 2i and 2i + 1, so frame 3 of channel 1 is
// sample 7.
std::vector<float> channel(const AudioClip& clip, int ch) {
    std::vector<float> out(static_cast<size_t>(clip.frames()));
    for (size_t i = 0; i < out.size(); ++i) out[i] = clip.sample(i * 2 + ch);
    return out;
}

// Covers from up to but not including to; an empty range would divide by zero.
double rms(const std::vector<float>& x, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
    return std::sqrt(sum / double(to - from));
}

// Transforms in place and needs a length that is a power of two.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the entries in bit-reversed order, with j as the mirror of i. For n = 8, j runs 0, 4,
    // 2, 6, 1, 5, 3, 7; swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins transforms of half the length into longer ones. Both inputs are copied to u and v
    // first, since the results overwrite their places.
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Power-weighted mean frequency over Hann-windowed frames of the mono mix, in Hz.
double spectralCentroid(const AudioClip& clip) {
    const size_t n = 4096;
    double weighted = 0, total = 0;
    // Frames do not overlap and a short tail is dropped: 529,200 frames of sound give 129 windows
    // and leave 816 over.
    for (size_t start = 0; start + n <= size_t(clip.frames()); start += n) {
        std::vector<std::complex<double>> a(n);
        for (size_t i = 0; i < n; ++i) {
            double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n - 1));
            size_t k = (start + i) * 2;
            a[i] = w * 0.5 * (clip.sample(k) + clip.sample(k + 1));
        }
        fft(a);
        // Skips bin 0, the constant offset, and the upper half, which mirrors the lower for real
        // input. At 22050 Hz, bin 100 stands for about 538 Hz.
        for (size_t b = 1; b < n / 2; ++b) {
            double p = std::norm(a[b]);
            weighted += p * double(b) * clip.sampleRate() / double(n);
            total += p;
        }
    }
    return total > 0 ? weighted / total : 0;
}

class EachPiece : public ::testing::TestWithParam<int> {
protected:
    const AudioClip& clip() const { return rendered(GetParam()); }
    AmbientSynth::Piece piece() const {
        return GetParam() == 0 ? AmbientSynth::frozenStar() : AmbientSynth::thunderDreams();
    }
};

}  // namespace

TEST_P(EachPiece, IsAStereoLoopOfTheAskedLengthNamedAfterThePiece) {
    EXPECT_EQ(clip().name(), piece().name);
    EXPECT_EQ(clip().channels(), 2);
    EXPECT_EQ(clip().sampleRate(), Rate);
    EXPECT_EQ(clip().frames(), static_cast<int64_t>(Seconds * Rate));
}

TEST_P(EachPiece, IsTheSameEveryTime) {
    AudioClip again = AmbientSynth::render(piece(), Rate, Seconds);
    EXPECT_EQ(again.samples(), clip().samples());
}

TEST_P(EachPiece, DependsOnItsSeed) {
    AmbientSynth::Piece other = piece();
    other.seed += 1;
    // Only the seed differs, and the equal sizes checked next show that the difference lies in the
    // sample values, not the length.
    AudioClip reseeded = AmbientSynth::render(other, Rate, Seconds);
    ASSERT_EQ(reseeded.samples().size(), clip().samples().size());
    EXPECT_NE(reseeded.samples(), clip().samples());
}

TEST_P(EachPiece, IsAudibleThroughoutAndNeverClips) {
    // Checked first, since a NaN could slip through a search for the peak.
    for (float s : clip().samples()) ASSERT_TRUE(std::isfinite(s));
    EXPECT_LE(clip().peak(), 1.0f);
    EXPECT_NEAR(clip().peak(), piece().peak, 1e-4);
    // Every second carries sound: no gap of silence anywhere in the loop.
    for (int ch = 0; ch < 2; ++ch) {
        auto x = channel(clip(), ch);
        for (size_t s = 0; s + Rate <= x.size(); s += Rate)
            EXPECT_GT(rms(x, s, s + Rate), 0.02) << "channel " << ch << " second " << s / Rate;
    }
}

TEST_P(EachPiece, RunsOnFromItsLastSampleIntoItsFirst) {
    for (int ch = 0; ch < 2; ++ch) {
        SCOPED_TRACE(ch);
        auto x = channel(clip(), ch);
        const size_t n = x.size();
        double stepRms = 0;
        // The typical step between neighbouring samples serves as the yardstick, so the seam is
        // judged against how fast this piece moves.
        for (size_t i = 1; i < n; ++i) stepRms += double(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        stepRms = std::sqrt(stepRms / double(n - 1));
        // A click is a step far outside the ordinary sample-to-sample movement.
        EXPECT_LT(std::fabs(x[0] - x[n - 1]), 4.0 * stepRms);
        // And the level does not jump either side of the seam.
        const size_t half = Rate / 2;
        // Compares the last half second with the first; the larger over the smaller must stay
        // below 2, whichever side is louder.
        double before = rms(x, n - half, n), after = rms(x, 0, half);
        EXPECT_LT(std::max(before, after) / std::min(before, after), 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(AmbientSynth, EachPiece, ::testing::Values(0, 1), [](const auto& info) {
    return info.param == 0 ? std::string("FrozenStar") : std::string("ThunderDreams");
});

TEST(AmbientSynth, FrozenStarSitsHigherThanThunderDreams) {
    double frozen = spectralCentroid(rendered(0));
    double thunder = spectralCentroid(rendered(1));
    EXPECT_GT(frozen, 2.0 * thunder) << frozen << " Hz against " << thunder << " Hz";
}

TEST(AmbientSynth, LengthAndRateFollowTheArguments) {
    AmbientSynth::Piece p = AmbientSynth::frozenStar();
    // A length unlike those asked for below, so a result of three seconds can only come from the
    // piece itself.
    p.loopSeconds = 3.0;
    struct Case {
        int rate;
        double seconds;
        int wantRate;
        int64_t wantFrames;
    } cases[] = {
        {11025, 0, 11025, 3 * 11025},    // the piece's own length
        {11025, 5, 11025, 5 * 11025},    // a length asked for
        {11025, 0.5, 11025, 2 * 11025},  // never below two seconds
        {1000, 2, 8000, 2 * 8000},       // a rate too low for music is raised
        {11025, -4, 11025, 3 * 11025},   // a negative length is the piece's own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.seconds << " s");
        AudioClip clip = AmbientSynth::render(p, c.rate, c.seconds);
        EXPECT_EQ(clip.sampleRate(), c.wantRate);
        EXPECT_EQ(clip.frames(), c.wantFrames);
        EXPECT_LE(clip.peak(), 1.0f);
    }
}

#include "TimeManager.h"

#include <cmath>
#include <limits>

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Services.h"

namespace {

constexpr int64_t OneMillisecondTicks = 10'000;
// A frame shorter than a millisecond would give an absurd (or infinite) rate.
constexpr float ShortFrameRate = 50.0f;

// A long pause of the program (a suspended laptop, a debugger) at a high time scale can ask
// for more ticks than 64 bits hold; the product saturates, and the date limits below then
// stop the clock at the end of the calendar instead of wrapping to a wrong date.
int64_t saturatingMultiply(int64_t a, int64_t b) {
    int64_t result = 0;
    if (!__builtin_mul_overflow(a, b, &result)) return result;
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min()
                              : std::numeric_limits<int64_t>::max();
}

int64_t saturatingTruncate(double value) {
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) return std::numeric_limits<int64_t>::max();
    if (value <= -limit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);  // truncates towards zero
}

}  // namespace

int64_t TimeManager::realNowTicks() const {
    const Services& s = services();
    return s.clock ? s.clock->nowTicks() : Globals::newTime;
}

void TimeManager::Start() {
    minDate = MinClockDate;
    Globals::date = DateTime(realNowTicks(), DateTime::Kind::Utc);
    Globals::timeMs = Globals::date.ticks() / Constants::millisecondsToTicks;
    Globals::oldTime = Globals::date.ticks();
    Globals::localDate = Globals::date.withKind(DateTime::Kind::Utc);
    Utils::initBlinkingValues();
}

void TimeManager::Update() {
    Globals::newTime = realNowTicks();
    const int64_t realTicks = Globals::newTime - Globals::oldTime;

    const float instantRate =
        realTicks > OneMillisecondTicks
            ? static_cast<float>(static_cast<double>(Constants::secondsToTicks) / realTicks)
            : ShortFrameRate;
    Globals::fps = (instantRate + Globals::fps) / 2.0f;

    if (Globals::movingCamera || !Globals::mainScreenView) {
        // Frozen: oldTime still follows real time below, so resuming adds only one frame.
        Globals::timeIncrement = 0;
    } else {
        // Before the first update ends the cap is 0; the ladder bottoms out at 1, so stop
        // there rather than loop for ever.
        while (Globals::timeScale > Globals::maxTimeScale && Globals::timeScale > 1)
            Universe::reduceTimeScale();

        int64_t increment = saturatingMultiply(saturatingMultiply(Globals::timeScale, realTicks),
                                               Globals::timeDirection);
        if (Globals::lorentzFactor > Constants::lorentzFactorThreshold)
            increment = saturatingTruncate(Globals::lorentzFactor * static_cast<double>(increment));

        // Differences of two dates inside the range cannot overflow, so the limits are
        // compared as "increment against room left" rather than by forming date + increment.
        const int64_t date = Globals::date.ticks();
        if (increment < 0) {
            if (Globals::date <= minDate) {
                increment = 0;
            } else if (increment < minDate.ticks() - date) {
                increment = minDate.ticks() - date;
                Globals::postMessage("Min Date reached");
            }
        } else {
            if (date >= DateTime::MaxTicks) {
                increment = 0;
            } else if (increment > DateTime::MaxTicks - date) {
                increment = DateTime::MaxTicks - date;
                Globals::postMessage("Max Date reached");
            }
        }
        Globals::timeIncrement = increment;

        Globals::date = DateTime(date + increment, DateTime::Kind::Utc);
        calculateLocalTime();
        Globals::timeMs = Globals::date.ticks() / Constants::millisecondsToTicks;
    }

    Globals::maxTimeScale = Constants::MAX_TIME_SCALE;
    Globals::oldTime = Globals::newTime;
    Utils::updateBlinkingTime();
}

void TimeManager::calculateLocalTime() {
    const std::optional<double> distance = Universe::lightDistanceFromEarth();
    if (!distance) return;
    Globals::localDate = localDateFor(Globals::date, *distance);
}

DateTime TimeManager::localDateFor(DateTime date, double distanceMetres) {
    // Written so that a NaN distance fails the test and shows no date.
    if (!(distanceMetres < MaxLightDistance)) return DateTime();
    const double lightMs = std::floor(distanceMetres * 1000.0 / static_cast<double>(Constants::c));
    const int64_t lightTicks = static_cast<int64_t>(lightMs) * Constants::millisecondsToTicks;
    if (lightTicks >= date.ticks()) return DateTime();
    return DateTime(date.ticks() - lightTicks, date.kind());
}

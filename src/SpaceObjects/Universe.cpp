#include "SpaceObjects/Universe.h"

#include <cstdint>

#include "Globals.h"

namespace {

struct LeadingDigit {
    int64_t digit;  ///< c: the leading decimal digit, 1..9
    int64_t power;  ///< 10^b
    int exponent;   ///< b
};

// Integer digits rather than floor(log10(s)): log10(1000) may come out as 2.9999…, which
// would read 1000 as "9 × 10^2" and step it to the wrong place.
LeadingDigit leadingDigit(int64_t scale) {
    LeadingDigit d{scale, 1, 0};
    while (d.digit >= 10) {
        d.digit /= 10;
        d.power *= 10;
        ++d.exponent;
    }
    return d;
}

// The ladder is defined from 1 upwards; a scale below 1 (never written by the clock or the
// controls) is read as 1 so the steps stay on the ladder.
int64_t currentScale() {
    return Globals::timeScale < 1 ? 1 : Globals::timeScale;
}

}  // namespace

void Universe::reduceTimeScale() {
    const LeadingDigit d = leadingDigit(currentScale());
    if (d.digit >= 2)
        Globals::timeScale = (d.digit - 1) * d.power;
    else if (d.exponent > 0)
        Globals::timeScale = 9 * (d.power / 10);
    else
        Globals::timeScale = 1;
    Globals::timeLock = false;
}

void Universe::increaseTimeScale() {
    const LeadingDigit d = leadingDigit(currentScale());
    if (d.digit <= 8)
        Globals::timeScale = (d.digit + 1) * d.power;
    else if (d.exponent < 8)
        Globals::timeScale = 10 * d.power;
    else
        Globals::timeScale = 9 * d.power;
    Globals::timeLock = false;
}

// HOOK for the celestial model: once the universe is loaded and the space camera exists, return
// the distance from Earth to the camera target in the universe root's frame (|Earth| for a
// body, a spacecraft on a conic or without a path; parent + relative position − Earth in free
// flight; the anchor's distance ± the distance along a straight interstellar leg). Until then
// there is no camera target, so the displayed date is left alone.
std::optional<double> Universe::lightDistanceFromEarth() {
    return std::nullopt;
}

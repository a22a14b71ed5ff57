#pragma once
// The universe registry: the static record of the loaded bodies and the operations on the
// whole model. For now it holds the time-scale ladder and the light-distance query the clock
// needs.

#include <optional>

class Universe {
public:
    Universe() = delete;

    // --- Time-scale ladder (1, 2, …, 9, 10, 20, …, 90, 100, …, 100,000,000) ---

    /// One step down: the next value with a smaller leading digit (3,456 → 2,000, 10 → 9);
    /// 1 stays 1. Clears Globals::timeLock.
    static void reduceTimeScale();
    /// One step up: the next value with a larger leading digit (3,456 → 4,000, 9 → 10);
    /// a leading 9 from 10^8 up goes no further than 9 × 10^b. Clears Globals::timeLock.
    static void increaseTimeScale();

    // --- Light distance for the displayed date ---

    /// Metres from Earth to the camera target, as light travels to show the target's date;
    /// none while there is no camera target.
    static std::optional<double> lightDistanceFromEarth();
};

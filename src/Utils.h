#pragma once
// Static helpers shared across the simulator, grouped by theme; each theme lives in its own
// Utils*.cpp file so the class stays readable while the helpers grow.

#include <array>

class Utils {
public:
    Utils() = delete;

    // --- Blinking table (UtilsBlinking.cpp) ---

    /// Number of entries in the blinking table: one full brightness cycle, one entry per frame.
    static constexpr int totalBlinkingValues = 90;

    /// Brightness factors between 0 and 3 along one sine period; filled by initBlinkingValues().
    static inline std::array<float, totalBlinkingValues> blinkingValues{};

    /// Current phase of the cycle, 0 to totalBlinkingValues - 1; advanced once per clock frame.
    static inline int blinkingTime = 0;

    /// Fills blinkingValues[i] = (sin(2iπ / 90) + 1) × 1.5.
    static void initBlinkingValues();

    /// Advances the phase by one entry, wrapping to 0 after the last.
    static void updateBlinkingTime();

    /// The brightness `index` entries ahead of the current phase (negative looks back), wrapped
    /// into the table.
    static float getBlinkingValue(short index);

    // --- Text formatting (UtilsFormat.cpp) ---

    // --- Orbital helpers (UtilsOrbit.cpp) ---
};

#include <cmath>

#include "Utils.h"

void Utils::initBlinkingValues() {
    constexpr double Pi = 3.14159265358979323846;
    for (int i = 0; i < totalBlinkingValues; ++i)
        blinkingValues[i] =
            static_cast<float>((std::sin(2.0 * i * Pi / totalBlinkingValues) + 1.0) * 1.5);
}

// Both operations wrap a negative remainder too, so a phase set out of range by hand still
// reads a table entry instead of indexing outside the array.
void Utils::updateBlinkingTime() {
    int next = (blinkingTime + 1) % totalBlinkingValues;
    blinkingTime = next < 0 ? next + totalBlinkingValues : next;
}

float Utils::getBlinkingValue(short index) {
    int i = (blinkingTime + index) % totalBlinkingValues;
    if (i < 0) i += totalBlinkingValues;
    return blinkingValues[i];
}

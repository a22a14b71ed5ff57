#include "Utils.h"

#include <cmath>
#include <numbers>

void Utils::initBlinkingValues() {
    for (int i = 0; i < totalBlinkingValues; ++i)
        blinkingValues[i] =
            static_cast<float>((std::sin(2.0 * i * std::numbers::pi / totalBlinkingValues) + 1.0) * 1.5);
}

void Utils::updateBlinkingTime() { blinkingTime = (blinkingTime + 1) % totalBlinkingValues; }

float Utils::getBlinkingValue(short index) {
    int i = (blinkingTime + index) % totalBlinkingValues;
    if (i < 0) i += totalBlinkingValues;
    return blinkingValues[i];
}

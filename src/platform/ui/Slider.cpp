/*
 * Holds a number within a range and converts between it and a position along a track. Reads clamp
 * the stored number again, so moving the ends later still bounds what callers see. Each update
 * writes the value's fraction into the anchors of the optional fill and handle.
 */
#include "Slider.h"

#include "RectTransform.h"
#include "UiTree.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

float Slider::clampValue(float v) const {
    // Authors sometimes give the ends the other way round; the range is the same.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Rounding can step past a fractional end: with a range of 0 to 2.6, 2.6 rounds to 3 and is
    // brought back to 2.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::setValueWithoutNotify(float v) {
    if (!std::isfinite(v)) return;
    value_ = clampValue(v);
}

void Slider::setValue(float v) {
    if (!std::isfinite(v)) return;
    const float next = clampValue(v);
    if (next == value()) return;
    value_ = next;
    onValueChanged.invoke(next);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Reversed ends work because both signs flip: from 10 to 0, the value 2 gives -8 / -10 = 0.8.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

float Slider::valueAt(float x, const UiRect& rect) const {
    if (rect.width() <= 0.0f) return clampValue(minValue);
    const float t = std::clamp((x - rect.min.x) / rect.width(), 0.0f, 1.0f);
    return clampValue(minValue + t * (maxValue - minValue));
}

void Slider::Update() {
    const float t = normalizedValue();
    if (GameObject* fill = UiTree::follow(transform(), fillPath))
        if (auto* r = fill->getComponent<RectTransform>()) {
            r->anchorMin.x = 0.0f;
            r->anchorMax.x = t;
        }
    if (GameObject* handle = UiTree::follow(transform(), handlePath))
        if (auto* r = handle->getComponent<RectTransform>()) r->anchorMin.x = r->anchorMax.x = t;
}

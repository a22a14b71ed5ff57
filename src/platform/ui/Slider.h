#pragma once
// A value picked by dragging along a horizontal track, between a minimum and a maximum,
// optionally whole numbers only. Setting the value fires value-changed when it changes.
//
// The fill and the handle may be child objects found by child-index paths from the
// slider's object; the slider then keeps their layout rectangles on the value (the fill
// spans the track up to it, the handle sits at it). Without them the drawing pass draws a
// plain track, fill and handle in the colours below.

#include "UiEvent.h"
#include "UiRect.h"
#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

#include <vector>

class GameObject;

class Slider : public ComponentOf<Slider> {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    UiEvent<float> onValueChanged;

    std::vector<int> fillPath;    ///< child indices from this object to the fill; empty: none
    std::vector<int> handlePath;  ///< child indices to the handle; empty: none
    glm::vec4 backgroundColor{0.25f, 0.25f, 0.25f, 0.8f};
    glm::vec4 fillColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 handleColor{1.0f};

    /// The current value, always within the range (also after the ends are changed).
    float value() const { return clampValue(value_); }
    /// Clamps (and rounds, for whole numbers) the value; fires value-changed when the
    /// stored value changes. Non-finite values are ignored.
    void setValue(float v);
    /// The same without firing value-changed (to show a value the system set).
    void setValueWithoutNotify(float v);
    /// Where the value lies between the ends, 0..1 (0 when the ends coincide).
    float normalizedValue() const;
    /// The value a pointer at screen x (pixels) picks on a track occupying `rect`.
    float valueAt(float x, const UiRect& rect) const;

    /// Dragged by a pointer right now (set by the input pass).
    bool dragging() const { return dragging_; }

    /// Keeps the fill and handle objects on the value.
    void Update() override;

private:
    friend class UiInput;
    float clampValue(float v) const;

    float value_ = 0.0f;
    bool dragging_ = false;
};

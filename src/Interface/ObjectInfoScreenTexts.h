#pragma once
// The name and fact sheet of the object information screen, built again whenever the
// camera target changes: orbit, temperature, pressure, size, mass, gravity and insolation
// of a body, or the spectral class and physical data of a star.

#include "platform/scene/Component.h"

#include <string>

class SpaceObject;
class UiTextLabel;

class ObjectInfoScreenTexts : public ComponentOf<ObjectInfoScreenTexts> {
public:
    /// Font size the mass and insolation texts' size tags are computed from when the sheet's
    /// own size is not known, pixels.
    static constexpr int FactFontSize = 16;

    UiTextLabel* textObjectName = nullptr;  ///< child 0's label; none when absent
    UiTextLabel* textObjectInfo = nullptr;  ///< child 1's label; none when absent
    /// The target the texts were last built for; none at first.
    const SpaceObject* targetObject = nullptr;

    void Start() override;
    /// Rebuilds both texts when the camera's target differs from targetObject, or the sheet's
    /// text size changed (its subscripts follow it).
    void Update() override;

    /// The fact sheet of a body, its unit subscripts sized for text of fontSize pixels; every
    /// entry ends with a line break.
    static std::string factSheet(const SpaceObject& body, int fontSize = FactFontSize);
    /// Insolation in Earth units for a body lighter than a brown dwarf that orbits a star
    /// directly or orbits a planet of a star (exactly 1 for the Earth); none (negative) for
    /// any other body or an orbit of no size.
    static double insolation(const SpaceObject& body);

private:
    int builtFontSize_ = 0;
};

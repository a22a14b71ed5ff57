#include "ObjectInfoScreenTexts.h"

#include "Constants.h"
#include "Globals.h"
#include "Interface/NumberText.h"
#include "SpaceCamera.h"
#include "SpaceObjects/Obliquity.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/runtime/CompositeFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

namespace {

UiTextLabel* labelOfChild(Transform& parent, std::size_t index) {
    Transform* child = parent.child(index);
    return child ? child->gameObject().getComponent<UiTextLabel>() : nullptr;
}

/// The orbit lines every body shows, and a star that orbits a barycentre.
void appendOrbit(std::string& text, const SpaceObject& body) {
    text += "Semimajor axis: " + Utils::distanceToString(body.semimajorAxis) + "\n";
    text += compositeFormat("Eccentricity: {0:f2}\n", {body.eccentricity});
    // The stored tilt is folded into the scene's frame (Earth's is 0 there); people expect the
    // angle between the spin axis and the orbit's normal.
    text += compositeFormat("Axial tilt: {0:f2}°\n", {Obliquity::ofBody(body, Globals::timeMs)});
    text += "Orbital period: " + Utils::daysToString(body.translationPeriod) + "\n";
    text += "Rotation period: " + Utils::daysToString(body.rotationPeriod) + "\n";
}

void appendSize(std::string& text, const SpaceObject& body, int fontSize) {
    text += "Radius: " + Utils::distanceToString(body.radius) + "\n";
    text += "Mass: " + Utils::largeMassToString(body.mass, fontSize) + "\n";
    text += compositeFormat("Surface gravity: {0:f2} m/s^2\n", {body.surfaceGravity});
}

bool isEarth(const SpaceObject& body) {
    return body.solarSystemIndex() == 0 && body.planetIndex() == 2 && body.satelliteIndex() < 0;
}

}  // namespace

void ObjectInfoScreenTexts::Start() {
    textObjectName = labelOfChild(transform(), 0);
    textObjectInfo = labelOfChild(transform(), 1);
}

void ObjectInfoScreenTexts::Update() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    if (!camera || !camera->targetComponent) return;
    // The subscripts are a fixed share of the text they sit in, on a laptop or a phone alike.
    const int fontSize =
        textObjectInfo ? static_cast<int>(textObjectInfo->effectiveFontSize()) : FactFontSize;
    if (camera->targetComponent == targetObject && fontSize == builtFontSize_) return;
    targetObject = camera->targetComponent;
    builtFontSize_ = fontSize;
    if (textObjectName) textObjectName->text = targetObject->gameObject().name;
    if (textObjectInfo) textObjectInfo->text = factSheet(*targetObject, fontSize);
}

std::string ObjectInfoScreenTexts::factSheet(const SpaceObject& body, int fontSize) {
    std::string text;
    if (body.objectType == spaceObjectType::STAR) {
        text += "Spectral Class: " + body.starClass + "\n";
        // Only a star of a multiple system has an orbit of its own to describe.
        if (body.semimajorAxis > 0) appendOrbit(text, body);
        text += compositeFormat("Surface Temperature: {0:f0} K\n", {body.surfaceTemperature});
        appendSize(text, body, fontSize);
        return text;
    }

    appendOrbit(text, body);
    text += compositeFormat("Albedo: {0:f2}\n", {body.albedo});
    const float t = body.surfaceTemperature;
    text += "Temperature = " + NumberText::shortest(t) +
            " K = " + NumberText::roundedEven(Utils::kelvinToFahrenheit(t)) +
            "°F = " + NumberText::roundedEven(Utils::kelvinToCelsius(t)) + "°C\n";
    if (body.solarSystemIndex() > 0) {
        text += "Surface Pressure: Unknown\n";
    } else if (body.atmosphericPressure > 5e-4f) {
        text += compositeFormat("Surface Pressure: {0:f3} atm\n", {body.atmosphericPressure});
    }
    appendSize(text, body, fontSize);
    const double s = insolation(body);
    if (s >= 0) text += "Insolation: " + Utils::insolationToString(s, fontSize) + "\n";
    return text;
}

double ObjectInfoScreenTexts::insolation(const SpaceObject& body) {
    if (!(body.mass < Constants::Mbrowndwarf)) return -1;
    const SpaceObject* parent = body.parentSpaceObject;
    if (!parent) return -1;
    const SpaceObject* star = nullptr;
    double a = 0;
    if (parent->objectType == spaceObjectType::STAR) {
        star = parent;
        a = body.semimajorAxis;
    } else if (parent->objectType == spaceObjectType::PLANET && parent->parentSpaceObject &&
               parent->parentSpaceObject->objectType == spaceObjectType::STAR) {
        // A moon receives what its planet receives: its own orbit is tiny by comparison.
        star = parent->parentSpaceObject;
        a = parent->semimajorAxis;
    } else {
        return -1;
    }
    if (isEarth(body)) return 1.0;
    // An orbit of no size would read as infinite sunlight; such a body gets no line.
    if (!(a > 0)) return -1;
    const double ratio = static_cast<double>(Constants::AU) / a;
    return static_cast<double>(star->luminosity) * ratio * ratio;
}

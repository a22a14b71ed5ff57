#include "SelectedObjectInfo.h"

#include "Globals.h"
#include "Interface/NumberText.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/runtime/CompositeFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

namespace {

const SolarSystem* systemOf(const SpaceObject& body) {
    const int index = body.solarSystemIndex();
    if (index < 0 || index >= static_cast<int>(Universe::solarSystems.size())) return nullptr;
    return &Universe::solarSystems[static_cast<std::size_t>(index)];
}

}  // namespace

void SelectedObjectInfo::Start() {
    textSelectedObjectInfo = gameObject().getComponent<UiTextLabel>();
}

void SelectedObjectInfo::Update() {
    if (!textSelectedObjectInfo) return;
    if (Globals::cinematicModeStatus != CinematicModeStatus::Inactive ||
        Globals::selectSpaceshipTarget) {
        textSelectedObjectInfo->text.clear();
        return;
    }
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    if (!camera || !camera->target || !camera->targetComponent) return;
    const int fontSize = static_cast<int>(textSelectedObjectInfo->effectiveFontSize());
    std::string text = bodyText(*camera->targetComponent, camera->distanceFromTarget_m, fontSize);
    if (!text.empty()) textSelectedObjectInfo->text = std::move(text);
}

std::string SelectedObjectInfo::bodyText(const SpaceObject& target, double distanceMetres,
                                         int fontSize) {
    const spaceObjectType type = target.objectType;
    std::string text = "Distance: " + Utils::distanceToString(distanceMetres);
    // The flight facts of a spacecraft come with the fleet; until then its block is the
    // one distance line.
    if (type == spaceObjectType::SPACESHIP) return text;
    if (type != spaceObjectType::STAR && type != spaceObjectType::PLANET &&
        type != spaceObjectType::SATELLITE && type != spaceObjectType::STAR_SYSTEM)
        return {};

    text += "\nApparent Magnitude: " + compositeFormat("{0:f2}", {target.apparentMagnitude});
    const float t = target.surfaceTemperature;
    switch (type) {
        case spaceObjectType::STAR:
            text += "\nStar Class: " + target.starClass;
            text += "\nMass: " + Utils::largeMassToString(target.mass, fontSize);
            text += "\nT = " + NumberText::shortest(t) + " K";
            text += std::string(8, '\n');
            break;
        case spaceObjectType::PLANET:
        case spaceObjectType::SATELLITE:
            text += "\nMass: " + Utils::largeMassToString(target.mass, fontSize);
            text += "\nT = " + NumberText::shortest(t) + " K";
            text += " = " + NumberText::roundedEven(Utils::kelvinToFahrenheit(t)) + " °F";
            text += " = " + NumberText::roundedEven(Utils::kelvinToCelsius(t)) + " °C";
            text += std::string(9, '\n');
            break;
        default: {  // STAR_SYSTEM
            const SolarSystem* system = systemOf(target);
            const StarSystemObject* data = system ? system->solarSystemComponent : nullptr;
            text += "\nStar Class: " + (data ? data->starClass : std::string());
            if (target.solarSystemIndex() == 0) {
                text += "\nPlanets: 8\nDwarf planets: 5";
            } else {
                text += "\nConfirmed planets: " +
                        std::to_string(system ? system->getTotalPlanets() : 0);
                text += "\nDistance from Sun " +
                        compositeFormat("{0:f2} ly", {data ? data->distanceFromSun : 0.0f});
            }
            text += std::string(8, '\n');
            break;
        }
    }
    return text;
}

#include "LaunchWindowDropdown.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/UiTextLabel.h"

namespace {

SolarSystem* systemOf(const SpaceObject& body) {
    const int index = body.solarSystemIndex();
    if (index < 0 || index >= static_cast<int>(Universe::solarSystems.size())) return nullptr;
    return &Universe::solarSystems[static_cast<std::size_t>(index)];
}

/// The planets that share the origin's centre: its star's, or the system's own for a planet
/// of the barycentre. A planet's index counts within that list.
std::vector<Planet>* planetsAround(SolarSystem& system, const SpaceObject& body) {
    const int star = body.starIndex();
    if (star < 0) return &system.planets;
    if (star >= static_cast<int>(system.stars.size())) return nullptr;
    return &system.stars[static_cast<std::size_t>(star)].planets;
}

/// The bodies an origin can fly to, in index order with the origin itself still among them,
/// and the origin's own index in that list; none for an origin of another kind.
struct Siblings {
    std::vector<SpaceObject*> bodies;
    int originIndex = -1;
};

Siblings siblingsOf(const SpaceObject* origin) {
    Siblings s;
    if (!origin) return s;
    SolarSystem* system = systemOf(*origin);
    std::vector<Planet>* planets = system ? planetsAround(*system, *origin) : nullptr;
    if (!planets) return s;
    if (origin->objectType == spaceObjectType::PLANET) {
        for (const Planet& p : *planets) s.bodies.push_back(p.planetObjectComponent);
        s.originIndex = origin->planetIndex();
    } else if (origin->objectType == spaceObjectType::SATELLITE) {
        const int p = origin->planetIndex();
        if (p < 0 || p >= static_cast<int>(planets->size())) return s;
        for (const Satellite& moon : (*planets)[static_cast<std::size_t>(p)].satellites)
            s.bodies.push_back(moon.satelliteObjectComponent);
        s.originIndex = origin->satelliteIndex();
    }
    if (s.originIndex >= static_cast<int>(s.bodies.size())) s.originIndex = -1;
    return s;
}

}  // namespace

void LaunchWindowDropdown::Start() {
    dropDownComponent = gameObject().getComponent<Dropdown>();
    if (Transform* caption = transform().child(0))
        selectedText = caption->gameObject().getComponent<UiTextLabel>();
    if (dropDownComponent) {
        dropDownComponent->setValueWithoutNotify(0);
        dropDownComponent->options.clear();
        dropDownComponent->onValueChanged.addListener([this](int i) { OnValueChanged(i); });
    }
    launchWindowList.clear();
    if (selectedText) selectedText->text = SelectText;
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    Globals::launchWindowOrigin = camera ? camera->targetComponent : nullptr;
    Globals::updateLaunchWindow = true;
}

void LaunchWindowDropdown::Update() {
    if (Globals::updateLaunchWindow) {
        rebuild();
        Globals::updateLaunchWindow = false;
    }
    // The drop-down has no open or close events of its own; following its state keeps the
    // camera from taking the touches meant for the open list.
    const bool expanded = dropDownComponent && dropDownComponent->expanded();
    if (expanded != wasExpanded_) Globals::selectLaunchWindow = expanded;
    wasExpanded_ = expanded;
}

void LaunchWindowDropdown::rebuild() {
    if (selectedText) selectedText->text = SelectText;
    launchWindowList = optionsFor(Globals::launchWindowOrigin);
    if (!dropDownComponent) return;
    dropDownComponent->options = launchWindowList;
    dropDownComponent->setValueWithoutNotify(0);
}

void LaunchWindowDropdown::OnValueChanged(int index) {
    Globals::selectLaunchWindow = false;
    if (dropDownComponent) dropDownComponent->hide();
    wasExpanded_ = false;
    if (selectedText && index >= 0 && index < static_cast<int>(launchWindowList.size()))
        selectedText->text = launchWindowList[static_cast<std::size_t>(index)];
    Globals::launchWindowDestination = destinationFor(Globals::launchWindowOrigin, index);
    Utils::calculateNextLaunchWindow(Globals::launchWindowOrigin, Globals::launchWindowDestination);
}

void LaunchWindowDropdown::resetLaunchWindow() {
    if (dropDownComponent) dropDownComponent->setValueWithoutNotify(0);
    if (selectedText) selectedText->text = SelectText;
}

std::vector<std::string> LaunchWindowDropdown::optionsFor(const SpaceObject* origin) {
    const Siblings s = siblingsOf(origin);
    if (s.originIndex < 0) return {};
    std::vector<std::string> options{SelectText};
    for (int i = 0; i < static_cast<int>(s.bodies.size()); ++i) {
        if (i == s.originIndex || !s.bodies[static_cast<std::size_t>(i)]) continue;
        const std::string& name = s.bodies[static_cast<std::size_t>(i)]->gameObject().name;
        options.push_back((i < s.originIndex ? "From L1 to " : "From L2 to ") + name);
    }
    return options;
}

SpaceObject* LaunchWindowDropdown::destinationFor(const SpaceObject* origin, int index) {
    if (index <= 0) return nullptr;
    const Siblings s = siblingsOf(origin);
    if (s.originIndex < 0) return nullptr;
    // Entry i stands for body i - 1 below the origin and for body i above it: the origin's
    // own index has no entry.
    const int body = index - 1 < s.originIndex ? index - 1 : index;
    if (body >= static_cast<int>(s.bodies.size())) return nullptr;
    return s.bodies[static_cast<std::size_t>(body)];
}

bool LaunchWindowDropdown::selectorVisible(const SpaceObject* target) {
    if (Globals::timeDirection <= 0 ||
        Globals::cinematicModeStatus != CinematicModeStatus::Inactive)
        return false;
    if (!target || (target->objectType != spaceObjectType::PLANET &&
                    target->objectType != spaceObjectType::SATELLITE))
        return false;
    return target->parentSpaceObject && target->parentSpaceObject->nChildren >= 2;
}

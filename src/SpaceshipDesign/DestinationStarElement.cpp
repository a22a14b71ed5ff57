/*
 * Fills one list entry a single time, at Start: the text already in the name label is the key
 * looked up in Universe::solarSystems, and the match supplies the index, distance and planet
 * count. Labels that are absent are skipped.
 */
#include "SpaceshipDesign/DestinationStarElement.h"

#include "Constants.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/runtime/CompositeFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTextLabel.h"

#include <glm/geometric.hpp>

namespace {

UiTextLabel* labelOf(GameObject& parent, std::size_t i) {
    GameObject* child = parent.child(i);
    return child ? child->getComponent<UiTextLabel>() : nullptr;
}

}  // namespace

void DestinationStarElement::Start() {
    destinationStarName = labelOf(gameObject(), 2);
    destinationStarDistance = labelOf(gameObject(), 3);
    destinationStarPlanets = labelOf(gameObject(), 4);
    toggleComponent = gameObject().getComponent<Toggle>();
    if (destinationStarDistance) destinationStarDistance->text = "Not found";
    if (destinationStarPlanets) destinationStarPlanets->text = "Not found";
    // Without a name there is nothing to look up: the index stays −1 and both texts keep "Not
    // found".
    if (!destinationStarName) return;

    for (std::size_t i = 0; i < Universe::solarSystems.size(); ++i) {
        SolarSystem& system = Universe::solarSystems[i];
        if (system.name != destinationStarName->text) continue;
        destinationStarIndex = static_cast<short>(i);
        // Widened to double before the length is taken, because squaring in float overflows beyond
        // about 1.8e19 m.
        const double d =
            system.barycenter
                ? glm::length(glm::dvec3(system.barycenter->transform().localPosition()))
                : 0.0;
        // A system no farther than Constants::InterstellarSpace shows a dash instead of a figure.
        if (destinationStarDistance)
            destinationStarDistance->text = d > Constants::InterstellarSpace
                                                ? "Distance: " + Utils::distanceToString(d)
                                                : "Distance: -";
        if (destinationStarPlanets)
            destinationStarPlanets->text =
                compositeFormat("Planets: {0:d}", {static_cast<int64_t>(system.getTotalPlanets())});
        // The first system of that name wins; a later duplicate is not considered.
        return;
    }
}

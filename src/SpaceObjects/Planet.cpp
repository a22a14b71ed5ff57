#include "SpaceObjects/Planet.h"

#include "SpaceObjects/SpaceObject.h"
#include "platform/scene/GameObject.h"

void Planet::LoadPlanet(GameObject& object) {
    planetObject = &object;
    planetObjectComponent = object.getComponent<SpaceObject>();
    satellites.clear();
    nsatellites = 0;
    if (!planetObjectComponent) return;

    // A ring shadow sits between the surface and the label, pushing the moons one further.
    const std::size_t firstMoon = planetObjectComponent->hasRings ? 4 : 3;
    const short wanted = planetObjectComponent->nChildren;
    for (short k = 0; k < wanted; ++k) {
        // Content that lists fewer moons than it announces keeps the ones that exist
        // rather than reading past the children.
        Transform* child = object.transform().child(firstMoon + k);
        if (!child) break;
        satellites.emplace_back().LoadSatellite(child->gameObject());
    }
    nsatellites = static_cast<short>(satellites.size());
}

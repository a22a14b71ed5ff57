#include "SpaceObjects/Star.h"

#include "SpaceObjects/SpaceObject.h"
#include "platform/scene/GameObject.h"

void Star::LoadStar(GameObject& object) {
    starObject = &object;
    starComponent = object.getComponent<SpaceObject>();
    planets.clear();
    nplanets = 0;
    if (!starComponent) return;

    const short wanted = starComponent->nChildren;
    for (short j = 0; j < wanted; ++j) {
        // Fewer planets than announced: keep the ones that exist instead of reading past
        // the children.
        Transform* child = object.transform().child(STAR_OBJECTS + j);
        if (!child) break;
        planets.emplace_back().LoadPlanet(child->gameObject());
    }
    nplanets = static_cast<short>(planets.size());
}

#include "UniverseManager.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "TimeManager.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void UniverseManager::Start() {
    Universe::universeManager = this;
    // The clock sits on this object or an ancestor in a hand-built scene, and on a root object
    // of its own in the assembled one.
    Universe::timeManager = nullptr;
    for (Transform* t = &transform(); t && !Universe::timeManager; t = t->parent())
        Universe::timeManager = t->gameObject().getComponent<TimeManager>();
    if (Scene* s = scene()) {
        for (std::size_t i = 0; i < s->rootCount() && !Universe::timeManager; ++i)
            Universe::timeManager = s->root(i)->getComponent<TimeManager>();
        Universe::random = services().random;
    }
}

void UniverseManager::Update() {
    if (!initialized) {
        initialized = true;
        loaded = Universe::LoadUniverse(gameObject());
        SpaceCamera* camera = Universe::spaceCameraComponent;
        if (loaded && camera) {
            // 45° above the plane: negative altitudes lift the camera.
            camera->setOrientation(-0.7853982f, 0.0f);
            SpaceObject* body = nullptr;
            if (initialSolarSystemIndex >= 0 &&
                initialSolarSystemIndex < static_cast<short>(Universe::solarSystems.size()))
                body = Universe::solarSystems[initialSolarSystemIndex].getObject(
                    initialStarIndex, initialPlanetIndex, initialSatelliteIndex);
            if (body)
                camera->init(&body->gameObject(),
                             body->radius * Globals::Scale * SpaceCamera::MIN_DISTANCE_RADIUS);
        }
        Globals::mainScreenView = true;
    }
    if (!loaded) return;

    Universe::UpdatePositions();
    if (Universe::observableUniverse)
        Universe::observableUniverse->transform().setLocalScale(glm::vec3(Globals::Scale));
    // The relativistic distortion of space and the Doppler tint come with spacecraft flight.
    if (Universe::relativisticSpace)
        Universe::relativisticSpace->transform().setLocalScale(glm::vec3(1.0f));
    Globals::backgroundDopplerColor = glm::vec4(1.0f);
}

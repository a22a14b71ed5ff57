#include "SpaceObjects/FarFlareObject.h"

#include "SpaceObjects/SpaceObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void FarFlareObject::Start() {
    Transform* parent = transform().parent();
    parentObject = parent ? &parent->gameObject() : nullptr;
    parentComponent = parentObject ? parentObject->getComponent<SpaceObject>() : nullptr;
    color = glm::vec4(1.0f);
    // The twinkle offset comes from the scene's seeded source so runs repeat exactly.
    Random* random = scene() ? scene()->services().random : nullptr;
    blinkingIndex = random ? static_cast<short>(random->range(0, 100)) : 0;
}

void FarFlareObject::Update() {}

#include "SpaceObjects/LabelObject.h"

#include "SpaceObjects/SpaceObject.h"
#include "platform/scene/GameObject.h"

void LabelObject::Start() {
    Transform* parent = transform().parent();
    parentObject = parent ? &parent->gameObject() : nullptr;
    parentComponent = parentObject ? parentObject->getComponent<SpaceObject>() : nullptr;
    text = parentObject ? parentObject->name : std::string();
    color = glm::vec4(1.0f);
    fontSize = 30;
    anchor = Anchor::UpperCenter;
}

void LabelObject::Update() {}

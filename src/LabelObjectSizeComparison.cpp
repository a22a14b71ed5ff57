#include "LabelObjectSizeComparison.h"

#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TextLabel.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

// Characters, not bytes: a name with accents is no longer for it.
int characterCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void LabelObjectSizeComparison::Start() {
    text = gameObject().getComponent<TextLabel>();
    if (!text) text = &gameObject().addComponent<TextLabel>();
    meshRender = text;
    text->anchor = TextLabel::Anchor::UpperCenter;
    text->color = glm::vec4(1.0f);
    text->fontSize = 30;
    Transform* parent = transform().parent();
    parentObject = parent ? &parent->gameObject() : nullptr;
}

float LabelObjectSizeComparison::labelScale(float slotScale, int length) {
    if (!(slotScale > 0)) return 0.0f;
    float k = 80.0f / (slotScale * static_cast<float>(std::max(length, 6)));
    // Small bodies get smaller names, so that neighbours' names do not run into each other.
    if (slotScale < 100) k *= std::pow(0.9f, 10.0f - slotScale / 10.0f);
    return k;
}

void LabelObjectSizeComparison::Update() {
    if (!text || !parentObject) return;
    text->text = parentObject->name;
    // A star shown only by its light has no body to name.
    if (Transform* copy = parentObject->transform().child(1))
        if (copy->localScale() == glm::vec3(0.0f)) text->text.clear();
    meshRender->enabled = true;
    const float s = parentObject->transform().localScale().x;
    transform().setLocalScale(glm::vec3(labelScale(s, characterCount(text->text))));
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (GameObject* camera = Universe::sizeComparisonCamera) up = camera->transform().up();
    transform().setLocalPosition(up * -1.35f);
    if (GameObject* camera = Universe::sizeComparisonCamera)
        transform().setRotation(camera->transform().rotation());
}

#include "RectTransform.h"

#include "platform/scene/GameObject.h"

#include <algorithm>

namespace {

const RectTransform* nearestLaidOutAncestor(const GameObject& object) {
    for (Transform* t = object.transform().parent(); t; t = t->parent())
        if (const auto* r = t->gameObject().getComponent<RectTransform>()) return r;
    return nullptr;
}

}  // namespace

RectTransform::Shape RectTransform::shapeOf(glm::vec2 screenSize, float pixelRatio) {
    if (screenSize.y > screenSize.x) return Shape::Upright;
    return screenSize.y < ShortPoints * std::max(1.0f, pixelRatio) ? Shape::Short : Shape::Wide;
}

UiRect RectTransform::rectIn(const UiRect& parent, Shape shape) const {
    const glm::vec2 parentSize = parent.size();
    const std::optional<std::array<glm::vec2, 2>>& other =
        shape == Shape::Upright ? uprightAnchors : shape == Shape::Short ? shortAnchors
                                                                         : std::nullopt;
    const glm::vec2 boxMin = parent.min + (other ? (*other)[0] : anchorMin) * parentSize;
    const glm::vec2 boxMax = parent.min + (other ? (*other)[1] : anchorMax) * parentSize;
    const glm::vec2 size = (boxMax - boxMin) + sizeDelta;
    // The anchored position is measured from the point of the anchor box that matches the
    // pivot, so a stretched rectangle with zero offsets fills its box whatever the pivot.
    const glm::vec2 reference = boxMin + (boxMax - boxMin) * pivot;
    const glm::vec2 pivotPoint = reference + anchoredPosition;
    UiRect r;
    r.min = pivotPoint - pivot * size;
    r.max = r.min + size;
    return r;
}

UiRect RectTransform::parentRect(glm::vec2 screenSize) const {
    if (const auto* ancestor = nearestLaidOutAncestor(gameObject()))
        return ancestor->screenRect(screenSize);
    return UiRect{glm::vec2(0.0f), screenSize};
}

UiRect RectTransform::screenRect(glm::vec2 screenSize) const {
    // One point per pixel: a window's screen is never taken for a phone's on its side.
    return rectIn(parentRect(screenSize), shapeOf(screenSize, 1.0f));
}

void RectTransform::setScreenPosition(glm::vec2 point, glm::vec2 screenSize) {
    const UiRect current = screenRect(screenSize);
    const glm::vec2 pivotPoint = current.min + pivot * current.size();
    anchoredPosition += point - pivotPoint;
}

void RectTransform::setAnchoredBox(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    // Insets shrink the box from both sides; the pivot then shifts the centre by the
    // imbalance between them.
    sizeDelta = -(insetMin + insetMax);
    anchoredPosition = insetMin * (glm::vec2(1.0f) - pivot) - insetMax * pivot;
}

UiRect RectTransform::rectOf(const GameObject& object, glm::vec2 screenSize) {
    if (const auto* r = object.getComponent<RectTransform>()) return r->screenRect(screenSize);
    if (const auto* ancestor = nearestLaidOutAncestor(object))
        return ancestor->screenRect(screenSize);
    return UiRect{glm::vec2(0.0f), screenSize};
}

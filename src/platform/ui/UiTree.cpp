#include "UiTree.h"

#include "Canvas.h"
#include "RectTransform.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace {

void walk(GameObject& object, const UiRect& parentRect, int depth, std::vector<UiTree::Node>& out) {
    if (!object.activeSelf()) return;
    const auto* layout = object.getComponent<RectTransform>();
    const UiRect rect = depth == 0 || !layout ? parentRect : layout->rectIn(parentRect);
    out.push_back(UiTree::Node{&object, rect, depth});
    Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        walk(t.child(i)->gameObject(), rect, depth + 1, out);
}

/// Canvases that are active and not inside another canvas (a nested canvas is drawn as
/// part of its parent's tree).
void findCanvases(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.activeSelf()) return;
    if (const auto* c = object.getComponent<Canvas>(); c && c->enabled) {
        out.push_back(&object);
        return;
    }
    Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) findCanvases(t.child(i)->gameObject(), out);
}

}  // namespace

std::vector<UiTree::Node> UiTree::collect(const Scene& scene, glm::vec2 screenSize) {
    std::vector<GameObject*> canvases;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) findCanvases(*scene.root(i), canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
        return a->getComponent<Canvas>()->sortingOrder < b->getComponent<Canvas>()->sortingOrder;
    });
    std::vector<Node> out;
    const UiRect screen{glm::vec2(0.0f), screenSize};
    for (GameObject* c : canvases) walk(*c, screen, 0, out);
    return out;
}

GameObject* UiTree::follow(Transform& from, const std::vector<int>& path) {
    if (path.empty()) return nullptr;
    Transform* t = &from;
    for (int i : path) {
        if (i < 0) return nullptr;
        t = t->child(static_cast<std::size_t>(i));
        if (!t) return nullptr;
    }
    return &t->gameObject();
}

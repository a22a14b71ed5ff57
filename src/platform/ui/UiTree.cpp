/*
 * Flattens the active canvases of a scene into one list of objects with their screen boxes.
 * collect() finds the outermost canvases, sorts them and walks each one, handing every object's
 * box down as the frame for its children. The nodes hold bare object pointers, so a list is good
 * only while those objects live. follow() is a separate lookup by child indices.
 */
#include "UiTree.h"

#include "Button.h"
#include "Canvas.h"
#include "Dropdown.h"
#include "RectTransform.h"
#include "Toggle.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace {

// On an object with a Button, that button's own setting decides, even if a Toggle is there too.
bool fingertipSized(const GameObject& object) {
    if (const auto* b = object.getComponent<Button>()) return b->fingertipSized;
    return object.getComponent<Toggle>() || object.getComponent<Dropdown>();
}

/// The box grown to at least `least` pixels each way about its centre, then moved back onto
/// the screen where growing pushed it over an edge.
UiRect atLeast(UiRect r, float least, const UiRect& screen) {
    for (int axis = 0; axis < 2; ++axis) {
        const float size = r.max[axis] - r.min[axis];
        if (size >= least) continue;
        const float grow = (least - size) * 0.5f;
        r.min[axis] -= grow;
        r.max[axis] += grow;
        // With least 48, a box from 10 to 30 grows by 14 each way to -4..44, then shifts to 0..48
        // on a screen that starts at 0.
        if (r.min[axis] < screen.min[axis]) {
            r.max[axis] += screen.min[axis] - r.min[axis];
            r.min[axis] = screen.min[axis];
        } else if (r.max[axis] > screen.max[axis]) {
            r.min[axis] -= r.max[axis] - screen.max[axis];
            r.max[axis] = screen.max[axis];
        }
    }
    return r;
}

struct Walk {
    UiRect screen;
    RectTransform::Shape shape = RectTransform::Shape::Wide;
    float fingertip = 0;  ///< pixels; what a pressable box measures at least
    std::vector<UiTree::Node>& out;

    void visit(GameObject& object, const UiRect& parentRect, int depth) {
        if (!object.activeSelf()) return;
        const auto* layout = object.getComponent<RectTransform>();
        // The canvas object fills the whole screen whatever its own layout says; an object without
        // a layout takes its parent's box.
        UiRect rect = depth == 0 || !layout ? parentRect : layout->rectIn(parentRect, shape);
        // Children are laid out in the grown box, not the original one.
        if (depth > 0 && fingertip > 0 && fingertipSized(object)) rect = atLeast(rect, fingertip, screen);
        out.push_back(UiTree::Node{&object, rect, depth});
        Transform& t = object.transform();
        for (std::size_t i = 0; i < t.childCount(); ++i) visit(t.child(i)->gameObject(), rect, depth + 1);
    }
};

/// Canvases that are active and not inside another canvas (a nested canvas is drawn as
/// part of its parent's tree).
void findCanvases(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.activeSelf()) return;
    if (const auto* c = object.getComponent<Canvas>(); c && c->enabled) {
        out.push_back(&object);
        // A canvas that is not enabled does not stop the search, so canvases below it are still
        // found.
        return;
    }
    Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) findCanvases(t.child(i)->gameObject(), out);
}

}  // namespace

std::vector<UiTree::Node> UiTree::collect(const Scene& scene, glm::vec2 screenSize) {
    std::vector<GameObject*> canvases;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) findCanvases(*scene.root(i), canvases);
    // Stable, so canvases of equal sorting order keep their tree order.
    std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
        return a->getComponent<Canvas>()->sortingOrder < b->getComponent<Canvas>()->sortingOrder;
    });
    std::vector<Node> out;
    const UiRect screen{glm::vec2(0.0f), screenSize};
    for (GameObject* c : canvases) {
        const Canvas& canvas = *c->getComponent<Canvas>();
        Walk{screen, RectTransform::shapeOf(screenSize, canvas.pixelRatio), canvas.fingertipPixels(),
             out}
            .visit(*c, screen, 0);
    }
    return out;
}

GameObject* UiTree::follow(Transform& from, const std::vector<int>& path) {
    if (path.empty()) return nullptr;
    Transform* t = &from;
    for (int i : path) {
        // Checked before the cast, which would turn -1 into a huge index.
        if (i < 0) return nullptr;
        t = t->child(static_cast<std::size_t>(i));
        if (!t) return nullptr;
    }
    return &t->gameObject();
}

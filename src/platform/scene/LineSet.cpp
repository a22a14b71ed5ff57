/*
 * Finds or makes the root that carries a scene's lines, adds line objects beneath it and queues
 * them for removal, searching the roots afresh on each of() call.
 */
#include "platform/scene/LineSet.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Polyline.h"
#include "platform/scene/Scene.h"

LineSet& LineSet::of(Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        GameObject* root = scene.root(i);
        if (root->name != RootName) continue;
        // A root that merely shares the name is passed over, so it does not stop the set from
        // being created.
        if (auto* set = root->getComponent<LineSet>()) return *set;
    }
    return scene.createObject(RootName).addComponent<LineSet>();
}

Polyline& LineSet::create(const std::string& name, int layer, Transform* relativeTo) {
    GameObject& object = gameObject().createChild(name);
    object.layer = layer;
    Polyline& line = object.addComponent<Polyline>();
    line.relativeTo = relativeTo;
    return line;
}

void LineSet::remove(Polyline& line) {
    GameObject& object = line.gameObject();
    // Only lines this set made: anything else belongs to someone else's object.
    if (object.transform().parent() != &transform()) return;
    if (Scene* s = scene()) s->destroy(object);
}

#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <exception>
#include <unordered_set>

Scene::Scene(Services services) : services_(services) {}

Scene::~Scene() {
    // Pending removals die with the tree; clear them first so objects that were queued do
    // not look for themselves in a list that is already gone.
    toDestroy_.clear();
    frameComponents_.clear();
    roots_.clear();
}

GameObject& Scene::createObject(std::string name) {
    return adopt(std::make_unique<GameObject>(std::move(name)));
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    assert(object && "adopt needs an object");
    assert(!object->parent_ && !object->scene_ && "adopt takes detached objects only");
    GameObject& ref = *object;
    if (parent) {
        // A parent of another scene (or of a detached tree) wins: the object joins whatever
        // tree it is put in, and scene() follows.
        GameObject& p = parent->gameObject();
        object->parent_ = &p;
        p.children_.push_back(std::move(object));
        ref.setSceneRecursive(p.scene_);
    } else {
        roots_.push_back(std::move(object));
        ref.setSceneRecursive(this);
    }
    return ref;
}

GameObject& Scene::instantiate(const GameObject& templateObject, Transform* parent) {
    return adopt(templateObject.clone(), parent);
}

void Scene::destroy(GameObject& object) {
    if (object.scene_ != this) return;
    if (!inFrame_) {
        removeNow(object);
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    toDestroy_.push_back(&object);
}

void Scene::destroyImmediate(GameObject& object) {
    if (object.scene_ != this) return;
    if (inFrame_ && !frameComponents_.empty()) {
        // The frame list holds raw pointers; blank the ones that are about to be freed.
        std::unordered_set<const Component*> doomed;
        std::vector<const GameObject*> stack{&object};
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->components_) doomed.insert(c.get());
            for (const auto& child : o->children_) stack.push_back(child.get());
        }
        for (Component*& c : frameComponents_)
            if (c && doomed.count(c)) c = nullptr;
    }
    removeNow(object);
}

GameObject* Scene::root(std::size_t i) const {
    return i < roots_.size() ? roots_[i].get() : nullptr;
}

namespace {

GameObject* findIn(GameObject& object, const std::string& name) {
    if (object.name == name) return &object;
    Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (GameObject* hit = findIn(t.child(i)->gameObject(), name)) return hit;
    return nullptr;
}

// A throwing hook must not take the frame loop down with it: report it and carry on with
// the next component.
template <class Hook>
void runHook(Component& c, const char* hookName, Hook hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s of a component on \"%s\" failed: %s\n", hookName,
                     c.gameObject().name.c_str(), e.what());
    } catch (...) {
        std::fprintf(stderr, "%s of a component on \"%s\" failed\n", hookName,
                     c.gameObject().name.c_str());
    }
}

}  // namespace

GameObject* Scene::find(const std::string& name) const {
    for (const auto& r : roots_)
        if (GameObject* hit = findIn(*r, name)) return hit;
    return nullptr;
}

void Scene::update() {
    // A frame started from inside a hook would re-enter the list being walked.
    if (inFrame_) return;
    inFrame_ = true;

    // The list is taken once, before any hook runs, so hooks that create, move or destroy
    // objects cannot disturb the walk, and components added now wait for the next frame.
    frameComponents_.clear();
    for (const auto& r : roots_) collect(*r, frameComponents_);
    const auto byOrder = [](const Component* a, const Component* b) {
        return a->executionOrder() < b->executionOrder();
    };
    if (!std::is_sorted(frameComponents_.begin(), frameComponents_.end(), byOrder))
        std::stable_sort(frameComponents_.begin(), frameComponents_.end(), byOrder);

    // Activity is checked again at each call: an earlier hook may have switched an object off.
    for (Component* c : frameComponents_) {
        if (!c || c->started_ || !c->enabled || !c->owner_->activeInHierarchy()) continue;
        c->started_ = true;
        runHook(*c, "Start", [c] { c->Start(); });
    }
    for (Component* c : frameComponents_) {
        // A component that missed step 1 (enabled or activated late) starts next frame, so it
        // never sees Update before Start.
        if (!c || !c->started_ || !c->enabled || !c->owner_->activeInHierarchy()) continue;
        runHook(*c, "Update", [c] { c->Update(); });
    }

    flushDestroyed();
    frameComponents_.clear();
    inFrame_ = false;
    ++frameCount_;
}

void Scene::collect(GameObject& object, std::vector<Component*>& out) const {
    if (!object.active_) return;
    for (const auto& c : object.components_) out.push_back(c.get());
    for (const auto& child : object.children_) collect(*child, out);
}

void Scene::flushDestroyed() {
    // Removing an object frees its queued descendants too; their destructors take them off
    // this list, so each pass takes the last entry still standing.
    while (!toDestroy_.empty()) {
        GameObject* o = toDestroy_.back();
        toDestroy_.pop_back();
        o->destroyPending_ = false;
        if (o->scene_ == this) removeNow(*o);
    }
}

void Scene::removeNow(GameObject& object) {
    auto* list = object.ownerList();
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](const std::unique_ptr<GameObject>& o) {
        return o.get() == &object;
    });
    if (it == list->end()) return;
    // Out of the tree before it is freed, so nothing walking the tree meets a dying object.
    std::unique_ptr<GameObject> holder = std::move(*it);
    list->erase(it);
    holder.reset();
}

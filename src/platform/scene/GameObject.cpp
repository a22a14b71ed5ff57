/*
 * Builds, copies and tears down trees of objects joined by owning child lists and raw parent_ and
 * scene_ pointers. createChild() links a child and then hands it the scene, clone() makes a
 * detached copy, and setSceneRecursive() carries a scene change down the tree. A queued removal
 * has to stay in step with scene_, so both the destructor and setSceneRecursive() edit the scene's
 * toDestroy_ list.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Scene.h"

GameObject::GameObject(std::string name) : name(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // A queued removal must not outlive the object, or the scene would free it twice.
    if (destroyPending_ && scene_) std::erase(scene_->toDestroy_, this);
    // Children go first, while this object and its components are still whole.
    children_.clear();
    // Left to implicit destruction, components_ would go before children_, since members die in
    // reverse order of declaration.
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

GameObject& GameObject::createChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName));
    GameObject& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    ref.setSceneRecursive(scene_);
    return ref;
}

std::unique_ptr<GameObject> GameObject::clone() const {
    // scene_ and destroyPending_ keep their defaults, so the copy of a queued object is not itself
    // queued.
    auto copy = std::make_unique<GameObject>(name);
    copy->layer = layer;
    copy->active_ = active_;
    copy->transform_.setLocalPosition(transform_.localPosition());
    copy->transform_.setLocalRotation(transform_.localRotation());
    copy->transform_.setLocalScale(transform_.localScale());
    copy->components_.reserve(components_.size());
    for (const auto& c : components_) copy->attach(c->clone());
    copy->children_.reserve(children_.size());
    for (const auto& child : children_) {
        auto childCopy = child->clone();
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // The owner is set only after construction, so a component's constructor cannot use
    // gameObject().
    c->owner_ = this;
    c->started_ = false;
    components_.push_back(std::move(c));
}

void GameObject::setSceneRecursive(Scene* scene) {
    if (scene_ != scene && destroyPending_) {
        // The removal request follows the object: the scene it leaves no longer owns it.
        if (scene_) std::erase(scene_->toDestroy_, this);
        // Detaching with nullptr drops the request.
        destroyPending_ = scene != nullptr;
        if (scene) scene->toDestroy_.push_back(this);
    }
    scene_ = scene;
    for (auto& child : children_) child->setSceneRecursive(scene);
}

std::vector<std::unique_ptr<GameObject>>* GameObject::ownerList() {
    // A child in a scene has scene_ set too, so the parent must be tested first.
    if (parent_) return &parent_->children_;
    if (scene_) return &scene_->roots_;
    return nullptr;
}

GameObject* GameObject::child(std::size_t i) const {
    const Transform* t = transform_.child(i);
    return t ? &t->gameObject() : nullptr;
}

#pragma once
// A node of the scene: a name, an active flag, a layer, a Transform and components.
// A GameObject owns its children; the scene owns its roots.

#include "Component.h"
#include "Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class Scene;

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    /// The object's own flag.
    bool activeSelf() const { return active_; }
    /// Own flag and every ancestor's.
    bool activeInHierarchy() const;
    void setActive(bool active) { active_ = active; }

    /// Attaches a new component and returns it.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    /// The first component of this type (or derived from it), or nullptr.
    template <class T>
    T* getComponent() const {
        if constexpr (std::is_base_of_v<ComponentOf<T>, T>) {
            // A concrete component class: its key says it (see ComponentOf).
            const void* key = Component::keyOf<T>();
            for (const auto& c : components_)
                if (c->typeKey() == key) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    /// Depth-first over this object and its descendants; includes inactive objects.
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// The scene this object lives in; nullptr while detached.
    Scene* scene() const { return scene_; }

    /// The i-th child object (in the Transform's stable order); nullptr past the end.
    GameObject* child(std::size_t i) const;

    /// Creates a child object at the end of this object's children.
    GameObject& createChild(std::string childName);

    /// Deep copy with components, not attached anywhere.
    std::unique_ptr<GameObject> clone() const;

private:
    friend class Transform;
    friend class Scene;
    void attach(std::unique_ptr<Component> c);
    void setSceneRecursive(Scene* scene);
    /// The list that owns this object: its parent's children, its scene's roots, or nullptr
    /// for a detached root (owned by whoever holds it).
    std::vector<std::unique_ptr<GameObject>>* ownerList();

    Transform transform_;
    bool active_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool destroyPending_ = false;  ///< queued in its scene's end-of-frame removal list
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Sets the active flag of an object the content may lack (a child index past the end):
/// nothing happens for nullptr.
inline void setActiveIfPresent(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

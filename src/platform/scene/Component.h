#pragma once
// Behaviour or data attached to a scene object. The frame loop calls Start once, before
// the object's first Update, and Update once per frame while the object is active in the
// hierarchy and the component is enabled.

#include <cstdint>
#include <memory>

class DrawableVisitor;

class GameObject;
class Transform;
class Scene;
struct Services;

class Component {
public:
    virtual ~Component() = default;

    /// Runs once, in the first frame the component is active, before its first Update.
    virtual void Start() {}
    /// Runs once per frame.
    virtual void Update() {}

    /// Components with a lower order update first; equal orders run in tree order.
    /// The clock uses ExecutionOrderClock, the application manager ExecutionOrderManager.
    virtual int executionOrder() const { return 0; }
    static constexpr int ExecutionOrderClock = -200;
    static constexpr int ExecutionOrderManager = -100;

    /// A copy of this component for instantiate(); the copy is not attached yet.
    virtual std::unique_ptr<Component> clone() const = 0;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    /// The scene the object lives in; nullptr while detached.
    Scene* scene() const;
    /// The services of the object's scene. Only valid while the object is in a scene.
    const Services& services() const;

    /// The concrete class of this component (see ComponentOf): looking a component up by
    /// its class compares these keys instead of running dynamic_cast, whose type-name string
    /// comparisons over every component of every object walked were a tenth of a frame.
    virtual const void* typeKey() const = 0;
    /// The key of class T: the address of a variable of its own.
    template <class T>
    static const void* keyOf() {
        static const char key = 0;
        return &key;
    }

    /// Hands a drawable component to the visitor's overload for its type; others do nothing.
    virtual void accept(DrawableVisitor&) const {}

    /// Unique to this instance for the whole run, copies included: caches kept outside the
    /// scene (GPU buffers) are keyed by it, so a new component that happens to reuse a freed
    /// one's address never inherits that one's cached data.
    uint64_t id() const { return id_; }

    bool enabled = true;
    bool started() const { return started_; }

protected:
    Component() : id_(nextId()) {}
    Component(const Component& other) : enabled(other.enabled), id_(nextId()) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class Scene;
    static uint64_t nextId();
    GameObject* owner_ = nullptr;
    bool started_ = false;
    uint64_t id_;
};

/// Base for concrete components: supplies clone() through the copy constructor, and the
/// class's key. Every component class derives from it directly and none from another
/// component class, so a key names exactly one class.
template <class Derived>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    const void* typeKey() const final { return Component::keyOf<Derived>(); }
};

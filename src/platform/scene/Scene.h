#pragma once
// The object tree of one scene and its frame loop.
//
// Frame order (Scene::update):
//   1. every enabled component of an active object that has not started runs Start
//      (in the same order as step 2), so a component created during a frame starts in
//      the next one;
//   2. Update of every enabled component of an active object, ordered by
//      executionOrder() (the clock, then the application manager, then the rest) and,
//      within one order, in tree order (depth-first, children in their order, an object's
//      components in the order they were added); inactive objects are skipped;
//   3. objects passed to destroy() during the frame are removed.

#include "GameObject.h"
#include "platform/runtime/Services.h"

#include <memory>
#include <string>
#include <vector>

class Scene {
public:
    explicit Scene(Services services = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const Services& services() const { return services_; }
    void setServices(const Services& services) { services_ = services; }

    /// Creates a root object at the end of the roots.
    GameObject& createObject(std::string name);
    /// Takes ownership of a detached object as a root, or under a parent of this scene.
    GameObject& adopt(std::unique_ptr<GameObject> object, Transform* parent = nullptr);
    /// Deep copy of an object (of any scene) with its components, placed under parent
    /// (a root when none), keeping the template's local placement.
    GameObject& instantiate(const GameObject& templateObject, Transform* parent = nullptr);
    /// Removes the object and its children at the end of the current frame (immediately
    /// when no frame is running). Until then the object stays in the tree and its components
    /// still get their turn in this frame. Objects of other scenes are ignored.
    void destroy(GameObject& object);
    /// Removes the object and its children at once, even during a frame; components of the
    /// removed objects that have not had their turn in the current frame are skipped.
    void destroyImmediate(GameObject& object);

    std::size_t rootCount() const { return roots_.size(); }
    GameObject* root(std::size_t i) const;
    /// The first object with this name, depth-first over all roots; nullptr when absent.
    GameObject* find(const std::string& name) const;

    /// Runs one frame (see the order above).
    void update();
    /// Frames run so far.
    long frameCount() const { return frameCount_; }

private:
    friend class Transform;
    friend class GameObject;
    void collect(GameObject& object, std::vector<Component*>& out) const;
    void flushDestroyed();
    void removeNow(GameObject& object);

    Services services_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<GameObject*> toDestroy_;
    std::vector<Component*> frameComponents_;  ///< this frame's hooks, reused across frames
    bool inFrame_ = false;
    long frameCount_ = 0;
};

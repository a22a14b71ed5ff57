#pragma once
// The camera of the size comparison screen: lines up a body with its neighbours, or with
// Earth, in slots drawn to a common scale. Scene contract: child 0 the star slot (with a
// light), child 1 the parent slot, children 2 to 11 the ten child slots.

#include "platform/scene/Component.h"

#include <array>

class GameObject;
class SpaceObject;
class AudioSource;

class SizeComparisonCamera : public ComponentOf<SizeComparisonCamera> {
public:
    static constexpr int max_children = 10;

    GameObject* parentStarObject = nullptr;
    GameObject* parentObject = nullptr;
    std::array<GameObject*, max_children> childrenObject{};
    AudioSource* music = nullptr;
    int nchildren = 0;  ///< child slots in use

    SpaceObject* loadedTarget = nullptr;  ///< the body laid out last; none when cleared
    bool comparedWithEarth = false;       ///< the layout is the comparison with Earth

    /// Registers in the universe registry, takes its slots and deactivates its object.
    void Start() override;

    /// Lays out the target's system.
    void LoadSystem(SpaceObject* targetComponent);
    /// Lays out the target beside Earth, the Moon or the Sun.
    void LoadSystemEarth(SpaceObject* targetComponent);
    /// Removes the model copies of the layout.
    void ClearObjects();
};

#pragma once
// The camera of the object information screen: shows a copy of the selected body turning in
// its slot. Scene contract: child 0 the slot (targetObject), child 1 the star light
// (parentStar).

#include "platform/scene/Component.h"

class GameObject;
class SpaceObject;
class SpaceSurface;
class AudioSource;

class ObjectInfoCamera : public ComponentOf<ObjectInfoCamera> {
public:
    GameObject* targetObject = nullptr;
    GameObject* parentStar = nullptr;
    SpaceSurface* targetSurface = nullptr;
    AudioSource* music = nullptr;

    /// Registers in the universe registry, takes its children and deactivates its object.
    void Start() override;
    /// Turns the copy.
    void Update() override;

    /// Shows a fresh copy of the main camera target's model (its parked spacecraft
    /// removed); the copy becomes the slot's child. Nothing happens for none.
    void LoadObject(GameObject* target);
    /// Destroys the copy.
    void ClearObject();
};

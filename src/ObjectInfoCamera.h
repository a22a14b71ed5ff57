#pragma once
// The camera of the object information screen: shows a copy of the selected body turning in
// its slot beside the fact sheet. Scene contract: child 0 the slot (targetObject), child 1
// the star light object (parentStar); an audio source on the camera object.

#include "platform/scene/Component.h"

class AudioSource;
class GameObject;
class SpaceSurface;

class ObjectInfoCamera : public ComponentOf<ObjectInfoCamera> {
public:
    GameObject* targetObject = nullptr;     ///< the slot the copy is placed in
    GameObject* parentStar = nullptr;       ///< the star light
    SpaceSurface* targetSurface = nullptr;  ///< the copy's surface; none while empty
    AudioSource* music = nullptr;

    /// Registers in the universe registry, takes its children and audio source, and
    /// deactivates its object (the screen flow activates it).
    void Start() override;
    /// Turns the copy; keeps the music playing while sound is on and stopped while off.
    void Update() override;

    /// Shows a fresh copy of the main camera target's model (`target`, from
    /// SpaceObject::getSurfaceInstance) with its parked spacecraft removed; the copy becomes
    /// the slot's child and is lit by the star light unless the target is a star. Nothing
    /// happens for none; without a slot or a camera target the copy is removed again.
    void LoadObject(GameObject* target);
    /// Destroys the copy.
    void ClearObject();
};

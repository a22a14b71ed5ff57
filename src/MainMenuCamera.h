#pragma once
// The camera behind the main menu: shows a copy of a random planet turning in its slot, lit
// by the star light. Scene contract: child 0 the slot (targetObject), child 1 the star light
// object (parentStar); an audio source on the camera object.

#include "platform/scene/Component.h"

class AudioSource;
class GameObject;
class SpaceObject;
class SpaceSurface;

class MainMenuCamera : public ComponentOf<MainMenuCamera> {
public:
    GameObject* targetObject = nullptr;     ///< the slot the copy is placed in
    GameObject* parentStar = nullptr;       ///< the star light
    SpaceSurface* targetSurface = nullptr;  ///< the copy's surface; none before a load
    AudioSource* music = nullptr;
    SpaceObject* shownPlanet = nullptr;  ///< the planet the copy shows; none before a load

    /// Registers in the universe registry, takes its children and audio source, and
    /// deactivates its object (the screen flow activates it).
    void Start() override;
    /// Turns the copy while the main view is not shown; keeps the music playing while
    /// sound is on and stopped while it is off.
    void Update() override;

    /// Places a copy of a random planet's model in the slot; nothing when the universe has
    /// no planet.
    void LoadRandomObject();
    /// Places a copy of this planet's model in the slot.
    void LoadObject(SpaceObject& planet);
    /// Destroys the copy and turns the slot by -200° about its vertical axis.
    void ClearObject();
};

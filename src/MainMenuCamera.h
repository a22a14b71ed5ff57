#pragma once
// The camera behind the main menu: shows a copy of a random planet in its slot, lit by its
// star light. Scene contract: child 0 the slot (targetObject), child 1 the star light
// (parentStar).

#include "platform/scene/Component.h"

class GameObject;
class SpaceObject;
class SpaceSurface;
class AudioSource;

class MainMenuCamera : public ComponentOf<MainMenuCamera> {
public:
    GameObject* targetObject = nullptr;  ///< the slot the copy is placed in
    GameObject* parentStar = nullptr;    ///< the star light
    SpaceSurface* targetSurface = nullptr;
    AudioSource* music = nullptr;
    SpaceObject* shownPlanet = nullptr;  ///< the planet the copy shows; none before a load

    /// Registers in the universe registry, takes its children and deactivates its object.
    void Start() override;
    /// Turns the copy while the menu is shown.
    void Update() override;

    /// Places a copy of a random planet's model in the slot.
    void LoadRandomObject();
    /// Destroys the copy and turns the slot by -200° about its vertical axis.
    void ClearObject();
};

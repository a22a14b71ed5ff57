#pragma once
// The constant-size icon drawn on a spacecraft when the camera is too far away to see its
// model. Sits on a sprite child of the spacecraft's scene object.

#include "platform/scene/Component.h"

class GameObject;
class SpaceObject;
class Spaceship;
class SpriteRenderer;

class SpaceshipMarker : public ComponentOf<SpaceshipMarker> {
public:
    GameObject* parentObject = nullptr;        ///< the spacecraft's scene object
    SpaceObject* parentComponent = nullptr;    ///< its SpaceObject
    SpriteRenderer* spriteRender = nullptr;    ///< the sprite
    Spaceship* spaceshipComponent = nullptr;   ///< the record (from the body's back link)

    void Start() override;
    void Update() override;
    /// Whether the marker shows for a camera at distance d (m) from its target.
    bool shouldShow(double cameraDistance) const;

    /// Gives a spacecraft's scene object its marker: a hidden sprite child with this component.
    static GameObject& addTo(GameObject& craft);
};

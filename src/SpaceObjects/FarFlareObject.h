#pragma once
// The camera-facing sprite on a body's far-flare child that keeps a distant body findable,
// sized from its brightness.

#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

class GameObject;
class SpaceObject;
class SpriteRenderer;

class FarFlareObject : public ComponentOf<FarFlareObject> {
public:
    GameObject* parentObject = nullptr;       ///< the body's scene object
    SpaceObject* parentComponent = nullptr;   ///< its SpaceObject
    SpriteRenderer* spriteRender = nullptr;   ///< the sprite on this object (added when missing)
    short blinkingIndex = 0;                  ///< 0..99, offsets the star twinkle
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  ///< sprite colour, RGBA 0..1
    float sizeFactor = 0.4f;                  ///< angular size factor of the sprite, radians
    /// Whether the body shows as a point this frame: its sprite, or for the Sun from afar
    /// the stars' pass (the sprite then left out).
    bool visible = false;

    /// Takes the parent body and the sprite, colours the sprite white and draws the twinkle
    /// offset from the scene's random source (0 without one).
    void Start() override;
    /// Shows or hides the sprite for the camera's distance and the body's kind, colour and
    /// brightness; a shown sprite faces the camera at a constant angular size. Leaves the
    /// sprite alone while the body is not initialised.
    void Update() override;
};

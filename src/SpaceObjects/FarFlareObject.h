#pragma once
// The camera-facing sprite on a body's far-flare child that keeps a distant body findable,
// sized from its brightness.

#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

class GameObject;
class SpaceObject;

class FarFlareObject : public ComponentOf<FarFlareObject> {
public:
    GameObject* parentObject = nullptr;       ///< the body's scene object
    SpaceObject* parentComponent = nullptr;   ///< its SpaceObject
    short blinkingIndex = 0;                  ///< 0..99, offsets the star twinkle
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  ///< sprite colour, RGBA 0..1
    float sizeFactor = 0.4f;                  ///< angular size factor of the sprite
    bool visible = false;                     ///< whether the sprite is drawn this frame

    /// Takes the parent body, colours the sprite white and draws the twinkle offset.
    void Start() override;
    /// Visibility, colour and size for this frame; filled in with the sky rendering.
    void Update() override;
};

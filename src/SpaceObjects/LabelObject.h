#pragma once
// The name label on a body's label child, shown only at the distances where the body
// matters to the view.

#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

#include <string>

class GameObject;
class SpaceObject;

class LabelObject : public ComponentOf<LabelObject> {
public:
    /// Where the text hangs from its position.
    enum class Anchor : int { UpperCenter = 0 };

    std::string text;                         ///< the parent scene object's name
    GameObject* parentObject = nullptr;       ///< the labelled body's scene object
    SpaceObject* parentComponent = nullptr;   ///< its SpaceObject
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  ///< text colour, RGBA 0..1
    int fontSize = 30;                        ///< points of the text mesh
    Anchor anchor = Anchor::UpperCenter;
    bool visible = false;  ///< whether the text is drawn this frame

    /// Takes the parent body and shows its name, white, anchored at its upper centre.
    void Start() override;
    /// Visibility, placement and size for this frame; filled in with the label rendering.
    void Update() override;
};

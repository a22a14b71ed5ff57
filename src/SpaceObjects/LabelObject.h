#pragma once
// The name label on a body's label child, shown only at the distances where the body
// matters to the view.

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

#include <glm/vec4.hpp>

#include <string>

class GameObject;
class SpaceObject;
class TextLabel;

class LabelObject : public ComponentOf<LabelObject> {
public:
    /// Where the text hangs from its position.
    enum class Anchor : int { UpperCenter = 0 };

    std::string text;                        ///< the parent scene object's name
    GameObject* parentObject = nullptr;      ///< the labelled body's scene object
    SpaceObject* parentComponent = nullptr;  ///< its SpaceObject
    TextLabel* meshRender = nullptr;         ///< the drawn text on this object (added when missing)
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  ///< text colour, RGBA 0..1
    int fontSize = 30;                        ///< points of the text mesh
    Anchor anchor = Anchor::UpperCenter;
    bool visible = false;     ///< whether the text is drawn this frame
    float sizeFactor = 0.0f;  ///< k of the last shown frame, metres (0 while hidden)
    /// The name found a place on the screen this frame (LabelLayout): drawn in screenBox.
    bool placed = false;
    UiRect screenBox;  ///< pixels, origin lower left, y up; meaningful while placed

    /// Takes the parent body and shows its name, white, font size 30, anchored at its upper
    /// centre.
    void Start() override;
    /// Shows the label only at the distances where its body matters to the view; a shown
    /// label faces the camera below its body at a size that follows the distance.
    void Update() override;

    /// The size factor k (metres) the label gets this frame; 0 when it is hidden.
    float labelSize() const;
};

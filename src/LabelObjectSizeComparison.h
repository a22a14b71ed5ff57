#pragma once
// The name under a body of the size comparison screen: on child 0 of every slot, it reads
// the slot's name and sits just below the body, upright and facing the camera, at a size
// that keeps names of up to six characters alike and shrinks longer ones in proportion.

#include "platform/scene/Component.h"

class GameObject;
class TextLabel;

class LabelObjectSizeComparison : public ComponentOf<LabelObjectSizeComparison> {
public:
    TextLabel* text = nullptr;           ///< the 3D text on this object (added when absent)
    GameObject* parentObject = nullptr;  ///< the slot this label names
    TextLabel* meshRender = nullptr;     ///< what draws the text: the same component here

    /// Anchors the text at its upper centre, white, font size 30.
    void Start() override;
    /// Text, size, place and orientation from the slot.
    void Update() override;

    /// The label's local scale for a slot of local scale s (scene units) and a text of
    /// length characters: 80 / (s × max(length, 6)), times 0.9^(10 − s / 10) below s = 100.
    static float labelScale(float slotScale, int length);
};

#pragma once
// Where the interface goes on a phone's screen. Held upright, the landscape layout's narrow
// right-hand columns and bottom row would cut or crowd their captions, so the main view's
// buttons take wider columns and rows of their own and the menu and the information panel
// take most of the width. On its side the screen is too low for the columns of buttons a
// fingertip tall, so they spread over two columns and the bottom row. Each box is given to
// the named object's layout as its upright or short anchors (RectTransform::Shape); a turned
// screen switches between them at once.

#include <string>
#include <vector>

class GameObject;

class PhoneLayout {
public:
    PhoneLayout() = delete;

    /// Gives the boxes to the interface under the canvas. Returns the names it found no
    /// object for (none when the interface is as this layout knows it).
    static std::vector<std::string> apply(GameObject& canvas);
};

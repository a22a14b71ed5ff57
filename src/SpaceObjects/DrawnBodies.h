#pragma once
// What the user sees of each body this frame — its surface, its far flare, its name — and
// which of them is drawn nearest a point of the screen: a tap takes what it lands on.

#include <glm/vec2.hpp>

class GameObject;
class SpaceObject;

class DrawnBodies {
public:
    DrawnBodies() = delete;

    /// Pixels on the screen from the point to the nearest thing drawn for the body: 0 on its
    /// disc or its name, the distance to the disc's edge, the flare's centre or the name's
    /// box otherwise; negative when nothing of it is drawn (behind the camera, inactive, no
    /// flare or name shown and a disc under a pixel).
    static float distanceTo(const SpaceObject& body, glm::vec2 screenPoint);
    /// The star system, star, planet or moon drawn nearest the point, within reach pixels;
    /// on a tie (a point on two discs) the one nearer the camera. None when nothing drawn
    /// lies within reach.
    static GameObject* nearest(glm::vec2 screenPoint, float reach);
};

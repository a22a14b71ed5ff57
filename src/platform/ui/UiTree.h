#pragma once
// The walk over the interface that both the drawing and the input pass make: every active
// object under every active canvas, in drawing order (canvases by sorting order, then tree
// order; an object before its children), each with its screen rectangle.

#include "UiRect.h"

#include <glm/vec2.hpp>

#include <vector>

class GameObject;
class Scene;
class Transform;

class UiTree {
public:
    struct Node {
        GameObject* object = nullptr;
        UiRect rect;    ///< pixels, y up
        int depth = 0;  ///< 0 for the canvas object itself
    };

    /// The active interface objects of the scene for a screen size in pixels.
    static std::vector<Node> collect(const Scene& scene, glm::vec2 screenSize);
    /// The object reached from `from` by child indices; nullptr when a step is missing.
    static GameObject* follow(Transform& from, const std::vector<int>& path);
};

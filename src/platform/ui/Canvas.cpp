/*
 * Derives the interface text size from the screen. Start stores it on the canvas, and fontSizeOf
 * finds it by climbing from the object itself through its parents to the nearest canvas.
 */
#include "Canvas.h"

#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

void Canvas::Start() {
    if (scene() && services().input) {
        fontSize = fontSizeFor(services().input->screenWidth, services().input->pixelRatio);
        pixelRatio = std::max(1.0f, services().input->pixelRatio);
    }
}

int Canvas::fontSizeOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* canvas = t->gameObject().getComponent<Canvas>())
            return std::max(1, canvas->fontSize);
    return 16;
}

int Canvas::fontSizeFor(int screenWidth) {
    return std::max(1, screenWidth / 50);
}

int Canvas::fontSizeFor(int screenWidth, double pixelRatio) {
    // A screen of one pixel per point keeps the plain rule, whatever its width.
    const int floor = pixelRatio > 1.0 ? int(std::lround(MinimumPoints * pixelRatio)) : 1;
    // The larger wins: 1080 pixels at ratio 3 give 21 by width but 33 by the floor, so 33.
    return std::max(fontSizeFor(screenWidth), floor);
}

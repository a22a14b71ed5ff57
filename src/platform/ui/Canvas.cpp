#include "Canvas.h"

#include "Globals.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/Services.h"
#include "platform/scene/Scene.h"

#include <algorithm>

void Canvas::Start() {
    if (scene() && services().input)
        Globals::FONT_SIZE = fontSizeFor(services().input->screenWidth);
}

int Canvas::fontSizeFor(int screenWidth) {
    return std::max(1, screenWidth / 50);
}

#include "InputSnapshot.h"

#include <algorithm>

void InputSnapshot::beginFrame() {
    for (int b = 0; b < 3; ++b) {
        mouseDown[b] = false;
        mouseUp[b] = false;
    }
    scroll = glm::vec2(0.0f);
    keysDown.clear();
    keyPresses.clear();
    keysUp.clear();
    textTyped.clear();
    backPressed = false;

    // A finger that lifted last frame is gone; one that is still down counts as resting until
    // this frame's events say it moved, so a stale delta never reads as fresh motion.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) {
                                     return t.phase == TouchPhase::Ended ||
                                            t.phase == TouchPhase::Canceled;
                                 }),
                  touches.end());
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
}

void InputSnapshot::pressKey(const KeyName& k) {
    keysDown.insert(k);
    ++keyPresses[k];
    keysHeld.insert(k);
    if (k == "escape") backPressed = true;
}

void InputSnapshot::releaseKey(const KeyName& k) {
    keysUp.insert(k);
    keysHeld.erase(k);
}

void InputSnapshot::consumeKey(const KeyName& k) {
    keysDown.erase(k);
    keyPresses.erase(k);
}

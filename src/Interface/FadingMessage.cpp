#include "FadingMessage.h"

#include "Globals.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

#include <algorithm>

void FadingMessage::Start() {
    if (Transform* child = transform().child(0))
        messageText = child->gameObject().getComponent<UiTextLabel>();
    timeSeconds = totalTime;
    textColor = glm::vec4(0.0f, 1.0f, 1.0f, 1.0f);
}

float FadingMessage::alphaAt(float t) {
    if (t < fadeInTime) return t / fadeInTime;
    if (t <= fadeOutTime) return 1.0f;
    return (totalTime - t) / (totalTime - fadeOutTime);
}

void FadingMessage::Update() {
    if (timeSeconds < totalTime) {
        // A frame rate of zero or less (not measured yet) would stall the message on
        // screen for good; such a frame ends it instead.
        timeSeconds += Globals::fps > 0.0f ? 1.0f / Globals::fps : totalTime;
        textColor.a = std::max(0.0f, alphaAt(timeSeconds));
        if (messageText) {
            messageText->color = textColor;
            messageText->enabled = true;
        }
        return;
    }
    if (messageText) messageText->enabled = false;
    if (Globals::newMessage) {
        if (messageText) messageText->text = Globals::newMessageText;
        timeSeconds = 0.0f;
        Globals::newMessage = false;
    }
}

#pragma once
// The message line every part of the system uses to tell the user something: a posted
// message fades in over half a second, stays, and fades out, two seconds in all. The channel
// holds one message: one posted while another shows waits until that one has faded out, and
// a later post before then replaces it.

#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

class UiTextLabel;

class FadingMessage : public ComponentOf<FadingMessage> {
public:
    static constexpr float fadeInTime = 0.5f;   ///< seconds
    static constexpr float fadeOutTime = 1.0f;  ///< seconds
    static constexpr float totalTime = 2.0f;    ///< seconds a message is on screen

    UiTextLabel* messageText = nullptr;           ///< child 0's label; none when absent
    float timeSeconds = totalTime;                ///< age of the shown message, s; totalTime: idle
    glm::vec4 textColor{0.0f, 1.0f, 1.0f, 1.0f};  ///< cyan; its alpha fades

    /// Takes the label and goes idle.
    void Start() override;
    /// Ages and fades the shown message; while idle, hides the label and takes a waiting
    /// message from Globals::newMessage / newMessageText.
    void Update() override;

    /// Alpha of a message t seconds old: 2t while fading in, 1, then 2 - t.
    static float alphaAt(float t);
};

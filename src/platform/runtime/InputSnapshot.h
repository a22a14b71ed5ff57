#pragma once
// What the user did during one frame: filled once per frame by the window or by a script,
// read by every component in that frame, never changed while the frame runs.

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       ///< pixels, origin bottom-left, y up
    glm::vec2 deltaPosition{0.0f};  ///< pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
    /// How long the finger has been down, in seconds, by the platform's own event times (as of
    /// its latest event); negative when the platform does not tell. A slow frame must not
    /// turn a quick tap into a press: frames alone would measure the tap by their spacing.
    float heldSeconds = -1.0f;
};

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };

/// Keys by name: "a".."z", "0".."9", "space", "escape", "enter", "tab", "backspace",
/// "left", "right", "up", "down", "pageup", "pagedown", "home", "end", "f1".."f12",
/// "plus", "minus", "comma", "period", "slash", "lshift", "rshift", "lctrl", "rctrl".
using KeyName = std::string;

struct InputSnapshot {
    std::vector<Touch> touches;

    glm::vec2 mousePosition{0.0f};  ///< pixels, origin bottom-left, y up
    bool mousePresent = false;      ///< a mouse pointer is over the window
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};  ///< went down this frame
    bool mouseUp[3] = {false, false, false};    ///< went up this frame
    glm::vec2 scroll{0.0f};                     ///< wheel steps this frame, y positive away from the user

    std::set<KeyName> keysHeld;
    std::set<KeyName> keysDown;  ///< went down this frame
    /// How many times each key went down this frame: a slow frame can take several quick
    /// presses of one key, and each of them is the user's ("." five times is five steps).
    std::map<KeyName, int> keyPresses;
    std::set<KeyName> keysUp;    ///< went up this frame
    std::string textTyped;       ///< characters typed this frame (UTF-8)

    bool backPressed = false;    ///< the platform's back key (Escape on desktop)
    bool quitRequested = false;  ///< the window was asked to close

    int screenWidth = 1280;   ///< pixels
    int screenHeight = 720;   ///< pixels
    /// Screen pixels per window point: 2 or more on a high-density screen, where a finger
    /// covers twice the pixels.
    float pixelRatio = 1.0f;

    bool getMouseButton(MouseButton b) const { return mouseHeld[static_cast<int>(b)]; }
    bool getMouseButtonDown(MouseButton b) const { return mouseDown[static_cast<int>(b)]; }
    bool getMouseButtonUp(MouseButton b) const { return mouseUp[static_cast<int>(b)]; }
    bool getKey(const KeyName& k) const { return keysHeld.count(k) != 0; }
    bool getKeyDown(const KeyName& k) const { return keysDown.count(k) != 0; }
    bool getKeyUp(const KeyName& k) const { return keysUp.count(k) != 0; }
    /// The presses of the key this frame (0 when it did not go down).
    int getKeyPresses(const KeyName& k) const {
        const auto it = keyPresses.find(k);
        return it == keyPresses.end() ? 0 : it->second;
    }
    int touchCount() const { return static_cast<int>(touches.size()); }

    /// A key goes down (one more press this frame) or up; Escape is also the back key. Every
    /// source of input (window, page, script) records keys through these two.
    void pressKey(const KeyName& k);
    void releaseKey(const KeyName& k);
    /// Takes every press of the key out of this frame (it was someone's alone).
    void consumeKey(const KeyName& k);

    /// Clears the per-frame edges (down/up, scroll, typed text, ended touches) and keeps
    /// what is held, ready for the next frame's events.
    void beginFrame();
};

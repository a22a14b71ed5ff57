#pragma once
// The engine and warp controls of a spacecraft in free flight: the engine switch with its
// lit picture and throttle slider while the engine has fuel and the warp is off; for the warp
// ship, the warp start or stop button and the warp-factor slider. Taking the camera off a
// warp ship in warp winds the warp down.
//
// Scene contract: child 0 engineButtonObject (its children: 0 engineButton, 1 engineOnPicture
// with the image engineOnImage, 2 engineSlider); child 1 warpButtons (its children:
// 0 warpStart, 1 warpStop, 2 warpSlider).

#include "platform/scene/Component.h"

class GameObject;
class Image;
class Spaceship;

class EngineButtons : public ComponentOf<EngineButtons> {
public:
    GameObject* engineButtonObject = nullptr;
    GameObject* engineButton = nullptr;
    GameObject* engineOnPicture = nullptr;
    Image* engineOnImage = nullptr;
    GameObject* engineSlider = nullptr;
    GameObject* warpButtons = nullptr;
    GameObject* warpStart = nullptr;
    GameObject* warpStop = nullptr;
    GameObject* warpSlider = nullptr;

    void Start() override;
    void Update() override;
    /// The engine switch: on at 1 g when off, off otherwise.
    static void engineClick();
    /// The spacecraft in free flight the camera looks at; none for any other target.
    static Spaceship* flownCraft();
    /// Whether the engine of that craft can still fire (fuel left, or the ramjet).
    static bool engineUsable(const Spaceship* craft);
};

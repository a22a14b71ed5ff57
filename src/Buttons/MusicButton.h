#pragma once
// The sound switch: reads "SoundEnabled" (default 1) when it starts and shows the picture of
// the current state; its pictures call UniverseManager::disableSound (the "on" picture) and
// enableSound (the "off" picture), which persist the choice.
//
// Scene contract: child 0 buttonMusicOn, child 1 buttonMusicOff.

#include "platform/scene/Component.h"

class GameObject;

class MusicButton : public ComponentOf<MusicButton> {
public:
    GameObject* buttonMusicOn = nullptr;   ///< shown while sound is on
    GameObject* buttonMusicOff = nullptr;  ///< shown while sound is off

    /// Globals::soundEnabled = ("SoundEnabled", default 1) ≠ 0; shows its picture.
    void Start() override;
    /// Follows Globals::soundEnabled, whoever changed it.
    void Update() override;

private:
    void refresh();
};

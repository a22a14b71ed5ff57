#pragma once
// The sound switch: reads "SoundEnabled" (default 1) when it starts and shows the picture of
// the current state; its pictures call UniverseManager::disableSound (the "on" picture) and
// enableSound (the "off" picture), which persist the choice.
//
// Where the audio device is silent (no sound output) the "off" picture shows, captioned
// NoDeviceCaption, whatever the choice.
//
// Scene contract: child 0 buttonMusicOn, child 1 buttonMusicOff (its child 0 the caption).

#include "platform/scene/Component.h"

#include <string>

class GameObject;

class MusicButton : public ComponentOf<MusicButton> {
public:
    GameObject* buttonMusicOn = nullptr;   ///< shown while sound is on
    GameObject* buttonMusicOff = nullptr;  ///< shown while sound is off or cannot be heard

    static constexpr const char* NoDeviceCaption = "No audio device";

    /// Globals::soundEnabled = ("SoundEnabled", default 1) ≠ 0; shows its picture.
    void Start() override;
    /// Follows Globals::soundEnabled, whoever changed it.
    void Update() override;

    /// True when the scene's audio device reaches no loudspeaker.
    bool noDevice() const;

private:
    void refresh();
    std::string offCaption_;
};

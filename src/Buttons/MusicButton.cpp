#include "MusicButton.h"

#include "Globals.h"
#include "platform/runtime/AudioDevice.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

void MusicButton::Start() {
    buttonMusicOn = gameObject().child(0);
    buttonMusicOff = gameObject().child(1);
    // Without a store there is nothing to have turned sound off: the default, on.
    const PreferenceStore* p = scene() ? services().preferences : nullptr;
    Globals::soundEnabled = (p ? p->getInt("SoundEnabled", 1) : 1) != 0;
    refresh();
}

void MusicButton::Update() {
    refresh();
}

bool MusicButton::noDevice() const {
    const AudioDevice* audio = scene() ? services().audio : nullptr;
    return audio && audio->silent();
}

void MusicButton::refresh() {
    // Without a loudspeaker "Sound: on" would be a promise nobody hears kept: the switch says
    // so, and the choice stays stored for a machine that has one.
    const bool silent = noDevice();
    // The fullest cinematic stage of the main view shows nothing but the sky.
    const bool hidden =
        Globals::mainScreenView && Globals::cinematicModeStatus == CinematicModeStatus::Full;
    if (buttonMusicOn) buttonMusicOn->setActive(Globals::soundEnabled && !silent && !hidden);
    if (buttonMusicOff) {
        buttonMusicOff->setActive((!Globals::soundEnabled || silent) && !hidden);
        Transform* text = buttonMusicOff->transform().child(0);
        if (UiTextLabel* caption =
                text ? text->gameObject().getComponent<UiTextLabel>() : nullptr) {
            if (offCaption_.empty()) offCaption_ = caption->text;
            caption->text = silent ? std::string(NoDeviceCaption) : offCaption_;
        }
    }
}

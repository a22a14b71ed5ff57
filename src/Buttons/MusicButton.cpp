#include "MusicButton.h"

#include "Globals.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"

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

void MusicButton::refresh() {
    if (buttonMusicOn) buttonMusicOn->setActive(Globals::soundEnabled);
    if (buttonMusicOff) buttonMusicOff->setActive(!Globals::soundEnabled);
}

#pragma once
// The back key (escape on the desktop) on the screens reached from the main view and from
// the main menu: it does what the screen's own way-back button does, so a newcomer who
// opened the information screen or the settings can leave them the way they left the main
// view. The main view's own back key stays with InterfaceManager.

#include "platform/scene/Component.h"

class ScreenBackKey : public ComponentOf<ScreenBackKey> {
public:
    /// After the interface manager, so that a back key that just left the main view for the
    /// menu is not taken a second time here.
    int executionOrder() const override { return 10; }
    /// Reads the scene's input (Services::input): a back key with no text field holding the
    /// keyboard presses the way-back button of the screen that is shown.
    void Update() override;

    /// Presses the way-back button of the first shown screen among the information screen,
    /// the size comparison, the settings, the credits and the tutorials. False when none of
    /// them is shown.
    static bool goBack();
};

/*
 * Turns a back or escape press into a press on the way-back button of the screen being shown.
 * Update() filters the input, then goBack() walks a fixed table of screens and button names and
 * stops at the first shown screen with an active button.
 */
#include "Interface/ScreenBackKey.h"

#include "Interface/InterfaceManager.h"
#include "Interface/KeyboardFocus.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

namespace {

// Holds the address of the static screen pointer, not its value, so a screen created or cleared
// later is seen at the next press.
struct WayBack {
    GameObject** screen;
    const char* button;
};

// The buttons, not the operations behind them, are pressed: the settings' way back also
// cancels the pending choices, and each screen keeps that wiring in one place.
const WayBack WaysBack[] = {
    {&InterfaceManager::spaceshipDetailsScreen, "SpaceshipDetailsBack"},
    {&InterfaceManager::spaceshipDesignScreen, "SpaceshipDesignBack"},
    {&InterfaceManager::objectInfoScreen, "ObjectInfoBack"},
    {&InterfaceManager::sizeComparisonScreen, "SizeComparisonBack"},
    {&InterfaceManager::configScreen, "ConfigBack"},
    {&InterfaceManager::creditsScreen, "CreditsBack"},
    {&InterfaceManager::tutorialsScreen, "TutorialsBack"},
};

}  // namespace

void ScreenBackKey::Update() {
    if (!scene() || !services().input) return;
    const InputSnapshot& input = *services().input;
    if (!input.backPressed && !input.getKeyDown("escape")) return;
    // While a text field has the keyboard the key belongs to that field; SearchBox, for one,
    // closes on it.
    if (KeyboardFocus::held()) return;
    goBack();
}

bool ScreenBackKey::goBack() {
    for (const WayBack& way : WaysBack) {
        GameObject* screen = *way.screen;
        if (!screen || !screen->activeInHierarchy()) continue;
        Transform* child = screen->transform().find(way.button);
        Button* button = child ? child->gameObject().getComponent<Button>() : nullptr;
        // A shown screen whose button is missing or inactive does not end the search; the next
        // table entry is tried.
        if (button && child->gameObject().activeInHierarchy()) return button->press();
    }
    return false;
}

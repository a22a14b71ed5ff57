/*
 * Fills the main view with the target's name and facts, the time controls, the spacecraft status
 * lines and the link buttons. build finds the view as child 0 of the canvas, and buildMainView
 * runs a helper per group and then adds the message line and the debug readout. The objects get
 * component classes that look after them, while presses that need the application go through
 * withManager. InterfaceBuilder has to have run first, because the panels and the credits text
 * come from it.
 */
#include "app/assembly/MainViewBuilder.h"

#include "Buttons/MainMenuButton.h"
#include "Buttons/NasaButton.h"
#include "Buttons/TimeDirectionButton.h"
#include "Buttons/TimeFastForwardControl.h"
#include "Buttons/TimeLockButton.h"
#include "Buttons/WikipediaButton.h"
#include "Constants.h"
#include "Globals.h"
#include "Interface/CreditsAnimation.h"
#include "Interface/CurrentDate.h"
#include "Interface/DebugInfo.h"
#include "Interface/FadingMessage.h"
#include "Interface/InterfaceManager.h"
#include "Interface/LaunchWindowDropdown.h"
#include "Interface/OverlayLayout.h"
#include "Interface/SelectedObjectInfo.h"
#include "Interface/SelectedObjectName.h"
#include "Interface/SpaceshipsStatusTexts.h"
#include "Interface/TimeScale.h"
#include "SpaceObjects/Universe.h"
#include "UniverseManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTextLabel.h"

#include <functional>
#include <string>

namespace {

const glm::vec4 LitColour{0.15f, 0.45f, 0.30f, 0.95f};

/// A pressable picture filling its holder, with a caption.
GameObject& picture(GameObject& holder, const std::string& name, const std::string& text,
                    glm::vec4 colour, std::function<void()> onClick = {}) {
    GameObject& object = holder.createChild(name);
    OverlayLayout::box(object, 0.0f, 0.0f, 1.0f, 1.0f);
    object.addComponent<Image>(colour);
    Button& b = object.addComponent<Button>();
    // Without a handler the Button gets no listener here, as with the time direction and lock
    // pictures, which are passed none.
    if (onClick) b.onClick.addListener(std::move(onClick));
    UiTextLabel& caption = OverlayLayout::richLabel(object, "Text", "", 0.0f, 0.0f, 1.0f, 1.0f,
                                                    TextAlignment::MiddleCenter);
    caption.text = text;
    return object;
}

// Looked up at each press and not once while building, so a manager set later is still found. The
// cast gives null for a missing manager and for one of another type.
UniverseManager* manager() {
    return dynamic_cast<UniverseManager*>(Universe::universeManager);
}

// Without a manager the operation is dropped silently and the button has no effect.
void withManager(const std::function<void(UniverseManager&)>& op) {
    if (UniverseManager* m = manager()) op(*m);
}

/// The same way back as the back key: the main view off, the menu on.
void backToMainMenu() {
    // The two screens are switched even without a manager; only the manager's own step is left out
    // then.
    if (InterfaceManager::mainScreen) InterfaceManager::mainScreen->setActive(false);
    withManager([](UniverseManager& m) { m.EnterMainMenuScreen(); });
    if (InterfaceManager::mainMenuScreen) InterfaceManager::mainMenuScreen->setActive(true);
    // The press that led here began on a button of the view that is now hidden. Both flags are
    // cleared by hand so that the menu does not start with a press or a drag still marked as going
    // on.
    Globals::pressingButton = false;
    Globals::movingSlider = false;
}

void buildTimeControls(GameObject& main) {
    OverlayLayout::richLabel(main, "TimeScale", "", 0.015f, 0.10f, 0.45f, 0.145f,
                             TextAlignment::LowerLeft)
        .gameObject()
        .addComponent<TimeScale>();
    // The date, and under it, smaller, the light-time note (a child reaching below it).
    UiTextLabel& date = OverlayLayout::richLabel(main, "CurrentDate", "", 0.015f, 0.055f, 0.45f,
                                                 0.10f, TextAlignment::LowerLeft);
    // The box is measured in fractions of the date's box, which is 0.045 of the screen high. Its
    // lower edge is therefore at 0.055 - 0.85 × 0.045 = 0.017, still on the screen.
    UiTextLabel& note = OverlayLayout::label(date.gameObject(), "LightTimeNote", "", 0.0f, -0.85f,
                                             1.0f, 0.0f, TextAlignment::LowerLeft);
    note.color = glm::vec4(0.75f, 0.85f, 1.0f, 1.0f);
    date.gameObject().addComponent<CurrentDate>();

    // The three time holders form one row with gaps of 0.01: 0.46 to 0.54, 0.55 to 0.63 and 0.64
    // to 0.76. FlightControlsBuilder carries the row on with the cinematic button from 0.77, so a
    // wider holder here would run into its neighbour.
    GameObject& direction =
        OverlayLayout::holder(main, "TimeDirectionButton", 0.46f, 0.02f, 0.54f, 0.08f);
    picture(direction, "Forward", "Forward", OverlayLayout::ButtonColour);
    picture(direction, "Backward", "Backward", OverlayLayout::ButtonColour);
    direction.addComponent<TimeDirectionButton>();

    GameObject& lock = OverlayLayout::holder(main, "TimeLockButton", 0.55f, 0.02f, 0.63f, 0.08f);
    picture(lock, "Locked", "Locked", LitColour);
    picture(lock, "Unlocked", "Lock", OverlayLayout::ButtonColour);
    lock.addComponent<TimeLockButton>();

    GameObject& ff =
        OverlayLayout::holder(main, "TimeFastForwardControl", 0.64f, 0.02f, 0.76f, 0.08f);
    // Each picture asks for a fixed state, true to start and false to stop, and not for a toggle,
    // so the meaning of a press does not depend on the current state.
    picture(ff, "FastForward", "To window", OverlayLayout::ButtonColour,
            [] { withManager([](UniverseManager& m) { m.SetTimeFastForward(true); }); });
    picture(ff, "FastForwardActive", "Stop", LitColour,
            [] { withManager([](UniverseManager& m) { m.SetTimeFastForward(false); }); });
    ff.addComponent<TimeFastForwardControl>();

    // The spacecraft panel: the followed craft's clock, the next lift-off or launch window,
    // and (child 5) the launch-window list whose showing it decides.
    GameObject& status = OverlayLayout::panel(main, "SpaceshipsStatusTexts");
    OverlayLayout::richLabel(status, "SelectedSpaceshipDate", "", 0.20f, 0.865f, 0.6f, 0.92f);
    OverlayLayout::richLabel(status, "NextLaunchLine1", "", 0.015f, 0.30f, 0.6f, 0.34f);
    OverlayLayout::richLabel(status, "NextLaunchLine2", "", 0.015f, 0.26f, 0.6f, 0.30f);
    OverlayLayout::richLabel(status, "MinDistance", "", 0.015f, 0.205f, 0.6f, 0.26f,
                             TextAlignment::UpperLeft);
    // This caption is child 4. Moving it behind the list, or adding another child before the list,
    // would shift the list away from index 5.
    OverlayLayout::label(status, "SpaceshipClockCaption", "On-board clock:", 0.015f, 0.865f, 0.20f,
                         0.92f);
    GameObject& list =
        OverlayLayout::holder(status, "LaunchWindowDropdown", 0.015f, 0.15f, 0.34f, 0.20f);
    list.addComponent<Image>(OverlayLayout::ButtonColour);
    OverlayLayout::richLabel(list, "Caption", "", 0.03f, 0.0f, 0.97f, 1.0f,
                             TextAlignment::MiddleLeft);
    // The Dropdown goes on first, so it is there when LaunchWindowDropdown joins the same object.
    list.addComponent<Dropdown>();
    list.addComponent<LaunchWindowDropdown>();
    // Added once all six children exist, since it reaches the list by its index.
    status.addComponent<SpaceshipsStatusTexts>();
}

void buildTargetTexts(GameObject& main) {
    // The name stands directly on top of the facts, whose box ends at 0.80. The facts are aligned
    // to their upper edge, so longer ones grow downwards, away from the name.
    UiTextLabel& name = OverlayLayout::richLabel(main, "SelectedObjectName", "", 0.015f, 0.80f,
                                                 0.5f, 0.86f, TextAlignment::MiddleLeft);
    name.bold = true;
    name.gameObject().addComponent<SelectedObjectName>();
    // A spacecraft's facts run longest: on a low screen they shrink rather than run into
    // its target's line below them.
    UiTextLabel& facts = OverlayLayout::richLabel(main, "SelectedObjectInfo", "", 0.015f, 0.35f,
                                                  0.5f, 0.80f, TextAlignment::UpperLeft);
    facts.shrinkToFit = true;
    facts.gameObject().addComponent<SelectedObjectInfo>();
}

void buildLinkButtons(GameObject& main) {
    // The three link buttons form a column at the right edge, each 0.06 high with gaps of 0.01:
    // this one from 0.80 to 0.86, then 0.73 to 0.79 and 0.66 to 0.72. The open list of steering
    // choices reaches up to 0.62 and stays below them.
    GameObject& menu = OverlayLayout::holder(main, "MainMenuButton", 0.86f, 0.80f, 0.985f, 0.86f);
    picture(menu, "MainMenu", "Main menu", OverlayLayout::ButtonColour, backToMainMenu);
    menu.addComponent<MainMenuButton>();

    GameObject& wiki = OverlayLayout::holder(main, "WikipediaButton", 0.86f, 0.73f, 0.985f, 0.79f);
    picture(wiki, "Encyclopedia", "Encyclopedia", OverlayLayout::ButtonColour,
            [] { withManager([](UniverseManager& m) { m.OpenWikipedia(); }); });
    wiki.addComponent<WikipediaButton>();

    GameObject& nasa = OverlayLayout::holder(main, "NasaButton", 0.86f, 0.66f, 0.985f, 0.72f);
    picture(nasa, "NasaInfo", "NASA page", OverlayLayout::ButtonColour,
            [] { withManager([](UniverseManager& m) { m.OpenNasaInfo(); }); });
    nasa.addComponent<NasaButton>();
}

}  // namespace

void MainViewBuilder::buildMainView(GameObject& main) {
    buildTargetTexts(main);
    buildTimeControls(main);
    buildLinkButtons(main);

    GameObject& message = OverlayLayout::holder(main, "FadingMessage", 0.2f, 0.22f, 0.8f, 0.28f);
    // Only the label is disabled. Its holder stays active, so the FadingMessage sits on an active
    // object while no text is shown.
    OverlayLayout::richLabel(message, "Text", "", 0.0f, 0.0f, 1.0f, 1.0f,
                             TextAlignment::MiddleCenter)
        .enabled = false;
    message.addComponent<FadingMessage>();

    // The frame-rate readout is a developer's aid: built always, shown only in builds that ask.
    GameObject& debugInfo = OverlayLayout::richLabel(main, "DebugInfo", "", 0.78f, 0.02f, 0.985f,
                                                     0.07f, TextAlignment::LowerRight)
                                .gameObject();
    debugInfo.addComponent<DebugInfo>();
    // Switches the whole object and not just the label, so the DebugInfo component goes off
    // together with its text.
    debugInfo.setActive(Constants::SHOW_FPS);
}

void MainViewBuilder::build(Scene& scene) {
    GameObject* canvas = scene.find("Canvas");
    // Fewer than the eleven panels means that the canvas is not the expected one, and then not
    // even the main view is filled. The check also covers index 6, used below for the credits
    // panel.
    if (!canvas || canvas->transform().childCount() < 11) return;
    buildMainView(canvas->transform().child(0)->gameObject());
    // The credits text rises through its panel and starts again from below.
    if (Transform* credits = canvas->transform().child(6)->find("CreditsText"))
        credits->gameObject().addComponent<CreditsAnimation>();
}

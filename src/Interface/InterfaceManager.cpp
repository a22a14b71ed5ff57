/*
 * Runs the sliders and the back key of the interface. Start() looks up the panels, sets the font
 * size and builds the sliders. From then on each Update() re-places the bands if the screen size
 * changed, works out which sliders belong on the screen, handles input, and then applies
 * visibility and copies the shared values back into the sliders. A press goes through began() and
 * a drag through moved(); both write the time scale or the budget by way of setTimeScale() and
 * setDeltaV(). Globals::movingSlider carries the drag from one frame to the next.
 */
#include "InterfaceManager.h"

#include "Interface/KeyboardFocus.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "UniverseManager.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace {

// A missing child gives null, which is why each use of a panel below tests it first.
GameObject* panel(GameObject& canvas, int index) {
    Transform* t = canvas.transform().child(static_cast<std::size_t>(index));
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

// Hands out the addresses of the globals, not their values, so the interface's input writes the
// same flags that the drag handling here reads and clears.
UiGestureFlags InterfaceManager::gestureFlags() {
    return UiGestureFlags{&Globals::pressingButton, &Globals::movingSlider};
}

// The static names are references into the record, so assigning a fresh one sets them all to null
// in place. The sliders and their parents are members of the instance and keep their values.
void InterfaceManager::clearPanels() {
    state = InterfaceManagerState{};
}

// Without a scene or its input, the sizes fall back to 1280 by 720 at a pixel ratio of 1.
void InterfaceManager::Start() {
    int screenWidth = 1280;
    int screenHeight = 720;
    double pixelRatio = 1.0;
    if (scene() && services().input) {
        screenWidth = services().input->screenWidth;
        screenHeight = services().input->screenHeight;
        pixelRatio = services().input->pixelRatio;
    }
    // Must come before the sliders are built, since the band height is twice this size: a font
    // size of 20 gives bands 40 high.
    Globals::FONT_SIZE = Canvas::fontSizeFor(screenWidth, pixelRatio);

    canvas = &gameObject();
    mainScreen = panel(*canvas, 0);
    spaceshipDesignScreen = panel(*canvas, 1);
    spaceshipDetailsScreen = panel(*canvas, 2);
    objectInfoScreen = panel(*canvas, 3);
    sizeComparisonScreen = panel(*canvas, 4);
    mainMenuScreen = panel(*canvas, 5);
    creditsScreen = panel(*canvas, 6);
    tutorialsScreen = panel(*canvas, 7);
    configScreen = panel(*canvas, 8);
    modeSelectionScreen = panel(*canvas, 10);

    const int bandHeight = 2 * Globals::FONT_SIZE;
    if (mainScreen) {
        timeSliderParent = &mainScreen->createChild("Time Slider");
        // Along the top edge of the screen.
        timeSlider.initSlider(0, screenHeight, screenWidth, bandHeight, 1, 1e8, true,
                              *timeSliderParent, glm::vec4(0.0f, 1.0f, 1.0f, 1.0f));
    }
    if (spaceshipDesignScreen) {
        // The launch-date chart covers the design screen while it is open; the budget's band
        // must not take the taps meant for the chart.
        for (std::size_t i = 0; i < spaceshipDesignScreen->transform().childCount(); ++i) {
            // Matched by name, so renaming the page object without changing LaunchChartPageName
            // would leave the budget's band showing over the open chart.
            GameObject& child = spaceshipDesignScreen->transform().child(i)->gameObject();
            if (child.name == LaunchChartPageName) launchChartPage = &child;
        }
        auto makeParent = [&](const char* name) {
            GameObject& object = spaceshipDesignScreen->createChild(name);
            object.transform().setLocalPosition(glm::vec3(0.0f));
            object.transform().setLocalScale(glm::vec3(1.0f));
            rectTransfromSpaceshipDesign = &object.addComponent<RectTransform>();
            rectTransfromSpaceshipDesign->pivot = glm::vec2(0.5f);
            rectTransfromSpaceshipDesign->stretch();
            return &object;
        };
        // Both bands lie just below the middle of the screen; only one shows at a time.
        deltaVSliderParent = makeParent("Delta-v Slider");
        // This slider works in m/s, while the warp slider below works in multiples of c;
        // setDeltaV() and began() convert between the two.
        deltaVSlider.initSlider(0, screenHeight / 2, screenWidth, bandHeight, 1, 3e8, false,
                                *deltaVSliderParent, glm::vec4(1.0f));
        warpSliderParent = makeParent("Warp Slider");
        warpSlider.initSlider(0, screenHeight / 2, screenWidth, bandHeight, 1, 10000, false,
                              *warpSliderParent, glm::vec4(1.0f));
    }
    // Update() compares these with the current screen and moves the bands only when they differ.
    builtWidth_ = screenWidth;
    builtHeight_ = screenHeight;
    built_ = true;
}

// A locked clock ignores the value silently; Update() then returns the bar to the unchanged scale.
void InterfaceManager::setTimeScale(int64_t newTimeScale) {
    if (!Globals::timeLock) Globals::timeScale = newTimeScale;
}

// The one path by which both design sliders change the budget. It is held in m/s whichever slider
// was dragged: warp 5 arrives as 5c, and dividing by c hands 5 back to the warp slider.
void InterfaceManager::setDeltaV(double newDeltaV) {
    SpaceshipDesignScreen::deltaV = newDeltaV;
    if (SpaceshipDesign* design = Universe::spaceshipDesign) design->calculateTravelParameters();
    deltaVSlider.setSliderValue(SpaceshipDesignScreen::deltaV);
    warpSlider.setSliderValue(SpaceshipDesignScreen::deltaV / Constants::c);
}

// The flag stays set until a touch ends, the left mouse button is released or the back key leaves
// the main view.
void InterfaceManager::ButtonPressed() {
    Globals::pressingButton = true;
}

// Repeats the positions used in Start(), so a change to the layout has to be made in both. On a
// screen 720 high, the time band is placed at 720 and the design bands at 360. A slider without a
// parent was never built and is skipped.
void InterfaceManager::placeSliders(int screenWidth, int screenHeight, int fontSize) {
    const int bandHeight = 2 * fontSize;
    if (timeSliderParent) timeSlider.place(0, screenHeight, screenWidth, bandHeight);
    if (deltaVSliderParent) deltaVSlider.place(0, screenHeight / 2, screenWidth, bandHeight);
    if (warpSliderParent) warpSlider.place(0, screenHeight / 2, screenWidth, bandHeight);
    builtWidth_ = screenWidth;
    builtHeight_ = screenHeight;
}

void InterfaceManager::Update() {
    if (!built_) return;
    // A turned phone or a resized window: the bands keep to the screen's top and middle, a
    // band as high as the font the platform chose for the new screen allows.
    if (scene() && services().input) {
        const InputSnapshot& in = *services().input;
        // A reported size of zero is ignored and the bands stay where they were.
        if (in.screenWidth > 0 && in.screenHeight > 0 &&
            (in.screenWidth != builtWidth_ || in.screenHeight != builtHeight_))
            placeSliders(in.screenWidth, in.screenHeight, Globals::FONT_SIZE);
    }
    const bool designShown = spaceshipDesignScreen && spaceshipDesignScreen->activeSelf() &&
                             !(launchChartPage && launchChartPage->activeSelf());
    const bool warpShip = SpaceshipDesignScreen::spaceshipModelType == SpaceshipModelType::WarpShip;
    const bool budget = SpaceshipDesignScreen::deltaV > 0;
    const bool wantDeltaV = designShown && budget && !warpShip;
    // A warp ship travelling within a single system gets neither design slider, because the
    // delta-v one is ruled out for warp ships as well.
    const bool wantWarp = designShown && budget && warpShip &&
                          SpaceshipDesignScreen::originSolarSystemIndex !=
                              SpaceshipDesignScreen::destinationSolarSystemIndex;
    const bool mainShown = mainScreen && mainScreen->activeSelf();
    const bool wantTime = mainShown && Globals::cinematicModeStatus != CinematicModeStatus::Full;

    // Runs before the active flags are refreshed, so a press is tested against the sliders as the
    // previous frame left them.
    checkTouchInput();

    // The flag is updated inside the call, so setActive() runs only on a change. The flags start
    // out true, which makes the first Update() hide whatever does not apply.
    if (wantTime != timeSliderActive) timeSlider.setActive(timeSliderActive = wantTime);
    if (wantDeltaV != deltaVSliderActive) deltaVSlider.setActive(deltaVSliderActive = wantDeltaV);
    if (wantWarp != warpSliderActive) warpSlider.setActive(warpSliderActive = wantWarp);

    if (deltaVSliderActive) deltaVSlider.setSliderValue(SpaceshipDesignScreen::deltaV);
    if (warpSliderActive) warpSlider.setSliderValue(SpaceshipDesignScreen::deltaV / Constants::c);
    // Also puts the bar back where the clock is when a locked clock refused a drag.
    if (mainScreen && mainScreen->activeSelf() &&
        timeSlider.getSliderValue() != double(Globals::timeScale))
        timeSlider.setSliderValue(double(Globals::timeScale));
}

// The first active slider under the point takes the press. A miss returns before movingSlider is
// set, so it does not start a drag.
void InterfaceManager::began(float px, float py) {
    if (timeSliderActive && timeSlider.checkSlider(px, py)) {
        timeSlider.setSlider(px);
        // The fraction is cut off: a slider value of 12.7 sets a scale of 12, and Update() then
        // moves the bar to 12.
        setTimeScale(static_cast<int64_t>(timeSlider.getSliderValue()));
    } else if (deltaVSliderActive && deltaVSlider.checkSlider(px, py)) {
        deltaVSlider.setSlider(px);
        setDeltaV(deltaVSlider.getSliderValue());
    } else if (warpSliderActive && warpSlider.checkSlider(px, py)) {
        warpSlider.setSlider(px);
        setDeltaV(warpSlider.getSliderValue() * Constants::c);
    } else {
        return;
    }
    Globals::movingSlider = true;
}

// Which slider was pressed is not remembered; the active flags alone decide. Update() lets at most
// one design slider be active, but the time slider is kept apart from them only as long as the
// main and design screens are not shown together.
void InterfaceManager::moved(float px) {
    // Horizontal motion alone steers a drag, even outside the band.
    if (timeSliderActive) {
        timeSlider.setSlider(px);
        setTimeScale(static_cast<int64_t>(timeSlider.getSliderValue()));
    }
    if (deltaVSliderActive) {
        deltaVSlider.setSlider(px);
        setDeltaV(deltaVSlider.getSliderValue());
    }
    if (warpSliderActive) {
        warpSlider.setSlider(px);
        setDeltaV(warpSlider.getSliderValue() * Constants::c);
    }
}

// A back press that is acted on returns early, so touches and clicks of that frame are dropped.
void InterfaceManager::checkTouchInput() {
    if (!scene() || !services().input) return;
    const InputSnapshot& input = *services().input;

    // While a text field holds the keyboard, escape closes that field instead.
    const bool back = Globals::mainScreenView && !KeyboardFocus::held() &&
                      (input.backPressed || input.getKeyDown("escape"));
    // Cinematic mode hides the controls, and on a touch screen its key with them: the back
    // gesture brings them back before it leaves the view.
    if (back && Globals::cinematicModeStatus != CinematicModeStatus::Inactive) {
        Globals::cinematicModeStatus = CinematicModeStatus::Inactive;
        return;
    }
    if (back) {
        if (mainScreen) mainScreen->setActive(false);
        if (auto* manager = dynamic_cast<UniverseManager*>(Universe::universeManager))
            manager->EnterMainMenuScreen();
        if (mainMenuScreen) mainMenuScreen->setActive(true);
        // The return below skips the release handling, so a drag under way would otherwise stay
        // marked as running after the main view is gone.
        Globals::pressingButton = false;
        Globals::movingSlider = false;
        return;
    }

    // A second finger during a drag does not end it: touch 0 keeps steering.
    if (!input.touches.empty() && (input.touchCount() == 1 || Globals::movingSlider)) {
        const Touch& touch = input.touches[0];
        switch (touch.phase) {
            case TouchPhase::Began:
                began(touch.position.x, touch.position.y);
                break;
            case TouchPhase::Moved:
                // A finger that went down elsewhere and slides across a band does not grab it.
                if (Globals::movingSlider) moved(touch.position.x);
                break;
            case TouchPhase::Ended:
                Globals::movingSlider = false;
                Globals::pressingButton = false;
                break;
            case TouchPhase::Stationary:
            case TouchPhase::Canceled:
                break;
        }
    }

    const glm::vec2 mouse = input.mousePosition;
    if (input.getMouseButtonDown(MouseButton::Left)) {
        // The mouse follows the same rules as touch: a press may start a drag, holding continues
        // only one that has started, and release clears both flags.
        began(mouse.x, mouse.y);
    } else if (input.getMouseButton(MouseButton::Left) && Globals::movingSlider) {
        moved(mouse.x);
    } else if (input.getMouseButtonUp(MouseButton::Left)) {
        Globals::movingSlider = false;
        Globals::pressingButton = false;
    }
}

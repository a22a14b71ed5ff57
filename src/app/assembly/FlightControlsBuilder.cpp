/*
 * Adds the controls for flying a spacecraft to the main view panel. build finds that panel as
 * child 0 of the root named "Canvas" and hands it to buildFlightControls, which runs one helper
 * per control group. Each helper creates a holder or panel, puts buttons, pictures or sliders in
 * it and adds the component class of that group; clicks go to functions of those classes or of
 * SpaceshipManager. Child order matters, above all in the steering and engine panels, whose parts
 * are numbered. No state is kept here once the objects are built.
 */
#include "app/assembly/FlightControlsBuilder.h"

#include "Buttons/CinematicButton.h"
#include "Buttons/DirectionButtons.h"
#include "Buttons/EngineButtons.h"
#include "Buttons/EngineSlider.h"
#include "Buttons/FreeFlightButton.h"
#include "Buttons/HideSpaceshipButton.h"
#include "Buttons/LagrangeButton.h"
#include "Buttons/WarpSlider.h"
#include "Interface/OverlayLayout.h"
#include "SpaceshipManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTextLabel.h"

#include <functional>
#include <string>

namespace {

using L = OverlayLayout;
using D = DirectionButtons;

const glm::vec4 LitColour{0.15f, 0.45f, 0.30f, 0.95f};
const glm::vec4 WarnColour{0.50f, 0.20f, 0.15f, 0.95f};
const glm::vec4 DimText{0.6f, 0.65f, 0.7f, 1.0f};

/// A button filling its holder.
GameObject& fill(GameObject& holder, const std::string& name, const std::string& caption,
                 std::function<void()> onClick, glm::vec4 colour = L::ButtonColour) {
    // The four fractions span the whole holder, so buttons filled into one holder lie exactly on
    // top of each other; the holder's box alone sets their place.
    return L::button(holder, name, caption, 0.0f, 0.0f, 1.0f, 1.0f, std::move(onClick), colour);
}

/// A slider with its value text to the left of the track (child 0) and its fill area
/// (child 1, whose image the fill colour is copied to).
GameObject& slider(GameObject& parent, const std::string& name, float x0, float y0, float x1,
                   float y1, float maxValue) {
    GameObject& track = L::holder(parent, name, x0, y0, x1, y1);
    Slider& s = track.addComponent<Slider>();
    s.minValue = 0.0f;
    s.maxValue = maxValue;
    // The text box lies outside the track, in fractions of the track's own width. For the
    // throttle, 0.125 wide from x = 0.86, it runs from 0.86 - 0.0625 = 0.7975 to 0.86 - 0.0125 =
    // 0.8475.
    L::richLabel(track, "Value", "", -0.5f, 0.0f, -0.1f, 1.0f, TextAlignment::MiddleRight);
    GameObject& area = track.createChild("Fill Area");
    // The area is given no extent and its image starts fully clear: it is there to receive the
    // colour.
    L::box(area, 0.0f, 0.0f, 0.0f, 0.0f);
    area.createChild("Fill").addComponent<Image>(glm::vec4(0.0f));
    // Returned so that the caller can put its own component on the same object as the Slider.
    return track;
}

// Three stages lie on one spot: inactive, active and full. They share one handler without
// arguments, so a press does not tell which stage was showing; CinematicButton has to know that
// itself.
void buildCinematic(GameObject& main) {
    GameObject& holder = L::holder(main, "CinematicButton", 0.77f, 0.02f, 0.87f, 0.08f);
    fill(holder, "buttonCinematicInactive", "Cinematic", [] { CinematicButton::click(); });
    fill(holder, "buttonCinematicActive", "Cinematic+", [] { CinematicButton::click(); },
         LitColour);
    // At the fullest stage the view shows nothing but the sky: the way back for a touch
    // screen is a tap where the button was, on nothing drawn (or the back gesture; a key
    // for a keyboard).
    // A button without a picture of its own is drawn with a frame: this one's is clear.
    GameObject& full = L::holder(holder, "buttonCinematicFull", 0.0f, 0.0f, 1.0f, 1.0f);
    full.addComponent<Image>(glm::vec4(0.0f));
    full.addComponent<Button>().onClick.addListener([] { CinematicButton::click(); });
    // Added after the three children, so they are in place whenever the component first looks for
    // them. Every group but free flight keeps this order.
    holder.addComponent<CinematicButton>();
}

void buildFreeFlight(GameObject& main) {
    GameObject& holder = L::panel(main, "FreeFlightButton");
    // Added before the buttons because the mode button's handler captures the component by
    // reference. It has to stay on the holder for as long as that button can be pressed.
    FreeFlightButton& component = holder.addComponent<FreeFlightButton>();
    L::button(holder, "freeFlightMode", "Free flight", 0.36f, 0.095f, 0.49f, 0.15f,
              [&component] { component.freeFlightClick(); });
    // These names, the captions and the index given to launchModel run in step: entry 1 is the
    // Falcon Heavy in both arrays and calls launchModel(1). A model that is added or moved has to
    // change in both, and MODELS must match their length, since a missing entry would be a null
    // pointer.
    const char* names[FreeFlightButton::MODELS] = {
        "freeFlightShuttle", "freeFlightFalcon",     "freeFlightFerry",
        "freeFlightLewis",   "freeFlightOrion",      "freeFlightDaedalus",
        "freeFlightAntimatter", "freeFlightRamjet",  "freeFlightWarpship"};
    const char* captions[FreeFlightButton::MODELS] = {
        "Space Shuttle", "Falcon Heavy", "Nuclear Ferry", "Ion rocket", "Project Orion",
        "Daedalus", "Antimatter", "Ramjet", "Warp ship"};
    // A column beside the right-hand buttons, from the launcher upwards.
    const float h = 0.046f, gap = 0.006f, x0 = 0.62f, x1 = 0.775f;
    for (int i = 0; i < FreeFlightButton::MODELS; ++i) {
        // One step is 0.052: model 0 spans 0.16 to 0.206 and model 8 spans 0.576 to 0.622. At
        // 0.046 of a 720-pixel screen a button is about 33 pixels high.
        const float y0 = 0.16f + float(i) * (h + gap);
        L::button(holder, names[i], captions[i], x0, y0, x1, y0 + h,
                  [i] { FreeFlightButton::launchModel(i); });
    }
}

// Two faces share one box and one handler, so click has to tell from its own state what a press
// means. The lit face carries a text object of its own, which starts at L1.
void buildLagrange(GameObject& main) {
    GameObject& holder = L::holder(main, "LagrangeButton", 0.505f, 0.095f, 0.615f, 0.15f);
    fill(holder, "buttonLagrangePoints", "Lagrange", [] { LagrangeButton::click(); });
    GameObject& selection = L::holder(holder, "buttonLagrangeSelection", 0.0f, 0.0f, 1.0f, 1.0f);
    selection.addComponent<Image>(LitColour);
    selection.addComponent<Button>().onClick.addListener([] { LagrangeButton::click(); });
    L::label(selection, "Text", "L1", 0.0f, 0.0f, 1.0f, 1.0f, TextAlignment::MiddleCenter);
    holder.addComponent<LagrangeButton>();
}

void buildSteering(GameObject& main) {
    GameObject& panel = L::panel(main, "DirectionButtons");
    struct Choice {
        const char* name;
        const char* caption;  ///< on the choice
        const char* shown;    ///< on the current mode's button
    };
    // The row number is an index shared with slot below and with DirectionButtons::modeOf.
    // Reordering one without the others would make a button steer otherwise than its caption says.
    const Choice choices[D::PICTURES] = {
        {"Clockwise", "Clockwise", "Clockwise"},
        {"Clockwise_Star", "Clockwise (star)", "Clockwise"},
        {"CounterClockwise", "Counter-clockwise", "Counter-cw"},
        {"CounterClockwise_Star", "Counter-cw (star)", "Counter-cw"},
        {"Outward", "Away from target", "Away"},
        {"Outward_Star", "Away from star", "Away"},
        {"Inward", "To target", "To target"},
        {"Inward_Star", "To star", "To star"},
        {"Backward", "Retrograde", "Retrograde"},
        {"Forward", "Prograde", "Prograde"},
        {"Locked", "Hold attitude", "Hold"},
        {"Unlocked", "Follow camera", "Camera"},
        {"Antinormal", "Antinormal", "Antinormal"},
        {"Normal", "Normal", "Normal"},
    };
    // Child 0: the current mode, a button that opens the choices.
    GameObject& current = L::holder(panel, "currentDirection", 0.79f, 0.50f, 0.985f, 0.555f);
    // One button per mode lies on the same spot with its caption fixed here; its index in this
    // holder is the mode's row in choices.
    for (int i = 0; i < D::PICTURES; ++i) {
        GameObject& b = L::button(current, std::string("currDir_") + choices[i].name,
                                  std::string("Steer: ") + choices[i].shown, 0.0f, 0.0f, 1.0f,
                                  1.0f, [] { DirectionButtons::activateDirectionSelection(); });
        // The hint hangs below the button, from 0.50 - 0.6 × 0.055 = 0.467 up to 0.50, which keeps
        // it clear of the target button, whose top is at 0.455.
        L::richLabel(b, "Caption", "tap to change", 0.0f, -0.6f, 1.0f, 0.0f,
                     TextAlignment::MiddleCenter)
            .color = DimText;
    }
    // Child 1: the choices, two columns; a mode and its star form share a place.
    GameObject& selection = L::panel(panel, "directionSelection");
    // Gives each mode its place in the grid: the row is slot / 2, the column slot % 2. Unlocked
    // has index 11 and slot 7, so it goes to row 3, right column, with its top edge at 0.62 - 3 ×
    // 0.056 = 0.452. The last row ends at 0.346, above the engine and warp buttons, whose top is
    // at 0.325.
    const int slot[D::PICTURES] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9};
    const float h = 0.05f, gap = 0.006f, top = 0.62f;
    for (int i = 0; i < D::PICTURES; ++i) {
        const int row = slot[i] / 2, column = slot[i] % 2;
        const float x0 = column == 0 ? 0.58f : 0.785f, x1 = x0 + 0.2f;
        const float y1 = top - float(row) * (h + gap);
        // Copied into the handler, so each button keeps the mode of its own turn of the loop.
        const FreeFlightDirection mode = DirectionButtons::modeOf(i);
        L::button(selection, std::string("dirSel_") + choices[i].name, choices[i].caption, x0,
                  y1 - h, x1, y1, [mode] { DirectionButtons::selectDirection(mode); });
    }
    // Child 2: pick the target among the bodies.
    L::button(panel, "selectTarget", "Pick target", 0.79f, 0.40f, 0.985f, 0.455f,
              [] { DirectionButtons::activateTargetSelection(); });
    panel.addComponent<DirectionButtons>();
}

void buildEngines(GameObject& main) {
    GameObject& panel = L::panel(main, "EngineButtons");
    // Child 0: the engine switch, its lit picture and the throttle.
    GameObject& engine = L::panel(panel, "engineButtonObject");
    L::button(engine, "engineButton", "Engine", 0.79f, 0.27f, 0.985f, 0.325f,
              [] { EngineButtons::engineClick(); });
    // A lamp at the switch's left end, brighter with the throttle.
    GameObject& lit = L::holder(engine, "engineOnPicture", 0.797f, 0.28f, 0.812f, 0.315f);
    // With an alpha of 0 the lamp cannot be seen until something raises it.
    Image& glow = lit.addComponent<Image>(glm::vec4(1.0f, 0.55f, 0.1f, 0.0f));
    glow.raycastTarget = false;  // the press goes to the switch beneath
    slider(engine, "engineSlider", 0.86f, 0.21f, 0.985f, 0.255f, 10.0f)
        .addComponent<EngineSlider>();
    // Child 1: the warp drive.
    GameObject& warp = L::panel(panel, "warpButtons");
    // Start and stop lie on the same box and call the same SwitchWarpEngine without arguments;
    // only caption and colour differ. What a press does therefore depends on the state of the
    // drive and not on which of the two was pressed.
    L::button(warp, "warpStart", "Warp", 0.58f, 0.27f, 0.775f, 0.325f,
              [] { SpaceshipManager::SwitchWarpEngine(); });
    L::button(warp, "warpStop", "Stop warp", 0.58f, 0.27f, 0.775f, 0.325f,
              [] { SpaceshipManager::SwitchWarpEngine(); }, WarnColour);
    slider(warp, "warpSlider", 0.65f, 0.21f, 0.775f, 0.255f, 4.0f).addComponent<WarpSlider>();
    panel.addComponent<EngineButtons>();
}

void buildCockpitToggle(GameObject& main) {
    // This is the same box as that of the freeFlightMode button, so the two should not be shown at
    // once. Moving one does not move the other.
    GameObject& holder = L::holder(main, "HideSpaceshipButton", 0.36f, 0.095f, 0.49f, 0.15f);
    fill(holder, "buttonSpaceshipCockpit", "Cockpit", [] { HideSpaceshipButton::click(); });
    fill(holder, "buttonHideSpaceship", "Hide ship", [] { HideSpaceshipButton::click(); });
    fill(holder, "buttonShowSpaceship", "Show ship", [] { HideSpaceshipButton::click(); });
    holder.addComponent<HideSpaceshipButton>();
}

}  // namespace

void FlightControlsBuilder::buildFlightControls(GameObject& main) {
    buildCinematic(main);
    buildFreeFlight(main);
    buildLagrange(main);
    buildSteering(main);
    buildEngines(main);
    buildCockpitToggle(main);
}

void FlightControlsBuilder::build(Scene& scene) {
    GameObject* canvas = scene.find("Canvas");
    // With no canvas, or one that has no children yet, nothing is built and nothing is reported.
    // Otherwise the controls are appended to whatever the panel already holds.
    if (!canvas || canvas->transform().childCount() < 1) return;
    buildFlightControls(canvas->transform().child(0)->gameObject());
}

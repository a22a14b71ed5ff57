/*
 * Turns the key presses of one frame into flight commands, mostly by calling the static methods of
 * the button classes. The order in apply matters: launching comes first, then the Lagrange and
 * view keys, which need no craft, then steering, throttle and warp, which need a flown one. The
 * state sits in Globals, the craft and the launcher, and later steps read what earlier ones left
 * there.
 */
#include "Interface/FlightShortcuts.h"

#include "Buttons/DirectionButtons.h"
#include "Buttons/EngineButtons.h"
#include "Buttons/FreeFlightButton.h"
#include "Buttons/HideSpaceshipButton.h"
#include "Buttons/LagrangeButton.h"
#include "Buttons/WarpSlider.h"
#include "Constants.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipManager.h"
#include "platform/runtime/InputSnapshot.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr FlightShortcuts::Entry Entries[] = {
    {"f", "free flight from the planet or moon in view; then 1 ... 9 picks the spacecraft"},
    {"1 ... 0 (flying)", "steer: prograde, retrograde, normal, antinormal, to target, away, ccw, cw, hold, camera"},
    {"j", "pick the spacecraft's target (then tap a body)"},
    {"e", "engine on or off; q / z: throttle up or down (by 0.1 g below 1 g)"},
    {"v", "warp drive on or off; i / k: warp factor up or down"},
    {"o", "cockpit, hide or show the spacecraft"},
    {"x", "next Lagrange point of the planet or moon in view"},
};

constexpr const char* Digits[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};

// Parallel to Digits: key 1 is index 0 and key 0 is index 9. A change of order here must also be
// made in the help line of Entries.
constexpr FreeFlightDirection Steering[10] = {
    FreeFlightDirection::Forward,    FreeFlightDirection::Backward,
    FreeFlightDirection::Normal,     FreeFlightDirection::Antinormal,
    FreeFlightDirection::Inward,     FreeFlightDirection::Outward,
    FreeFlightDirection::CounterClockwise, FreeFlightDirection::Clockwise,
    FreeFlightDirection::Locked,     FreeFlightDirection::Unlocked};

// These directions are refused beyond Constants::InterstellarSpace from the parent, where apply
// still lets the other six digits through.
bool orbitRelative(FreeFlightDirection d) {
    return d == FreeFlightDirection::Normal || d == FreeFlightDirection::Antinormal ||
           d == FreeFlightDirection::Clockwise || d == FreeFlightDirection::CounterClockwise;
}

}  // namespace

float FlightShortcuts::throttleStep(float g, bool up) {
    // The Moon pulls 0.17 g and Mars 0.38 g: hovering over them to land takes tenths of a g,
    // leaving a planet or the stars whole g.
    const auto tenths = [](float v) { return std::round(v * 10.0f) / 10.0f; };
    // The two step sizes meet at 1 g: 0.9 goes up to 1.0 and then 1.5, while 1.3 comes down to 1.0
    // and then 0.9. The margin of 0.05 lets a value a rounding error away from 1 count as 1, and
    // tenths keeps such errors from adding up over many presses.
    constexpr float Fine = 1.0f;
    if (up) return g < Fine - 0.05f ? std::min(Fine, tenths(g + 0.1f)) : std::min(10.0f, g + 0.5f);
    return g > Fine + 0.05f ? std::max(Fine, g - 0.5f) : std::max(0.0f, tenths(g - 0.1f));
}

std::span<const FlightShortcuts::Entry> FlightShortcuts::entries() {
    return Entries;
}

void FlightShortcuts::apply(const InputSnapshot& input, FreeFlightButton* launcher) {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const SpaceObject* target = camera ? camera->targetComponent : nullptr;

    if (launcher && FreeFlightButton::offeredFor(target)) {
        if (input.getKeyDown("f")) launcher->freeFlightClick();
        // Read after the f key, so a row opened by f takes a digit in the same frame. The return
        // keeps that digit from also steering the new craft.
        if (launcher->freeFlightSelected)
            for (int i = 0; i < FreeFlightButton::MODELS; ++i)
                if (input.getKeyDown(Digits[i])) {
                    FreeFlightButton::launchModel(i);
                    return;
                }
    }
    for (int i = input.getKeyPresses("x"); i > 0; --i) LagrangeButton::click();
    if (input.getKeyDown("o")) HideSpaceshipButton::click();

    Spaceship* craft = EngineButtons::flownCraft();
    if (!craft || Globals::cinematicModeStatus == CinematicModeStatus::Full) return;

    if (Globals::warpState == WarpState::Warp_Off && !Globals::selectSpaceshipTarget) {
        const bool near = craft->distanceFromParent <= Constants::InterstellarSpace;
        for (int i = 0; i < 10; ++i)
            if (input.getKeyDown(Digits[i]) && (near || !orbitRelative(Steering[i])))
                DirectionButtons::selectDirection(Steering[i]);
    }
    if (input.getKeyDown("j")) DirectionButtons::activateTargetSelection();

    if (EngineButtons::engineUsable(craft) && Globals::warpState == WarpState::Warp_Off) {
        // Every press counts, however many a slow frame took.
        for (int i = input.getKeyPresses("e"); i > 0; --i) EngineButtons::engineClick();
        for (int i = input.getKeyPresses("q"); i > 0; --i)
            Globals::engineAcceleration = throttleStep(Globals::engineAcceleration, true);
        for (int i = input.getKeyPresses("z"); i > 0; --i)
            Globals::engineAcceleration = throttleStep(Globals::engineAcceleration, false);
    }

    if (craft->spaceshipModelType == SpaceshipModelType::WarpShip && !Globals::selectSpaceshipTarget) {
        for (int i = input.getKeyPresses("v"); i > 0; --i) SpaceshipManager::SwitchWarpEngine();
        // Tested after the presses of v, since they may change the state: the factor is set only
        // with the drive off.
        if (Globals::warpState == WarpState::Warp_Off) {
            float f = Globals::selectedWarpFactor;
            f = std::min(4.0f, f + 0.5f * float(input.getKeyPresses("i")));
            f = std::max(0.0f, f - 0.5f * float(input.getKeyPresses("k")));
            // The speed follows the factor as 10^f times c, so 2 gives 100 c and 0 gives c. It is
            // recomputed only when the clamped factor changes: i at 4 writes nothing.
            if (f != Globals::selectedWarpFactor) {
                Globals::selectedWarpFactor = f;
                Globals::selectedWarpSpeed = static_cast<float>(std::pow(10.0f, f) * Constants::c);
            }
        }
    }
}

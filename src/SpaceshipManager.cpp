/*
 * Carries out the interface's commands on the mission plan, the fleet and the engines. Start()
 * registers a design object in Universe, and the plan commands change that object and then
 * recalculate it. A launch is checked against the figures held in SpaceshipDesignScreen before the
 * fleet is asked for a spacecraft. Free flights skip those checks and go straight to the fleet,
 * while the engine and warp switches only touch Globals and the warp date.
 */
#include "SpaceshipManager.h"

#include "Globals.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "Utils.h"

#include <cmath>
#include <cstdio>

namespace {

using Screen = SpaceshipDesignScreen;

// More propellant than the largest tank the planner allows, with a margin for rounding.
constexpr double MaxTrajectoryFuel = 1.01e9;  // kg

// A whole number with its thousands apart, as a reader counts them: 27,974,492,663.
std::string grouped(double value) {
    // Negative infinity and NaN both read "unknown".
    if (!std::isfinite(value)) return value > 0 ? "infinite" : "unknown";
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(value));
    std::string text(digits);
    // Works from the right, so an insertion does not shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567.
    for (int i = static_cast<int>(text.size()) - 3; i > 0; i -= 3) text.insert(size_t(i), ",");
    // The test for "0" drops the sign of a small negative value that rounds to zero.
    return (value < 0 && text != "0" ? "-" : "") + text;
}

void recalculate(bool resetBudget) {
    if (!Universe::spaceshipDesign) return;
    // Has to precede the calculation, which takes its budget from the screen.
    if (resetBudget) Screen::deltaV = Screen::defaultDeltaV;
    Universe::spaceshipDesign->calculateTravelParameters();
}

}  // namespace

SpaceshipManager::SpaceshipManager() = default;

// Copies only the component base. The design is owned through a unique_ptr, so the copy starts
// without one and gets its own in Start().
SpaceshipManager::SpaceshipManager(const SpaceshipManager& other) : ComponentOf(other) {}

// Clears the global pointers only if they still refer to this manager and its own design, so one
// registered later by another manager survives. The design itself is freed after this body, once
// nothing in Universe points to it.
SpaceshipManager::~SpaceshipManager() {
    if (ownedDesign_ && Universe::spaceshipDesign == ownedDesign_.get())
        Universe::spaceshipDesign = nullptr;
    if (Universe::spaceshipManager == this) Universe::spaceshipManager = nullptr;
}

void SpaceshipManager::Start() {
    // A design assigned beforehand is used as it is and stays outside this manager's ownership.
    if (!spaceshipDesign) {
        ownedDesign_ = std::make_unique<SpaceshipDesign>();
        spaceshipDesign = ownedDesign_.get();
    }
    Universe::spaceshipDesign = spaceshipDesign;
    Universe::spaceshipManager = this;
}

// The warp ship's rule returns at once, while the others are gathered into one text joined by "; "
// so that the user sees all of them together.
std::optional<std::string> SpaceshipManager::launchRefusal() {
    if (Screen::spaceshipModelType == SpaceshipModelType::WarpShip &&
        Screen::destinationSolarSystemIndex == Screen::originSolarSystemIndex)
        return std::string("This spaceship is only intended for interstellar travel");

    std::string reasons;
    auto add = [&reasons](const std::string& reason) {
        if (!reasons.empty()) reasons += "; ";
        reasons += reason;
    };
    const double fuel = Screen::transitFuelMass + Screen::captureFuelMass + Screen::landingFuelMass;
    if (fuel > MaxTrajectoryFuel)
        add("the trajectory needs " + grouped(fuel) + " kg of propellant, more than 1,010,000,000 kg");
    // Seconds left between the lift-off and the last date DateTime can hold.
    const double room = static_cast<double>(DateTime::MaxTicks - Screen::liftOffDate.ticks()) /
                        static_cast<double>(DateTime::TicksPerSecond);
    // Negated so that a NaN travel time is refused too.
    if (!(Screen::travelTime <= room))
        add("the arrival would fall after the latest representable date");
    if (Universe::spaceshipList && Universe::spaceshipList->busyLaunchDate(Screen::liftOffDate))
        add("Busy launch date: another spacecraft lifts off within one second");
    if (reasons.empty()) return std::nullopt;
    return reasons;
}

void SpaceshipManager::ChangeDestinationPlanet() {
    if (!Universe::spaceshipDesign) return;
    Universe::spaceshipDesign->changeDestinationPlanet();
    recalculate(true);
}

void SpaceshipManager::ChangeDestinationSatellite() {
    if (!Universe::spaceshipDesign) return;
    Universe::spaceshipDesign->changeDestinationSatellite();
    recalculate(true);
}

void SpaceshipManager::ChangeSpacecraft() {
    if (!Universe::spaceshipDesign) return;
    Universe::spaceshipDesign->changeSpacecraftType();
    recalculate(true);
}

// Unlike the three changes above, this one passes false, so the budget is not put back to its
// default.
void SpaceshipManager::ChangeMission() {
    if (!Universe::spaceshipDesign) return;
    Universe::spaceshipDesign->changeMission();
    recalculate(false);
}

void SpaceshipManager::initSpaceshipDesign() {
    if (Universe::spaceshipDesign) Universe::spaceshipDesign->init();
}

// All refusals are settled before the fleet is called, so a refused plan leaves it untouched. The
// result holds either a spacecraft or a reason.
SpaceshipManager::LaunchResult SpaceshipManager::launchSpaceship() {
    LaunchResult result;
    SpaceshipList* fleet = Universe::spaceshipList;
    if (!fleet) {
        result.refusal = "There is no fleet to launch into";
        return result;
    }
    if (const auto refusal = launchRefusal()) {
        result.refusal = *refusal;
        return result;
    }
    if (fleet->nSpaceships >= SpaceshipList::MAX_SPACESHIPS) {
        result.refusal = "The fleet is full (100 spacecraft)";
        return result;
    }
    result.spaceship = fleet->launchSpaceship();
    // The fleet can still return null after the checks; that too must become a refusal, or the
    // caller would get neither.
    if (!result.spaceship) result.refusal = "The plan's bodies are not in the universe";
    return result;
}

namespace {

// Shared by the launch commands below, which differ only in the model. Without a fleet it also
// drops the selected Lagrange point, so the choice does not carry over to a later launch.
Spaceship* freeFlight(SpaceshipModelType model) {
    if (!Universe::spaceshipList) {
        Globals::selectedLagrangePoint = LagrangePoint::None;
        return nullptr;
    }
    return Universe::spaceshipList->launchFreeFlightSpaceship(model);
}

}  // namespace

Spaceship* SpaceshipManager::launchFreeFlightShuttle() {
    return freeFlight(SpaceshipModelType::STS);
}
Spaceship* SpaceshipManager::launchFreeFlightFalconHeavy() {
    return freeFlight(SpaceshipModelType::FalconHeavy);
}
Spaceship* SpaceshipManager::launchFreeFlightFerry() {
    return freeFlight(SpaceshipModelType::NuclearFerry);
}
Spaceship* SpaceshipManager::launchFreeFlightLewisIonRocket() {
    return freeFlight(SpaceshipModelType::LewisIonRocket);
}
Spaceship* SpaceshipManager::launchFreeFlightOrion() {
    return freeFlight(SpaceshipModelType::ProjectOrion);
}
Spaceship* SpaceshipManager::launchFreeFlightDaedalus() {
    return freeFlight(SpaceshipModelType::ProjectDaedalus);
}
Spaceship* SpaceshipManager::launchFreeFlightAntimatter() {
    return freeFlight(SpaceshipModelType::AntimatterRocket);
}
Spaceship* SpaceshipManager::launchFreeFlightRamjet() {
    return freeFlight(SpaceshipModelType::BussardRamjet);
}
Spaceship* SpaceshipManager::launchFreeFlightWarpship() {
    return freeFlight(SpaceshipModelType::WarpShip);
}

void SpaceshipManager::ActivateEngine(bool value) {
    Globals::engineAcceleration = value ? 1.0f : 0.0f;
}

void SpaceshipManager::SwitchWarpEngine() {
    // Called before warpState changes, so it still sees the state that is ending.
    Utils::updateWarpDate();
    switch (Globals::warpState) {
        case WarpState::Warp_Off:
        // A drive caught while stopping starts again, and one caught while starting stops, so each
        // call reverses the direction without waiting for the transition to end.
        case WarpState::Warp_Stopping:
            Globals::warpState = WarpState::Warp_Starting;
            break;
        case WarpState::Warp_Starting:
        case WarpState::Warp_On:
            Globals::warpState = WarpState::Warp_Stopping;
            break;
    }
}

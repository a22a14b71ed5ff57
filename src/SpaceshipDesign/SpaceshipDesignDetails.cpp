/*
 * Fills the title and two text columns of the trajectory summary. Update rebuilds the text on each
 * call from the figures held by SpaceshipDesignScreen, with some names taken from SpaceshipDesign.
 * The left column walks through the phases in flight order and the right one gives the totals.
 * Phases that don't apply become blank lines.
 */
#include "SpaceshipDesign/SpaceshipDesignDetails.h"

#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

namespace {

using Screen = SpaceshipDesignScreen;

// Null when the child or its label is missing; Update tests each pointer before writing.
UiTextLabel* labelOf(GameObject& parent, std::size_t i) {
    GameObject* child = parent.child(i);
    return child ? child->getComponent<UiTextLabel>() : nullptr;
}

// The lines under a phase's heading: its delta-v, duration (whole seconds) and propellant.
std::string figures(double deltaV, double seconds, double fuel) {
    // Starts with the bare speed, so callers end their heading with "Delta-v: ". The cast drops
    // fractions: 59.9 s is passed on as 59.
    return Utils::speedToString(deltaV) + "\n  Time: " +
           Utils::timeToString(static_cast<int64_t>(seconds)) + "\n  Fuel: " +
           Utils::massToString(fuel);
}

bool sameSystem() {
    return Screen::originSolarSystemIndex == Screen::destinationSolarSystemIndex;
}
// Planet indices are compared only within one system, since planet 2 of system 0 is not planet 2
// of system 1.
bool samePlanet() {
    return sameSystem() && Screen::originPlanetIndex == Screen::destinationPlanetIndex;
}
bool sameBody() {
    return samePlanet() && Screen::originSatelliteIndex == Screen::destinationSatelliteIndex;
}

}  // namespace

// Labels are found by child position, so reordering the children would send text to the wrong
// label.
void SpaceshipDesignDetails::Start() {
    textTitle = labelOf(gameObject(), 0);
    textLeftColumn = labelOf(gameObject(), 1);
    textRightColumn = labelOf(gameObject(), 2);
}

std::string SpaceshipDesignDetails::leftColumn() {
    std::string text = "Lift Off:\n  Delta-v: " +
                       figures(Screen::minLiftOffDeltaV, Screen::liftOffTime, Screen::liftOffFuelMass);

    const bool twoMoons = Screen::originSatelliteIndex >= 0 &&
                          Screen::destinationSatelliteIndex >= 0 &&
                          Screen::originSatelliteIndex != Screen::destinationSatelliteIndex;
    // A trip from a planet to its own moon, or back, still reads "Enter orbit"; moon to sibling
    // moon counts as an escape.
    if (!samePlanet() || twoMoons)
        text += "\n" + Screen::originName + " escape orbit :\n  Delta-v: ";
    else
        text += "\nEnter " + Screen::originName + " orbit :\n  Delta-v: ";
    text += figures(Screen::minLaunchDeltaV, Screen::launchTime, Screen::launchFuelMass);

    // Three absent phases at four line breaks each (heading, delta-v, time, fuel) make the 12.
    if (sameBody()) return text + std::string(12, '\n');

    // True when exactly one end is a moon: -1 and 0 qualify, -1 and -1 or 0 and 1 do not.
    const bool oneMoon =
        (Screen::originSatelliteIndex == -1) != (Screen::destinationSatelliteIndex == -1);
    if (samePlanet() && oneMoon) {
        text += "\nTransit to L1 :\n  Delta-v: ";
    } else {
        std::string name;
        // The system test comes first, so a barycentre (-1) in another system shows that system's
        // name and not "final orbit". A moon of another planet falls to the last branch, which
        // names its planet.
        if (!sameSystem())
            name = SpaceshipDesign::destinationSolarSystemName;
        else if (Screen::destinationPlanetIndex == -1)
            name = "final orbit";
        else if (Screen::destinationSatelliteIndex < 0)
            name = SpaceshipDesign::destinationPlanetName;
        else if (samePlanet())
            name = SpaceshipDesign::destinationSatelliteName;
        else
            name = SpaceshipDesign::destinationPlanetName;
        text += "\nTransit to " + name + " :\n  Delta-v: ";
    }
    text += figures(Screen::finalTransitDeltaV, Screen::transitTime, Screen::transitFuelMass);

    // Capture and landing name the moon itself, even where the transit heading named its planet.
    const std::string destination = Screen::destinationSatelliteIndex < 0
                                        ? Screen::destinationPlanetName
                                        : Screen::destinationSatelliteName;
    // A capture with delta-v but no duration shows only its speed; the two trailing breaks keep
    // the block at four.
    if (Screen::captureTime > 0)
        text += "\n" + destination + " Capture orbit:\n  Delta-v: " +
                figures(Screen::finalCaptureDeltaV, Screen::captureTime, Screen::captureFuelMass);
    else if (Screen::finalCaptureDeltaV > 0)
        text += "\nCapture in " + SpaceshipDesign::destinationSolarSystemName +
                ":\n  Delta-v: " + Utils::speedToString(Screen::finalCaptureDeltaV) + "\n\n";
    else
        text += std::string(4, '\n');

    if (Screen::mission == MissionType::Landing)
        text += "\nLanding at " + destination + ":\n  Delta-v: " +
                figures(Screen::minLandingDeltaV, Screen::landingTime, Screen::landingFuelMass);
    else
        text += std::string(4, '\n');
    return text;
}

std::string SpaceshipDesignDetails::rightColumn() {
    const double deltaV = Screen::minLiftOffDeltaV + Screen::minLaunchDeltaV +
                          Screen::finalTransitDeltaV + Screen::minCaptureDeltaV +
                          Screen::minLandingDeltaV;
    const double time = Screen::liftOffTime + Screen::launchTime + Screen::transitTime +
                        Screen::captureTime + Screen::landingTime;
    const double fuel = Screen::liftOffFuelMass + Screen::launchFuelMass +
                        Screen::transitFuelMass + Screen::captureFuelMass +
                        Screen::landingFuelMass;
    const double rocket = Screen::launcherPhase1Mass + Screen::launcherPhase2Mass;
    // This total includes the launcher's dry masses: fuel 500, rocket 100, empty 20 and payload 5
    // give 625.
    return "Total:\n  Delta-v: " + figures(deltaV, time, fuel) +
           "\n  Rocket mass: " + Utils::massToString(rocket) +
           "\n  Spacecraft mass: " + Utils::massToString(Screen::emptyMass) +
           "\n  Payload: " + Utils::massToString(Screen::payload) +
           "\n  Total mass: " +
           Utils::massToString(fuel + rocket + Screen::emptyMass + Screen::payload) +
           std::string(12, '\n');
}

void SpaceshipDesignDetails::Update() {
    if (textTitle) textTitle->text = "***** Planned Trajectory *****";
    if (textLeftColumn) textLeftColumn->text = leftColumn();
    if (textRightColumn) textRightColumn->text = rightColumn();
}

/*
 * Writes a text about the camera's target into the label on the same object. Update() decides
 * whether to show or keep a text, bodyText() builds it by the type of the target, and spacecraft
 * go on to freeFlightText() or missionText(). Both of those read the date and the relativistic
 * factors from Globals. Branches that leave lines out add newlines instead, so that the usual
 * texts come to 12 line breaks and the block keeps its height when the target or the flight phase
 * changes.
 */
#include "SelectedObjectInfo.h"

#include "Globals.h"
#include "Interface/NumberText.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipTrajectory.h"
#include "Constants.h"
#include "platform/runtime/CompositeFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Null for an index outside the list, so callers must test the result.
const SolarSystem* systemOf(const SpaceObject& body) {
    const int index = body.solarSystemIndex();
    if (index < 0 || index >= static_cast<int>(Universe::solarSystems.size())) return nullptr;
    return &Universe::solarSystems[static_cast<std::size_t>(index)];
}

const char* const Dilation = "\n Time dilation: {0:f2} %";
const char* const Contraction = "\n Length contraction: {0:f2} %";

// Below the threshold the dilation and contraction lines are left out and distances are shown
// uncontracted.
bool relativistic() {
    return Globals::lorentzFactor > Constants::lorentzFactorThreshold;
}

// Whole seconds, cut towards zero and negative for a date more than a second past. missionText()
// adds 1, so that 2.5 seconds left count as 3 and the last part of a second as 1, not 0.
int64_t secondsUntil(DateTime date) {
    return (date - Globals::date) / DateTime::TicksPerSecond;
}

// The body a leg heads for: a star system with a single star is that star.
const SpaceObject* legDestination(const SpaceObject* destination) {
    if (destination && destination->objectType == spaceObjectType::STAR_SYSTEM)
        if (const SolarSystem* system = systemOf(*destination))
            if (system->stars.size() == 1 && system->stars[0].starComponent)
                return system->stars[0].starComponent;
    return destination;
}

}  // namespace

// Dereferences the current trajectory, so it may only be called for a spacecraft that has one;
// bodyText() tests this first.
std::string SelectedObjectInfo::missionText(const Spaceship& s) {
    const SpaceshipTrajectory& t = *s.currentTrajectory;
    const SpaceObject* parent = t.parentObject;
    // Ships other than the warp ship count a linear leg by their own travel and elapsed times;
    // other flights count by the calendar dates of the trajectory.
    const bool starshipClock =
        t.isLinearTrajectory() && s.spaceshipModelType != SpaceshipModelType::WarpShip;
    int64_t arrival = 0, stopEngine = 0;
    if (starshipClock) {
        // The factor brings the ship's time counts to the seconds that the calendar branch also
        // yields: 25,000,000 becomes 2.5, cut to 2.
        arrival = static_cast<int64_t>(double(s.starshipTravelTime - s.starshipElapsedTime) * 1e-7);
        stopEngine =
            static_cast<int64_t>(double(s.starshipAccelerationTime - s.starshipElapsedTime) * 1e-7);
    } else {
        arrival = secondsUntil(t.endDate) + 1;
        stopEngine = secondsUntil(t.stopAccelerationV1) + 1;
    }

    std::string text = "\n" + Utils::getSpaceshipStatus(s);
    // One less than the number of newlines appended at the end. Branches below raise it for lines
    // they do not write.
    int n = 3;
    if (s.flightPhase == FlightPhase::Landing) {
        if (s.mission == MissionType::Landing)
            text += "\nArrival in " + Utils::timeToString(arrival);
        else
            n = 4;
    } else if (s.flightPhase != FlightPhase::Landed) {
        // An end date at the maximum means there is no end to count down to, so a blank line takes
        // the place of the countdown.
        if (t.endDate < DateTime::maxValue())
            text += "\nNext Phase in " + Utils::timeToString(arrival);
        else
            n = 4;
    }

    // The comparison relies on the order in which the flight phases are declared; inserting or
    // moving a phase changes when this line appears.
    if (stopEngine >= 1 && s.flightPhase >= FlightPhase::EnterOrbit) {
        text += "\nStop Engine in " + Utils::timeToString(stopEngine);
    } else if (t.startAccelerationV2 != t.endDate && Globals::date < t.startAccelerationV2 &&
               s.spaceshipModelType != SpaceshipModelType::ArtificialSatellite) {
        // The closing burn is taken to last as long as the opening one: with 100 seconds of
        // travel, a burn of 20 and 50 elapsed, it starts in 100 - 20 - 50 = 30, shown as 31.
        const int64_t start =
            starshipClock ? static_cast<int64_t>(double(s.starshipTravelTime -
                                                        s.starshipAccelerationTime -
                                                        s.starshipElapsedTime) *
                                                 1e-7) + 1
                          : secondsUntil(t.startAccelerationV2) + 1;
        text += "\nStart Engine in " + Utils::timeToString(start);
    } else {
        ++n;
    }

    // Only planets and moons count as a body here; a star or star system as parent goes to the
    // last branch.
    const bool body = parent && (parent->objectType == spaceObjectType::PLANET ||
                                 parent->objectType == spaceObjectType::SATELLITE);
    if (body && t.isLinearTrajectory()) {
        const SpaceObject* origin = s.originObject;
        const SpaceObject* destination = legDestination(s.destinationObject);
        const glm::dvec3 here = s.spaceshipObject
                                    ? glm::dvec3(s.spaceshipObject->transform().localPosition())
                                    : glm::dvec3(0.0);
        // The fraction of a distance that remains: a contraction of 0.2 leaves 0.8.
        const double squash = relativistic() ? 1.0 - Globals::lengthContraction : 1.0;
        // From centre to surface: a distance of 1000 squashed by 0.8 to a body of radius 100 gives
        // 700. The radius is taken off after the contraction. The pointer must not be null, so
        // both calls sit behind a test.
        auto away = [&](const SpaceObject* from) {
            return glm::length((here - glm::dvec3(from->transform().localPosition())) * squash) -
                   from->radius;
        };
        if (origin)
            text += "\nDistance from " + origin->gameObject().name + ": " +
                    Utils::distanceToString(away(origin));
        if (destination)
            text += "\nDistance to " + destination->gameObject().name + ": " +
                    Utils::distanceToString(away(destination));
        text += "\nV = " + Utils::speedToString(t.Vr);
        if (relativistic()) {
            // Shown as the excess over 1: a Lorentz factor of 1.05 reads 5.00 %.
            text += compositeFormat(Dilation, {(Globals::lorentzFactor - 1) * 100});
            text += compositeFormat(Contraction, {Globals::lengthContraction * 100});
        } else {
            // Stands in for the two relativistic lines.
            n += 2;
        }
    } else if (body) {
        // The position is measured from the parent's centre, so taking off the radius gives the
        // height above the surface. Below 10 the line is replaced by one more newline.
        const double h = glm::length(t.currentPosition) - parent->radius;
        if (h >= 10) {
            text += "\nDistance from " + parent->gameObject().name + ": " +
                    Utils::distanceToString(h);
            n += 4;
        } else {
            n += 5;
        }
    } else if (parent) {
        // A system with a single star is named after that star. The distance stays centre to
        // centre, with no radius taken off.
        const SpaceObject* named = legDestination(parent);
        text += "\nDistance from " + named->gameObject().name + ": " +
                Utils::distanceToString(glm::length(t.currentPosition));
        n += 4;
    }
    // Two cases traced, with both countdowns shown: an orbit high above a planet has 4 lines and 8
    // newlines, a relativistic leg between two bodies 8 lines and 4 newlines. Both make 12.
    return text + std::string(static_cast<std::size_t>(n + 1), '\n');
}

std::string SelectedObjectInfo::freeFlightText(const Spaceship& s) {
    // May be null: the name is then empty and no radius is taken off.
    const SpaceObject* P = s.getParent();
    const bool system = P && P->objectType == spaceObjectType::STAR_SYSTEM;
    const bool far = system && s.distanceFromParent > Constants::InterstellarSpace;
    std::string text;

    // The ramjet has no fuel limit here: it never reads as out of fuel and shows no percentage.
    const bool ramjet = s.spaceshipModelType == SpaceshipModelType::BussardRamjet;
    if (!ramjet && s.usedDeltaV >= s.MaxDeltaV) {
        text += "\n<color=red>Out of fuel</color>";
    } else {
        text += "\nDelta-v: " + Utils::speedToString(s.usedDeltaV);
        if (!ramjet) {
            // Reached only while the used delta-v is below the maximum, so a maximum of zero does
            // not get here with a use of zero or more.
            const float used = static_cast<float>(s.usedDeltaV / s.MaxDeltaV * 100);
            // Green below 60, yellow from 60 up to but not including 90, red from 90 on.
            text += used < 60 ? "<color=green> " : used < 90 ? "<color=yellow> " : "<color=red> ";
            text += compositeFormat("({0:f2} %)", {used}) + "</color>";
        }
    }

    const std::string parentName = P ? P->gameObject().name : std::string();
    if (far)
        text += s.distanceFromParent < Constants::IntergalacticSpace ? "\nIn interstellar space"
                                                                      : "\nIn intergalactic space";
    else
        text += "\nIn orbit around " + parentName;

    double D = s.distanceFromParent;
    // Only the part of the distance along the direction of flight contracts: with a contraction of
    // 0.2, a distance of 1000 straight ahead or behind reads 800, and one at right angles stays
    // 1000. The test for D above zero keeps the division valid.
    if (relativistic() && D > 0) {
        const glm::dvec3 u = glm::dvec3(s.positionFromParent) / D;
        D *= 1.0 - Globals::lengthContraction *
                       std::abs(glm::dot(u, glm::dvec3(Globals::spaceshipDirection)));
    }
    // Turns the distance into a height above a body; a star system has no surface to measure from.
    if (P && !system) D -= P->radius;
    text += "\n  Distance from " + parentName + ": " + Utils::distanceToString(D);

    if (far) {
        if (relativistic()) {
            text += compositeFormat("\n  Time dilation: {0:f2} %", {(Globals::lorentzFactor - 1) * 100});
            text += compositeFormat("\n  Length contraction: {0:f2} %",
                                    {Globals::lengthContraction * 100});
            // Two relativistic lines and 4 newlines equal the 6 newlines of the other branch, and
            // the 6 line breaks of the orbit data below.
            text += std::string(4, '\n');
        } else {
            text += std::string(6, '\n');
        }
    } else {
        text += "\n  Escape Velocity: " + Utils::speedToString(s.escapeVelocity);
        // Circular speed is escape speed divided by the square root of 2: 11.2 km/s gives about
        // 7.9 km/s.
        text += "\n  Circular Velocity: " + Utils::speedToString(s.escapeVelocity / std::sqrt(2.0));
        // Without an object the eccentricity defaults to 1, a parabola, for which the apoapsis
        // formula below would divide by zero.
        const double e = s.spaceshipObject ? s.spaceshipObject->eccentricity : 1.0;
        if (std::abs(e) < Constants::MaxEccentricity) {
            // Orbit radii from the conic equation: a semi-latus rectum of 7500 and an eccentricity
            // of 0.25 give 7500 / 1.25 = 6000 and 7500 / 0.75 = 10000. Around a body of radius
            // 5000 the heights are then 1000 and 5000, comparable with D.
            double q = s.semiLatusRectum / (1 + e), Q = s.semiLatusRectum / (1 - e);
            if (P && !system) {
                q -= P->radius;
                Q -= P->radius;
            }
            // A periapsis at or below the surface means the orbit hits the body. Otherwise the
            // line turns green within 0.1 % of the point: for a height of 1000, below 1001.
            if (q <= 0)
                text += "\n  <color=red>Periapsis: Collision</color>";
            else if (D < q * 1.001)
                text += "\n  <color=green>Periapsis: " + Utils::distanceToString(q) + "</color>";
            else
                text += "\n  Periapsis: " + Utils::distanceToString(q);
            // The same margin from the other side: for an apoapsis of 5000 the line is green above
            // 4995.
            if (D > Q * 0.999)
                text += "\n  <color=green>Apoapsis: " + Utils::distanceToString(Q) + "</color>";
            else
                text += "\n  Apoapsis: " + Utils::distanceToString(Q);
            if (s.inStableTrajectory) {
                // Shows whichever of the two points comes first; on equal dates it is the
                // periapsis.
                if (s.periapsisDate <= s.apoapsisDate)
                    text += "\n  Time to periapsis:\n     " +
                            Utils::timeToString(secondsUntil(s.periapsisDate));
                else
                    text += "\n  Time to apoapsis:\n     " +
                            Utils::timeToString(secondsUntil(s.apoapsisDate));
            } else {
                text += std::string(2, '\n');
            }
        } else {
            text += std::string(4, '\n');
        }
    }

    const glm::dvec3 r = glm::dvec3(s.positionFromParent);
    const double length = glm::length(r);
    // The velocity's part along the line from the parent, positive when moving away. At zero
    // distance there is no such direction, so 0 is used.
    const double vr = length > 0 ? glm::dot(r / length, s.freeFlightVelocity()) : 0.0;
    // The rest of the speed by Pythagoras: 5 in all with 3 radial leaves 4. Rounding can push the
    // difference slightly below zero, and the maximum keeps the square root from returning NaN.
    const double vt = std::sqrt(std::max(0.0, double(s.vMag) * s.vMag - vr * vr));
    text += "\n  |V| = " + Utils::speedToString(s.vMag);
    text += "\n  Vr = " + Utils::speedToString(vr);
    text += "\n  Vt = " + Utils::speedToString(vt);
    return text;
}

void SelectedObjectInfo::Start() {
    textSelectedObjectInfo = gameObject().getComponent<UiTextLabel>();
}

void SelectedObjectInfo::Update() {
    // Start() found no label on the object, so there is nothing to write to.
    if (!textSelectedObjectInfo) return;
    if (Globals::cinematicModeStatus != CinematicModeStatus::Inactive ||
        Globals::selectSpaceshipTarget) {
        textSelectedObjectInfo->text.clear();
        return;
    }
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    // Without a target the label keeps its last text, unlike the cinematic and target selection
    // cases above, which clear it.
    if (!camera || !camera->target || !camera->targetComponent) return;
    const int fontSize = static_cast<int>(textSelectedObjectInfo->effectiveFontSize());
    std::string text = bodyText(*camera->targetComponent, camera->distanceFromTarget_m, fontSize);
    // An empty result stands for a type that has no text, and the label then keeps what it showed
    // before.
    if (!text.empty()) textSelectedObjectInfo->text = std::move(text);
}

std::string SelectedObjectInfo::bodyText(const SpaceObject& target, double distanceMetres,
                                         int fontSize) {
    const spaceObjectType type = target.objectType;
    std::string text = "Distance: " + Utils::distanceToString(distanceMetres);
    if (type == spaceObjectType::SPACESHIP) {
        // A spacecraft flying a mission adds its phase, countdowns and distances; one that
        // is neither on a mission nor in free flight shows the distance alone.
        const Spaceship* s = target.spaceshipObject;
        // Free flight comes before a trajectory that may still be set.
        if (s && s->freeFlightMode)
            text += freeFlightText(*s);
        else if (s && s->currentTrajectory)
            text += missionText(*s);
        return text;
    }
    if (type != spaceObjectType::STAR && type != spaceObjectType::PLANET &&
        type != spaceObjectType::SATELLITE && type != spaceObjectType::STAR_SYSTEM)
        return {};

    text += "\nApparent Magnitude: " + compositeFormat("{0:f2}", {target.apparentMagnitude});
    const float t = target.surfaceTemperature;
    switch (type) {
        case spaceObjectType::STAR:
            text += "\nStar Class: " + target.starClass;
            text += "\nMass: " + Utils::largeMassToString(target.mass, fontSize);
            text += "\nT = " + NumberText::shortest(t) + " K";
            // Star and star system texts have 4 lines after the distance and 8 newlines; planets
            // and moons have 3 and 9. Adding a line means taking off a newline.
            text += std::string(8, '\n');
            break;
        case spaceObjectType::PLANET:
        case spaceObjectType::SATELLITE:
            text += "\nMass: " + Utils::largeMassToString(target.mass, fontSize);
            text += "\nT = " + NumberText::shortest(t) + " K";
            text += " = " + NumberText::roundedEven(Utils::kelvinToFahrenheit(t)) + " °F";
            text += " = " + NumberText::roundedEven(Utils::kelvinToCelsius(t)) + " °C";
            text += std::string(9, '\n');
            break;
        default: {  // STAR_SYSTEM
            const SolarSystem* system = systemOf(target);
            // Either pointer may be null; the class is then empty and the distance 0, while a
            // missing system counts 0 planets.
            const StarSystemObject* data = system ? system->solarSystemComponent : nullptr;
            text += "\nStar Class: " + (data ? data->starClass : std::string());
            // The system at index 0 has fixed counts and no distance from the Sun; both branches
            // write two lines, so the padding is shared.
            if (target.solarSystemIndex() == 0) {
                text += "\nPlanets: 8\nDwarf planets: 5";
            } else {
                text += "\nConfirmed planets: " +
                        std::to_string(system ? system->getTotalPlanets() : 0);
                text += "\nDistance from Sun " +
                        compositeFormat("{0:f2} ly", {data ? data->distanceFromSun : 0.0f});
            }
            text += std::string(8, '\n');
            break;
        }
    }
    return text;
}

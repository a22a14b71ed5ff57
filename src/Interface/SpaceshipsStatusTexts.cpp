/*
 * Fills the spacecraft panel from the camera target, the fleet and the global clock. Update scans
 * the fleet for the earliest lift-off still ahead, decides whether a craft is being followed, and
 * hands both to writeLines, which picks one state for the three shared lines. In free flight
 * towards a target other than the parent, that state puts transferLine and burnLine under the
 * distances, and lastMissAtApoapsis_ carries the miss from one frame's burn advice to the next.
 * Start has to run first, since the label pointers are null until then.
 */
#include "Interface/SpaceshipsStatusTexts.h"

#include "Constants.h"
#include "Globals.h"
#include "Interface/DescentAdvice.h"
#include "Interface/LaunchWindowDropdown.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace {

constexpr glm::vec4 Cyan{0.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 Yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// Yields null when the child is absent or has no label. write and the later null checks rely on
// that, so an incomplete scene loses just the line concerned.
UiTextLabel* labelOf(GameObject& parent, std::size_t i, glm::vec4 colour) {
    GameObject* child = parent.child(i);
    UiTextLabel* l = child ? child->getComponent<UiTextLabel>() : nullptr;
    if (l) {
        l->enabled = true;
        l->color = colour;
    }
    return l;
}

void write(UiTextLabel* label, const std::string& text) {
    if (label) label->text = text;
}

// Integer division drops the fraction: at 10,000,000 ticks a second, 25,000,000 ticks read as 2 s.
std::string wholeSeconds(int64_t ticks) {
    return Utils::timeToString(ticks / DateTime::TicksPerSecond);
}

}  // namespace

// The burn date counts only while it belongs to the present destination, hence the comparison with
// transferTarget; DateTime::maxValue() stands for no date.
std::string SpaceshipsStatusTexts::transferLine(const Spaceship& s) {
    // Only while coasting: a burn under way shows its result in the distance at apoapsis.
    if (!s.inStableTrajectory || s.transferTarget != s.destinationObject ||
        s.transferBurnDate == DateTime::maxValue() || Globals::timeDirection < 0)
        return "";
    // Ticks of 100 ns become seconds, negative once the date has passed: 36,000,000,000 ticks
    // ahead give 3600 s.
    const double until = static_cast<double>(s.transferBurnDate - Globals::date) * 1e-7;
    if (until <= Spaceship::TransferBurnLead && until >= -Spaceship::TransferBurnLag)
        return "\n<color=green>Burn prograde now</color>";
    if (until < 0) return "";
    // Counts down to the moment the burn call appears, not to the burn date: with a lead of 60 s,
    // say, a date 3660 s away reads as 3600 s.
    const double wait = until - Spaceship::TransferBurnLead;
    return "\nTransfer burn in " + Utils::timeToString(static_cast<int64_t>(wait)) +
           DescentAdvice::slowDownLine(DescentAdvice::followableScale(wait));
}

// Judges the miss by its size and by its trend since the previous frame. For a Hill radius of 1000
// the reach is 900: below 225 the call is to cut at once, from there up to 2700 to cut if the miss
// has grown, and otherwise to throttle down while the engine gives more than 0.15. The cut is
// tested first so that it wins over throttling.
std::string SpaceshipsStatusTexts::burnLine(const Spaceship& s, float previousMiss) {
    const SpaceObject* target = s.destinationObject;
    const float miss = s.distanceAtApoapsis;
    // The negated comparisons also turn away NaN, and the null test must come before the target's
    // radius is read.
    if (!(Globals::engineAcceleration > 0) || !target || !(miss < NoMiss)) return "";
    // The target's reach: inside it the craft falls to the target on arrival.
    const double reach = 0.9 * target->realHillSphereRadius;
    // With NoMiss as the previous value there is no trend to judge, so the miss cannot count as
    // rising.
    const bool rising = previousMiss < NoMiss && miss > previousMiss;
    if (miss < 0.25 * reach || (rising && miss < 3 * reach))
        return "\n<color=red>Cut the engine now</color>";
    // The last stretch sweeps past the target in a second or two at 1 g.
    if (miss < 3 * reach && Globals::engineAcceleration > 0.15f)
        return "\nThrottle down to 0.1 g (Z)";
    return "";
}

void SpaceshipsStatusTexts::Start() {
    GameObject& o = gameObject();
    textSelectedSpaceship = labelOf(o, 0, Cyan);
    textNextLaunchLine1 = labelOf(o, 1, Red);
    textNextLaunchLine2 = labelOf(o, 2, Red);
    textMinDistance = labelOf(o, 3, Yellow);
    spaceshipLabel = labelOf(o, 4, Cyan);
    // labelOf has just enabled the caption, so hiding it has to come after; Update shows it again
    // once a craft is followed.
    if (spaceshipLabel) spaceshipLabel->enabled = false;
    launchWindowSceneObject = o.child(5);
    launchWindowDropdownObject =
        launchWindowSceneObject ? launchWindowSceneObject->getComponent<LaunchWindowDropdown>()
                                : nullptr;
}

bool SpaceshipsStatusTexts::launchWindowsOffered(const SpaceObject* target) {
    if (!target || Globals::timeDirection <= 0 ||
        Globals::cinematicModeStatus != CinematicModeStatus::Inactive)
        return false;
    const bool body = target->objectType == spaceObjectType::PLANET ||
                      target->objectType == spaceObjectType::SATELLITE;
    // The parent is tested for null before its children are counted, so a body without a parent is
    // simply refused.
    return body && target->parentSpaceObject && target->parentSpaceObject->nChildren >= 2;
}

void SpaceshipsStatusTexts::writeLines(const Spaceship* followed,
                                       bool freeFlight, int64_t untilLiftOff,
                                       const Spaceship* next) {
    const bool cinematic = Globals::cinematicModeStatus != CinematicModeStatus::Inactive;
    const bool pending = untilLiftOff < std::numeric_limits<int64_t>::max();
    if (Globals::cinematicModeStatus != CinematicModeStatus::Full) {
        write(textNextLaunchLine1, "");
        write(textNextLaunchLine2, "");
        write(textMinDistance, "");
    }
    // The first matching state below wins, and each branch writes all three lines so that no text
    // lingers from another state.
    const SpaceObject* aim = followed ? followed->destinationObject : nullptr;
    if (freeFlight && Globals::selectSpaceshipTarget) {
        write(textNextLaunchLine1, "<color=red>Select Target</color>");
        write(textNextLaunchLine2, "");
        write(textMinDistance, "");
    } else if (freeFlight && aim && aim == followed->getParent()) {
        // The target is already the craft's parent, so descent advice takes the place of the
        // distances.
        write(textNextLaunchLine1, "<color=green>Target: " + aim->gameObject().name + "</color>");
        write(textNextLaunchLine2, "");
        write(textMinDistance, DescentAdvice::text(*followed));
    } else if (freeFlight && aim && followed->spaceshipObject) {
        write(textNextLaunchLine1, "<color=yellow>Target: " + aim->gameObject().name + "</color>");
        // The positions serve only for the direction to the target; the distance itself comes from
        // distanceFromTarget.
        const glm::dvec3 toTarget =
            glm::dvec3(aim->transform().position()) -
            glm::dvec3(followed->spaceshipObject->transform().position());
        double distance = followed->distanceFromTarget;
        const double apart = glm::length(toTarget);
        // At high speed the distance shrinks by the part of the contraction that lies along the
        // line of flight. With a contraction of 0.5 and a heading 60° off the target, along is 0.5
        // and the factor 0.75; flying straight at or away from it gives 0.5. The lower bound on
        // apart keeps the division away from zero.
        if (Globals::lorentzFactor > Constants::lorentzFactorThreshold && apart >= 1e-5) {
            const double along =
                std::abs(glm::dot(toTarget / apart, glm::dvec3(Globals::spaceshipDirection)));
            distance *= 1.0 - Globals::lengthContraction * along;
        }
        write(textNextLaunchLine2,
              "<color=yellow>Distance: " + Utils::distanceToString(distance) + "</color>");
        const float atPeriapsis = followed->distanceAtPeriapsis;
        const float atApoapsis = followed->distanceAtApoapsis;
        std::string minDistance;
        // One value below Runiverse is enough to show a line, and the smaller of the two is shown;
        // a tie goes to periapsis.
        if (atPeriapsis < Constants::Runiverse || atApoapsis < Constants::Runiverse) {
            if (atPeriapsis > atApoapsis)
                minDistance = "Distance at Apoapsis:\n   " + Utils::distanceToString(atApoapsis);
            else
                minDistance = "Distance at Periapsis:\n   " + Utils::distanceToString(atPeriapsis);
        }
        // burnLine must see the miss of the frame before, so the member is overwritten only
        // afterwards. With the engine off it returns to NoMiss, which keeps a new burn from being
        // compared with an old one.
        write(textMinDistance, minDistance + transferLine(*followed) +
                                   burnLine(*followed, lastMissAtApoapsis_));
        lastMissAtApoapsis_ = Globals::engineAcceleration > 0 ? atApoapsis : NoMiss;
    } else if (!freeFlight && pending && next) {
        // This state ranks above the cinematic one, so a pending lift-off is still announced in
        // cinematic mode.
        write(textNextLaunchLine1, "Next Launch in " + wholeSeconds(untilLiftOff));
        write(textNextLaunchLine2,
              "from " + next->originPlaceName + " to " + next->destinationPlaceName);
        write(textMinDistance, "");
    } else if (cinematic) {
        write(textNextLaunchLine1, "");
        write(textNextLaunchLine2, "");
        write(textMinDistance, "");
    } else if (Globals::date < Globals::nextLaunchWindowDate) {
        write(textNextLaunchLine1,
              "Launch Window in " + wholeSeconds(Globals::nextLaunchWindowDate - Globals::date));
        write(textNextLaunchLine2, "from " + Globals::launchWindowDestinationText);
        write(textMinDistance, "");
    } else if (Globals::date < Globals::nextLaunchWindowEnd) {
        write(textNextLaunchLine1, "<color=green>Window ends in " +
                                       wholeSeconds(Globals::nextLaunchWindowEnd - Globals::date) +
                                       "</color>");
        write(textNextLaunchLine2, "");
        write(textMinDistance, "");
    } else {
        write(textNextLaunchLine1, "");
        write(textNextLaunchLine2, "");
        write(textMinDistance, "");
        // A new window is asked for only when the clock has passed both the stored start and end
        // and runs forwards.
        if (Globals::timeDirection > 0) Utils::calculateNextLaunchWindow();
    }
}

void SpaceshipsStatusTexts::Update() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const SpaceObject* target = camera ? camera->targetComponent : nullptr;
    // The largest value means that no lift-off is pending; writeLines tests for the same value.
    int64_t untilLiftOff = std::numeric_limits<int64_t>::max();

    if (SpaceshipList* fleet = Universe::spaceshipList) {
        const Spaceship* next = nullptr;
        for (int i = 0; i < fleet->nSpaceships; ++i) {
            const Spaceship* s = fleet->getSpaceship(i);
            if (!s || s->spaceshipModelType == SpaceshipModelType::ArtificialSatellite) continue;
            const int64_t wait = s->liftOffDate - Globals::date;
            // Lift-offs already past are skipped, and the strict comparison keeps the first craft
            // on a tie: waits of -5, 300, 120 and 120 select the third.
            if (wait > 0 && wait < untilLiftOff) {
                untilLiftOff = wait;
                next = s;
            }
        }

        const Spaceship* followed = nullptr;
        bool freeFlight = false;
        if (target && target->objectType == spaceObjectType::SPACESHIP &&
            Globals::cinematicModeStatus == CinematicModeStatus::Inactive)
            followed = target->spaceshipObject;
        if (followed) {
            write(textSelectedSpaceship, Utils::dateToString(followed->spaceshipDate));
            if (spaceshipLabel) spaceshipLabel->enabled = true;
            freeFlight = followed->freeFlightMode;
        } else {
            write(textSelectedSpaceship, "");
            if (spaceshipLabel) spaceshipLabel->enabled = false;
        }
        // Runs only with a fleet list; without one the panel's texts stay as they are.
        writeLines(followed, freeFlight, untilLiftOff, next);
    }

    const bool offered = launchWindowsOffered(target);
    setActiveIfPresent(launchWindowSceneObject, offered);
    // Repeated on each frame without an offer, not just when the offer ends.
    if (!offered && launchWindowDropdownObject) launchWindowDropdownObject->resetLaunchWindow();

    // Converts the marker for none into the 0 that readers of this global expect.
    Globals::timeToNextLaunch =
        untilLiftOff < std::numeric_limits<int64_t>::max() ? untilLiftOff : 0;
}

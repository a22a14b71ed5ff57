/*
 * Shows the free-flight direction controls for the spaceship the camera is looking at, and writes
 * the chosen direction back to that craft. The activation methods only raise global flags; Update
 * reads them each time and picks one of four layouts: everything hidden, target selection under
 * way, the grid of directions, or the current direction beside the target button. Start must run
 * first, since it fetches the child objects that Update switches on and off.
 */
#include "Buttons/DirectionButtons.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

namespace {

// A null body counts as not stellar, so a craft without a destination gets the plain outward and
// inward pictures.
bool stellar(const SpaceObject* body) {
    return body && (body->objectType == spaceObjectType::STAR ||
                    body->objectType == spaceObjectType::STAR_SYSTEM);
}

Spaceship* craftInView() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const SpaceObject* t = camera ? camera->targetComponent : nullptr;
    if (!t || t->objectType != spaceObjectType::SPACESHIP) return nullptr;
    return t->spaceshipObject;
}

}  // namespace

void DirectionButtons::Start() {
    currentDirection = gameObject().child(0);
    directionSelection = gameObject().child(1);
    selectTarget = gameObject().child(2);
    for (int i = 0; i < PICTURES; ++i) {
        // A picture's number is also its child index, so both groups must keep their children in
        // the order of these numbers.
        currentPictures[static_cast<size_t>(i)] = currentDirection ? currentDirection->child(i) : nullptr;
        selectionPictures[static_cast<size_t>(i)] =
            directionSelection ? directionSelection->child(i) : nullptr;
    }
}

// Undoes pictureOf: a plain picture and its star variant give the same direction, and an unknown
// number falls back to Locked.
FreeFlightDirection DirectionButtons::modeOf(int picture) {
    using D = FreeFlightDirection;
    switch (picture) {
        case Clockwise:
        case Clockwise_Star: return D::Clockwise;
        case CounterClockwise:
        case CounterClockwise_Star: return D::CounterClockwise;
        case Outward:
        case Outward_Star: return D::Outward;
        case Inward:
        case Inward_Star: return D::Inward;
        case Backward: return D::Backward;
        case Forward: return D::Forward;
        case Locked: return D::Locked;
        case Unlocked: return D::Unlocked;
        case Antinormal: return D::Antinormal;
        case Normal: return D::Normal;
        default: return D::Locked;
    }
}

// The parent decides the variant for the two orbital directions, the destination for outward and
// inward. With a planet as parent and a star as destination, Clockwise stays plain while Outward
// becomes Outward_Star.
int DirectionButtons::pictureOf(FreeFlightDirection mode, bool stellarParent, bool stellarTarget) {
    using D = FreeFlightDirection;
    switch (mode) {
        case D::Clockwise: return stellarParent ? Clockwise_Star : Clockwise;
        case D::CounterClockwise: return stellarParent ? CounterClockwise_Star : CounterClockwise;
        case D::Outward: return stellarTarget ? Outward_Star : Outward;
        case D::Inward: return stellarTarget ? Inward_Star : Inward;
        case D::Backward: return Backward;
        case D::Forward: return Forward;
        case D::Unlocked: return Unlocked;
        case D::Antinormal: return Antinormal;
        case D::Normal: return Normal;
        case D::Locked:
        default: return Locked;
    }
}

void DirectionButtons::Update() {
    const Spaceship* s = craftInView();
    const bool applies = s && s->getParent() && s->freeFlightMode &&
                         Globals::cinematicModeStatus != CinematicModeStatus::Full;
    auto showAll = [](const std::array<GameObject*, PICTURES>& pictures, auto&& shown) {
        for (int i = 0; i < PICTURES; ++i) setActiveIfPresent(pictures[static_cast<size_t>(i)], shown(i));
    };
    // Both flags are dropped along with the pictures, otherwise a half-made selection would reopen
    // once the controls apply again.
    if (!applies) {
        setActiveIfPresent(currentDirection, false);
        setActiveIfPresent(directionSelection, false);
        setActiveIfPresent(selectTarget, false);
        Globals::directionSelection = false;
        Globals::selectSpaceshipTarget = false;
        return;
    }
    // This comes before the branches below, so a grid left open gives way to the current direction
    // in the same update.
    if (Globals::warpState != WarpState::Warp_Off) Globals::directionSelection = false;
    const bool stellarParent = stellar(s->getParent());
    const bool stellarTarget = stellar(s->destinationObject);
    const bool near = s->distanceFromParent <= Constants::InterstellarSpace;

    // Target selection wins over an open grid; the grid's flag is kept, so it can return
    // afterwards.
    if (Globals::selectSpaceshipTarget) {
        setActiveIfPresent(currentDirection, false);
        setActiveIfPresent(directionSelection, false);
        setActiveIfPresent(selectTarget, false);
        return;
    }
    if (Globals::directionSelection) {
        setActiveIfPresent(currentDirection, false);
        setActiveIfPresent(selectTarget, false);
        setActiveIfPresent(directionSelection, true);
        // Close to a planet with a star as destination, this shows the plain orbital pair, Normal,
        // Antinormal and the star pair of outward and inward. Farther out than InterstellarSpace,
        // the orbital and normal directions disappear.
        showAll(selectionPictures, [&](int i) {
            switch (i) {
                case Clockwise:
                case CounterClockwise: return near && !stellarParent;
                case Clockwise_Star:
                case CounterClockwise_Star: return near && stellarParent;
                case Normal:
                case Antinormal: return near;
                case Outward:
                case Inward: return !stellarTarget;
                case Outward_Star:
                case Inward_Star: return stellarTarget;
                default: return true;  // Backward, Forward, Locked, Unlocked
            }
        });
        return;
    }
    setActiveIfPresent(directionSelection, false);
    setActiveIfPresent(currentDirection, true);
    setActiveIfPresent(selectTarget, true);
    const int current = pictureOf(s->freeFlightLockedDirection, stellarParent, stellarTarget);
    showAll(currentPictures, [current](int i) { return i == current; });
}

void DirectionButtons::activateDirectionSelection() {
    Globals::directionSelection = true;
}

void DirectionButtons::activateTargetSelection() {
    Globals::selectSpaceshipTarget = true;
}

// Without a craft in view nothing changes here, and the next Update closes the grid.
void DirectionButtons::selectDirection(FreeFlightDirection mode) {
    Spaceship* s = craftInView();
    if (!s) return;
    s->freeFlightLockedDirection = mode;
    Globals::directionSelection = false;
}

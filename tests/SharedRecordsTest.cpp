// Each shared record keeps its fields in one value and resets by assigning a fresh one. Every
// field is disturbed through its static name and must (1) show up as a change of the record —
// the name refers into it — and (2) be gone after the record's reset.

#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "Interface/KeyboardFocus.h"
#include "SharedRecords.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "UniverseManager.h"
#include "Utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Gives a field some value that differs from its present one, whatever its type. The branch is
// picked at compile time and the others are discarded, so each branch has to compile only for the
// types that reach it. The order matters where a type fits several branches. A new field type that
// fits none ends in the last branch and fails to compile there unless it accepts += with a float.
template <class T>
void disturb(T& field) {
    // Bool has to be caught before the arithmetic branch, because it counts as arithmetic too.
    // There a field that starts as true would be doubled to 2 and converted back to true: no
    // change, and the check would wrongly report that the name does not refer into the record.
    if constexpr (std::is_same_v<T, bool>) {
        field = !field;
    } else if constexpr (std::is_pointer_v<T>) {
        // Never followed: only compared.
        field = reinterpret_cast<T>(static_cast<std::uintptr_t>(64));
    } else if constexpr (std::is_enum_v<T>) {
        // A scoped enum has no arithmetic of its own, hence the way through the underlying type.
        // The result need not be a named value: one past the last enumerator is still different,
        // and it is merely compared and then overwritten.
        field = static_cast<T>(static_cast<std::underlying_type_t<T>>(field) + 1);
    } else if constexpr (std::is_arithmetic_v<T>) {
        // Zero needs its own case because doubling leaves it at zero. Otherwise 1000 becomes 2000
        // and -1 becomes -2. At 1e9 neighbouring floats lie 64 apart, so adding 1 would round back
        // to the same number, while doubling always shows. The rule for a new numeric field is
        // that its default must be finite and small enough to be doubled within its type.
        field = static_cast<T>(field == 0 ? 1 : field * 2);  // +1 alone is lost on a large float
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Appending works from an empty text as well as from a filled one, and the length alone
        // then makes the difference.
        field += "x";
    } else if constexpr (std::is_same_v<T, DateTime>) {
        // One tick is the smallest step a date can take, and the comparison must notice it. The
        // step goes forward so that a default at the earliest possible date has room to move. The
        // kind is carried over, so the ticks alone make the date different.
        field = DateTime(field.ticks() + 1, field.kind());
    } else if constexpr (requires { field.push_back({}); }) {
        // Chosen for any type whose push_back accepts an empty initialiser, which covers a vector
        // of nearly anything. The new element may be zero or null; the record differs because the
        // container has grown by one. A string would match here too, but it has been dealt with
        // above.
        field.push_back({});
    } else {
        // Adding a number to a glm vector adds it to every component, so a zero vector becomes one
        // of all ones. As with plain floats, this relies on the components being small enough for
        // 1 not to be lost.
        field += 1.0f;  // glm vectors
    }
}

// The reset is a plain function pointer, not a lambda: a lambda per field would make the
// compiler instantiate this check two hundred times over.
template <class Field, class State>
void expectResetRestores(const char* name, Field& field, const State& state, void (*reset)()) {
    // Earlier tests in the same program may have left values in these static records, so each
    // check makes its own clean start. Both the field and the record are taken by reference: what
    // disturb() writes and what the reset assigns is seen through both. A copy of either would
    // make the checks below meaningless.
    reset();
    // The expected value is a newly made State, so no list of defaults has to be kept here. If the
    // record already differed at this point, the next check would pass without the field having
    // any part in it; the assertion therefore ends this call. It leaves only this function, and
    // the test goes on with its next field.
    ASSERT_TRUE(state == State{}) << "the record does not start fresh before " << name;
    disturb(field);
    // This fails when the name is bound to storage outside the record. It also fails when the
    // record's comparison leaves the field out, so a field added to a record must take part in its
    // equality as well.
    EXPECT_FALSE(state == State{}) << name << " does not refer into the record";
    // The reset runs while the disturbed value is still in place. For a pointer field that is a
    // made-up address, so a reset function has to assign over the record without following the
    // pointers in it.
    reset();
    // Since everything but the one field was fresh before, a difference here can be put down to
    // that field, and the message names it. Being an expectation, it lets the remaining fields be
    // checked after a failure.
    EXPECT_TRUE(state == State{}) << name << " survives the reset";
}

}  // namespace

// The list is kept by hand and nothing counts the fields: a name newly added to the record needs
// its own line here to be covered. The order of the lines is free, because each call begins and
// ends with a reset.
TEST(SharedRecords, GlobalsResetRestoresEveryField) {
    // The text is used in failure messages alone; the second argument is what ties the check to
    // the field, so the two must be changed together. The reset is handed over as a plain function
    // pointer, which requires a static function without parameters that returns nothing.
    expectResetRestores("date", Globals::date, Globals::state, &Globals::resetForTests);
    // The date label stays empty until this is set, so a value left over from an earlier run would
    // make it appear too soon.
    expectResetRestores("localDate", Globals::localDate, Globals::state, &Globals::resetForTests);
    expectResetRestores("epochStart", Globals::epochStart, Globals::state, &Globals::resetForTests);
    expectResetRestores("timeMs", Globals::timeMs, Globals::state, &Globals::resetForTests);
    expectResetRestores("newTime", Globals::newTime, Globals::state, &Globals::resetForTests);
    expectResetRestores("oldTime", Globals::oldTime, Globals::state, &Globals::resetForTests);
    expectResetRestores("timeIncrement", Globals::timeIncrement, Globals::state, &Globals::resetForTests);
    // A speed of 1 becomes 2 here. The value need not make sense as a speed, because no control
    // gets a frame between the change and the reset.
    expectResetRestores("timeScale", Globals::timeScale, Globals::state, &Globals::resetForTests);
    expectResetRestores("maxTimeScale", Globals::maxTimeScale, Globals::state, &Globals::resetForTests);
    // In use this is 1 or -1, and doubling gives 2 or -2, which the clock controls do not expect.
    // That does no harm as long as nothing but the comparison and the reset sees it.
    expectResetRestores("timeDirection", Globals::timeDirection, Globals::state, &Globals::resetForTests);
    expectResetRestores("timeLock", Globals::timeLock, Globals::state, &Globals::resetForTests);
    // If this flag survived a reset, the fast-forward control would start changing the speed on
    // its first frame whenever an event lay ahead.
    expectResetRestores("fastforward", Globals::fastforward, Globals::state, &Globals::resetForTests);
    expectResetRestores("fps", Globals::fps, Globals::state, &Globals::resetForTests);
    // A count of ticks in which 0 stands for no planned lift-off. From 0 it becomes a single tick,
    // and the comparison has to be exact enough to see that.
    expectResetRestores("timeToNextLaunch", Globals::timeToNextLaunch, Globals::state, &Globals::resetForTests);
    // The start and the end of the window are two fields that the direction button clears and
    // fills together. Here each is moved by one tick on its own, so the record's comparison must
    // look at both.
    expectResetRestores("nextLaunchWindowDate", Globals::nextLaunchWindowDate, Globals::state, &Globals::resetForTests);
    expectResetRestores("nextLaunchWindowEnd", Globals::nextLaunchWindowEnd, Globals::state, &Globals::resetForTests);
    expectResetRestores("launchWindowDestinationText", Globals::launchWindowDestinationText, Globals::state, &Globals::resetForTests);
    expectResetRestores("launchWindowOrigin", Globals::launchWindowOrigin, Globals::state, &Globals::resetForTests);
    expectResetRestores("launchWindowDestination", Globals::launchWindowDestination, Globals::state, &Globals::resetForTests);
    expectResetRestores("selectLaunchWindow", Globals::selectLaunchWindow, Globals::state, &Globals::resetForTests);
    expectResetRestores("updateLaunchWindow", Globals::updateLaunchWindow, Globals::state, &Globals::resetForTests);
    expectResetRestores("Scale", Globals::Scale, Globals::state, &Globals::resetForTests);
    expectResetRestores("timeClickTicks", Globals::timeClickTicks, Globals::state, &Globals::resetForTests);
    expectResetRestores("movingCamera", Globals::movingCamera, Globals::state, &Globals::resetForTests);
    expectResetRestores("movingSlider", Globals::movingSlider, Globals::state, &Globals::resetForTests);
    expectResetRestores("pressingButton", Globals::pressingButton, Globals::state, &Globals::resetForTests);
    expectResetRestores("mainScreenView", Globals::mainScreenView, Globals::state, &Globals::resetForTests);
    // Written like a constant, yet it is an ordinary field of the record: disturb() assigns
    // through a reference, which would not compile for a const object. The same goes for Scale
    // above.
    expectResetRestores("FONT_SIZE", Globals::FONT_SIZE, Globals::state, &Globals::resetForTests);
    // Changed through the enum branch, which adds one to the underlying number. The time controls
    // hide themselves according to this value, so a mode that outlived the reset would blank the
    // labels in whatever runs next.
    expectResetRestores("cinematicModeStatus", Globals::cinematicModeStatus, Globals::state, &Globals::resetForTests);
    // The spelling is that of the member itself, so it has to stay like this for as long as the
    // member is called so.
    expectResetRestores("brigtestObjectMagnitude", Globals::brigtestObjectMagnitude, Globals::state, &Globals::resetForTests);
    expectResetRestores("newMessage", Globals::newMessage, Globals::state, &Globals::resetForTests);
    expectResetRestores("newMessageText", Globals::newMessageText, Globals::state, &Globals::resetForTests);
    expectResetRestores("soundEnabled", Globals::soundEnabled, Globals::state, &Globals::resetForTests);
    expectResetRestores("hideSpaceships", Globals::hideSpaceships, Globals::state, &Globals::resetForTests);
    expectResetRestores("cockpitMode", Globals::cockpitMode, Globals::state, &Globals::resetForTests);
    expectResetRestores("selectedLagrangePoint", Globals::selectedLagrangePoint, Globals::state, &Globals::resetForTests);
    expectResetRestores("launchDisabled", Globals::launchDisabled, Globals::state, &Globals::resetForTests);
    expectResetRestores("resetAltitudeSlide", Globals::resetAltitudeSlide, Globals::state, &Globals::resetForTests);
    expectResetRestores("resetInclinationSlide", Globals::resetInclinationSlide, Globals::state, &Globals::resetForTests);
    expectResetRestores("selectSpaceshipTarget", Globals::selectSpaceshipTarget, Globals::state, &Globals::resetForTests);
    expectResetRestores("directionSelection", Globals::directionSelection, Globals::state, &Globals::resetForTests);
    expectResetRestores("engineAcceleration", Globals::engineAcceleration, Globals::state, &Globals::resetForTests);
    expectResetRestores("selectedWarpFactor", Globals::selectedWarpFactor, Globals::state, &Globals::resetForTests);
    expectResetRestores("selectedWarpSpeed", Globals::selectedWarpSpeed, Globals::state, &Globals::resetForTests);
    expectResetRestores("warpState", Globals::warpState, Globals::state, &Globals::resetForTests);
    expectResetRestores("warpDate", Globals::warpDate, Globals::state, &Globals::resetForTests);
    expectResetRestores("lorentzFactor", Globals::lorentzFactor, Globals::state, &Globals::resetForTests);
    expectResetRestores("lengthContraction", Globals::lengthContraction, Globals::state, &Globals::resetForTests);
    expectResetRestores("spaceshipSpeed", Globals::spaceshipSpeed, Globals::state, &Globals::resetForTests);
    expectResetRestores("speedVector", Globals::speedVector, Globals::state, &Globals::resetForTests);
    expectResetRestores("spaceshipDirection", Globals::spaceshipDirection, Globals::state, &Globals::resetForTests);
    expectResetRestores("backgroundDopplerColor", Globals::backgroundDopplerColor, Globals::state, &Globals::resetForTests);
    // For a switch that is on by default, the check works because disturb() flips it instead of
    // doing arithmetic on it. The config_ names are separate fields, and each one is changed with
    // the others at their defaults.
    expectResetRestores("config_satellites", Globals::config_satellites, Globals::state, &Globals::resetForTests);
    expectResetRestores("config_trajectory", Globals::config_trajectory, Globals::state, &Globals::resetForTests);
    expectResetRestores("config_stars", Globals::config_stars, Globals::state, &Globals::resetForTests);
    expectResetRestores("config_clouds", Globals::config_clouds, Globals::state, &Globals::resetForTests);
    expectResetRestores("config_galaxies", Globals::config_galaxies, Globals::state, &Globals::resetForTests);
    expectResetRestores("config_constellations", Globals::config_constellations, Globals::state, &Globals::resetForTests);
    expectResetRestores("config_music", Globals::config_music, Globals::state, &Globals::resetForTests);
    // The one name here that belongs to Utils. It is checked against the record of Globals, so it
    // must refer into that record, and the reset of Globals must cover it. Moving it into storage
    // of its own would make this line fail at the comparison after the change.
    expectResetRestores("blinkingTime", Utils::blinkingTime, Globals::state, &Globals::resetForTests);
}

// The same check for the record of the universe, whose reset is clear(). No solar system, camera
// or manager is created for it: the fields are changed directly, and clear() is expected to bring
// back a record equal to a new one.
TEST(SharedRecords, UniverseResetRestoresEveryField) {
    expectResetRestores("solarSystems", Universe::solarSystems, Universe::state, &Universe::clear);
    // The count is changed without touching solarSystems, so for a moment the two need not agree.
    // Neither the comparison nor clear() may therefore use the count to walk through the list.
    expectResetRestores("nSolarSystems", Universe::nSolarSystems, Universe::state, &Universe::clear);
    expectResetRestores("totalPlanets", Universe::totalPlanets, Universe::state, &Universe::clear);
    expectResetRestores("observableUniverse", Universe::observableUniverse, Universe::state, &Universe::clear);
    expectResetRestores("relativisticSpace", Universe::relativisticSpace, Universe::state, &Universe::clear);
    expectResetRestores("earth", Universe::earth, Universe::state, &Universe::clear);
    expectResetRestores("sun", Universe::sun, Universe::state, &Universe::clear);
    expectResetRestores("spaceshipList", Universe::spaceshipList, Universe::state, &Universe::clear);
    expectResetRestores("previousTarget", Universe::previousTarget, Universe::state, &Universe::clear);
    // A camera and its component are held in separate fields, here and in the pairs further down.
    // One line changes one of the two, so a clear() that forgot the partner would be caught by the
    // partner's own line.
    expectResetRestores("mainCamera", Universe::mainCamera, Universe::state, &Universe::clear);
    expectResetRestores("spaceCameraComponent", Universe::spaceCameraComponent, Universe::state, &Universe::clear);
    expectResetRestores("mainCameraComponent", Universe::mainCameraComponent, Universe::state, &Universe::clear);
    expectResetRestores("universeManager", Universe::universeManager, Universe::state, &Universe::clear);
    expectResetRestores("timeManager", Universe::timeManager, Universe::state, &Universe::clear);
    expectResetRestores("spaceshipManager", Universe::spaceshipManager, Universe::state, &Universe::clear);
    expectResetRestores("random", Universe::random, Universe::state, &Universe::clear);
    expectResetRestores("mainMenuCamera", Universe::mainMenuCamera, Universe::state, &Universe::clear);
    expectResetRestores("mainMenuCameraComponent", Universe::mainMenuCameraComponent, Universe::state, &Universe::clear);
    expectResetRestores("objectInfoCamera", Universe::objectInfoCamera, Universe::state, &Universe::clear);
    expectResetRestores("objectInfoCameraComponent", Universe::objectInfoCameraComponent, Universe::state, &Universe::clear);
    expectResetRestores("sizeComparisonCamera", Universe::sizeComparisonCamera, Universe::state, &Universe::clear);
    expectResetRestores("sizeComparisonCameraComponent", Universe::sizeComparisonCameraComponent, Universe::state, &Universe::clear);
    expectResetRestores("spaceshipDesign", Universe::spaceshipDesign, Universe::state, &Universe::clear);
}

// The record behind the spaceship calculations, reset by SpaceshipDesign::reset. Nothing is
// calculated here: a result such as totalMass is changed by itself, without the masses it may
// depend on, because the check is about storage and not about figures.
TEST(SharedRecords, SpaceshipDesignResetRestoresEveryField) {
    // An index is a number, so 0 becomes 1 and any other default is doubled, -1 to -2 for example.
    // The result may point at no existing body, which is of no matter since it is not used to look
    // anything up.
    expectResetRestores("originSolarSystemIndex", SpaceshipDesign::originSolarSystemIndex, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("originPlanetIndex", SpaceshipDesign::originPlanetIndex, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("originSatelliteIndex", SpaceshipDesign::originSatelliteIndex, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("destinationSolarSystemIndex", SpaceshipDesign::destinationSolarSystemIndex, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("destinationPlanetIndex", SpaceshipDesign::destinationPlanetIndex, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("destinationSatelliteIndex", SpaceshipDesign::destinationSatelliteIndex, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("spaceshipType", SpaceshipDesign::spaceshipType, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("mission", SpaceshipDesign::mission, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("originName", SpaceshipDesign::originName, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("destinationSolarSystemName", SpaceshipDesign::destinationSolarSystemName, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("destinationPlanetName", SpaceshipDesign::destinationPlanetName, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("destinationSatelliteName", SpaceshipDesign::destinationSatelliteName, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("spacecraftSpecificImpulse", SpaceshipDesign::spacecraftSpecificImpulse, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("spacecraftMass", SpaceshipDesign::spacecraftMass, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("launcherPhase1Mass", SpaceshipDesign::launcherPhase1Mass, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("launcherPhase2Mass", SpaceshipDesign::launcherPhase2Mass, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("deltaV", SpaceshipDesign::deltaV, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("orbitAltitude", SpaceshipDesign::orbitAltitude, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("orbitInclination", SpaceshipDesign::orbitInclination, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("minLiftOffDeltaV", SpaceshipDesign::minLiftOffDeltaV, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("liftOffTime", SpaceshipDesign::liftOffTime, SpaceshipDesign::state, &SpaceshipDesign::reset);
    // The plain name and those ending in 1 and 2 are three fields. Each has its own line, because
    // a reset of one says nothing about the others. The same pattern returns for the transit,
    // capture and landing figures.
    expectResetRestores("minLaunchDeltaV", SpaceshipDesign::minLaunchDeltaV, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("minLaunchDeltaV1", SpaceshipDesign::minLaunchDeltaV1, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("minLaunchDeltaV2", SpaceshipDesign::minLaunchDeltaV2, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("launchTime", SpaceshipDesign::launchTime, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("minTransitDeltaV", SpaceshipDesign::minTransitDeltaV, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("minTransitDeltaV1", SpaceshipDesign::minTransitDeltaV1, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("minTransitDeltaV2", SpaceshipDesign::minTransitDeltaV2, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("finalTransitDeltaV", SpaceshipDesign::finalTransitDeltaV, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("finalTransitDeltaV1", SpaceshipDesign::finalTransitDeltaV1, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("finalTransitDeltaV2", SpaceshipDesign::finalTransitDeltaV2, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("transitTime", SpaceshipDesign::transitTime, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("minCaptureDeltaV", SpaceshipDesign::minCaptureDeltaV, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("minCaptureDeltaV1", SpaceshipDesign::minCaptureDeltaV1, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("minCaptureDeltaV2", SpaceshipDesign::minCaptureDeltaV2, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("finalCaptureDeltaV", SpaceshipDesign::finalCaptureDeltaV, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("finalCaptureDeltaV1", SpaceshipDesign::finalCaptureDeltaV1, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("finalCaptureDeltaV2", SpaceshipDesign::finalCaptureDeltaV2, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("captureTime", SpaceshipDesign::captureTime, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("minLandingDeltaV", SpaceshipDesign::minLandingDeltaV, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("minLandingDeltaV1", SpaceshipDesign::minLandingDeltaV1, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("minLandingDeltaV2", SpaceshipDesign::minLandingDeltaV2, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("finalLandingDeltaV", SpaceshipDesign::finalLandingDeltaV, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("landingTime", SpaceshipDesign::landingTime, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("totalTravelTime", SpaceshipDesign::totalTravelTime, SpaceshipDesign::state, &SpaceshipDesign::reset);
    // A factor of 1 becomes 2, and one that starts at 0 becomes 1. Either way the new value is
    // exact in floating point, so the comparison does not hang on rounding.
    expectResetRestores("transitSpeedFactor", SpaceshipDesign::transitSpeedFactor, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("captureSpeedFactor", SpaceshipDesign::captureSpeedFactor, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("minSpaceshipDeltaV", SpaceshipDesign::minSpaceshipDeltaV, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("maxSpaceshipDeltaV", SpaceshipDesign::maxSpaceshipDeltaV, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("liftOffFuelMass", SpaceshipDesign::liftOffFuelMass, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("launchFuelMass", SpaceshipDesign::launchFuelMass, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("transitFuelMass", SpaceshipDesign::transitFuelMass, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("captureFuelMass", SpaceshipDesign::captureFuelMass, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("landingFuelMass", SpaceshipDesign::landingFuelMass, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("totalMass", SpaceshipDesign::totalMass, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("launchOrbitalSpeed", SpaceshipDesign::launchOrbitalSpeed, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("launchOrbitAltitude", SpaceshipDesign::launchOrbitAltitude, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("destinationOrbitAltitude", SpaceshipDesign::destinationOrbitAltitude, SpaceshipDesign::state, &SpaceshipDesign::reset);
    // The chosen date and the chosen time are independent fields despite their similar names, and
    // each must be put back by the reset.
    expectResetRestores("chosenTransitDate", SpaceshipDesign::chosenTransitDate, SpaceshipDesign::state, &SpaceshipDesign::reset);
    expectResetRestores("chosenTransitTime", SpaceshipDesign::chosenTransitTime, SpaceshipDesign::state, &SpaceshipDesign::reset);
}

// Many names here are the same as in SpaceshipDesign, but they belong to a second record with its
// own reset. Take care when copying lines between the two lists: the name, the record and the
// reset must all come from the same class.
TEST(SharedRecords, SpaceshipDesignScreenResetRestoresEveryField) {
    // If this name referred to the field of SpaceshipDesign instead, the change would not show in
    // the screen's record and the second check would fail. That is how the test keeps the two sets
    // of equal names apart.
    expectResetRestores("originSolarSystemIndex", SpaceshipDesignScreen::originSolarSystemIndex, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("originPlanetIndex", SpaceshipDesignScreen::originPlanetIndex, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("originSatelliteIndex", SpaceshipDesignScreen::originSatelliteIndex, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("destinationSolarSystemIndex", SpaceshipDesignScreen::destinationSolarSystemIndex, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("destinationPlanetIndex", SpaceshipDesignScreen::destinationPlanetIndex, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("destinationSatelliteIndex", SpaceshipDesignScreen::destinationSatelliteIndex, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("originName", SpaceshipDesignScreen::originName, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("destinationSolarSystemName", SpaceshipDesignScreen::destinationSolarSystemName, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("destinationPlanetName", SpaceshipDesignScreen::destinationPlanetName, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("destinationSatelliteName", SpaceshipDesignScreen::destinationSatelliteName, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("spaceshipModelType", SpaceshipDesignScreen::spaceshipModelType, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("emptyMass", SpaceshipDesignScreen::emptyMass, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("payload", SpaceshipDesignScreen::payload, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("launcherPhase1Mass", SpaceshipDesignScreen::launcherPhase1Mass, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("launcherPhase2Mass", SpaceshipDesignScreen::launcherPhase2Mass, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("spacecraftPropulsionMethodName", SpaceshipDesignScreen::spacecraftPropulsionMethodName, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("spacecraftPropulsionFuelName", SpaceshipDesignScreen::spacecraftPropulsionFuelName, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("spacecraftSpecificImpulse", SpaceshipDesignScreen::spacecraftSpecificImpulse, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("defaultFuelMass", SpaceshipDesignScreen::defaultFuelMass, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("mission", SpaceshipDesignScreen::mission, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("deltaV", SpaceshipDesignScreen::deltaV, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("defaultDeltaV", SpaceshipDesignScreen::defaultDeltaV, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("orbitAltitude", SpaceshipDesignScreen::orbitAltitude, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("orbitInclination", SpaceshipDesignScreen::orbitInclination, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    // Doubling one bound by itself can put the minimum above the maximum. The record has to hold
    // such a pair without complaint, as the comparison and the reset are all that happens to it
    // here.
    expectResetRestores("minOrbitAltitude", SpaceshipDesignScreen::minOrbitAltitude, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("maxOrbitAltitude", SpaceshipDesignScreen::maxOrbitAltitude, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    // From here to arrivalDate the record keeps one date for each stage of the journey. They are
    // changed singly, so the dates may briefly be out of order.
    expectResetRestores("liftOffDate", SpaceshipDesignScreen::liftOffDate, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("launchDate", SpaceshipDesignScreen::launchDate, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("transitDate", SpaceshipDesignScreen::transitDate, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("captureDate", SpaceshipDesignScreen::captureDate, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("landingDate", SpaceshipDesignScreen::landingDate, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("arrivalDate", SpaceshipDesignScreen::arrivalDate, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    // The figures below have namesakes in SpaceshipDesign too. Resetting one class is not enough
    // to clear the other: ResetAllStartsEveryRecordFresh checks that the common reset reaches
    // both.
    expectResetRestores("minLiftOffDeltaV", SpaceshipDesignScreen::minLiftOffDeltaV, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("minLaunchDeltaV", SpaceshipDesignScreen::minLaunchDeltaV, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("launchOrbitalSpeed", SpaceshipDesignScreen::launchOrbitalSpeed, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("minTransitDeltaV", SpaceshipDesignScreen::minTransitDeltaV, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("finalTransitDeltaV", SpaceshipDesignScreen::finalTransitDeltaV, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("minCaptureDeltaV", SpaceshipDesignScreen::minCaptureDeltaV, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("finalCaptureDeltaV", SpaceshipDesignScreen::finalCaptureDeltaV, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("minLandingDeltaV", SpaceshipDesignScreen::minLandingDeltaV, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("minLaunchDeltaV1", SpaceshipDesignScreen::minLaunchDeltaV1, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("minLaunchDeltaV2", SpaceshipDesignScreen::minLaunchDeltaV2, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("minLandingDeltaV1", SpaceshipDesignScreen::minLandingDeltaV1, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("minLandingDeltaV2", SpaceshipDesignScreen::minLandingDeltaV2, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("finalTransitDeltaV1", SpaceshipDesignScreen::finalTransitDeltaV1, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("finalTransitDeltaV2", SpaceshipDesignScreen::finalTransitDeltaV2, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("finalCaptureDeltaV1", SpaceshipDesignScreen::finalCaptureDeltaV1, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("finalCaptureDeltaV2", SpaceshipDesignScreen::finalCaptureDeltaV2, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("liftOffFuelMass", SpaceshipDesignScreen::liftOffFuelMass, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("launchFuelMass", SpaceshipDesignScreen::launchFuelMass, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("transitFuelMass", SpaceshipDesignScreen::transitFuelMass, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("captureFuelMass", SpaceshipDesignScreen::captureFuelMass, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("landingFuelMass", SpaceshipDesignScreen::landingFuelMass, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("totalMass", SpaceshipDesignScreen::totalMass, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("launcherFuelMass", SpaceshipDesignScreen::launcherFuelMass, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("travelTime", SpaceshipDesignScreen::travelTime, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("liftOffTime", SpaceshipDesignScreen::liftOffTime, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("launchTime", SpaceshipDesignScreen::launchTime, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("transitTime", SpaceshipDesignScreen::transitTime, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("captureTime", SpaceshipDesignScreen::captureTime, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("landingTime", SpaceshipDesignScreen::landingTime, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("transitSpeedFactor", SpaceshipDesignScreen::transitSpeedFactor, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
    expectResetRestores("captureSpeedFactor", SpaceshipDesignScreen::captureSpeedFactor, SpaceshipDesignScreen::state, &SpaceshipDesignScreen::reset);
}

// The record of the panels, reset by clearPanels(). No panel is built for this test. A field that
// is a pointer gets the made-up address 64, which differs from null and from any other default it
// is likely to have.
TEST(SharedRecords, InterfaceManagerResetRestoresEveryField) {
    // clearPanels() is called while such an address is stored, so it may drop the pointers but
    // must not hide, destroy or otherwise touch the objects behind them. Doing so would crash this
    // test instead of failing it.
    expectResetRestores("canvas", InterfaceManager::canvas, InterfaceManager::state, &InterfaceManager::clearPanels);
    expectResetRestores("mainScreen", InterfaceManager::mainScreen, InterfaceManager::state, &InterfaceManager::clearPanels);
    expectResetRestores("spaceshipDesignScreen", InterfaceManager::spaceshipDesignScreen, InterfaceManager::state, &InterfaceManager::clearPanels);
    expectResetRestores("spaceshipDetailsScreen", InterfaceManager::spaceshipDetailsScreen, InterfaceManager::state, &InterfaceManager::clearPanels);
    expectResetRestores("objectInfoScreen", InterfaceManager::objectInfoScreen, InterfaceManager::state, &InterfaceManager::clearPanels);
    expectResetRestores("sizeComparisonScreen", InterfaceManager::sizeComparisonScreen, InterfaceManager::state, &InterfaceManager::clearPanels);
    expectResetRestores("mainMenuScreen", InterfaceManager::mainMenuScreen, InterfaceManager::state, &InterfaceManager::clearPanels);
    expectResetRestores("creditsScreen", InterfaceManager::creditsScreen, InterfaceManager::state, &InterfaceManager::clearPanels);
    expectResetRestores("tutorialsScreen", InterfaceManager::tutorialsScreen, InterfaceManager::state, &InterfaceManager::clearPanels);
    expectResetRestores("configScreen", InterfaceManager::configScreen, InterfaceManager::state, &InterfaceManager::clearPanels);
    expectResetRestores("modeSelectionScreen", InterfaceManager::modeSelectionScreen, InterfaceManager::state, &InterfaceManager::clearPanels);
}

// Here the record is called requests and its reset resetRequests(), so what is promised is limited
// to the pending requests and does not extend to the rest of the manager.
TEST(SharedRecords, UniverseManagerRequestsResetRestoresEveryField) {
    expectResetRestores("exitRequested", UniverseManager::exitRequested, UniverseManager::requests, &UniverseManager::resetRequests);
    expectResetRestores("pendingScreenshot", UniverseManager::pendingScreenshot, UniverseManager::requests, &UniverseManager::resetRequests);
}

// One field of every record disturbed, and the keyboard held: the one reset that a run starts
// from must leave none of it behind.
TEST(SharedRecords, ResetAllStartsEveryRecordFresh) {
    // The values below are arbitrary, chosen merely to differ from the defaults. One field for
    // each record is enough, since the tests above check field by field that each separate reset
    // is complete; what remains to be shown is that resetAll() calls them all.
    Globals::timeScale = 1000;
    Universe::nSolarSystems = 3;
    // The same made-up address that disturb() uses. It is there to be compared and overwritten, so
    // resetAll() must not reach through it.
    InterfaceManager::configScreen = reinterpret_cast<GameObject*>(static_cast<std::uintptr_t>(64));
    SpaceshipDesign::chosenTransitTime = 5;
    SpaceshipDesignScreen::transitTime = 7;
    UniverseManager::pendingScreenshot = "shot.png";
    // The address of this local serves as the holder of the keyboard. It stays valid until the
    // test ends, and by then resetAll() must have released it, or the focus would keep pointing at
    // a variable that no longer exists.
    const int field = 0;
    KeyboardFocus::take(&field);

    // The single call under test. All six records and the keyboard are out of their starting state
    // at this point, so one left out shows up in its own line below.
    SharedRecords::resetAll();

    // Each whole record is compared with a new one, not just the field changed above, so a reset
    // that cleared this field but set another would be noticed as well. These are expectations, so
    // a single run reports every record that was missed. A new shared record needs a change above
    // the call and a comparison here.
    EXPECT_TRUE(Globals::state == GlobalsState{});
    EXPECT_TRUE(Universe::state == UniverseState{});
    EXPECT_TRUE(InterfaceManager::state == InterfaceManagerState{});
    EXPECT_TRUE(SpaceshipDesign::state == SpaceshipDesignState{});
    EXPECT_TRUE(SpaceshipDesignScreen::state == SpaceshipDesignScreenState{});
    EXPECT_TRUE(UniverseManager::requests == UniverseManagerRequests{});
    // The hold on the keyboard is not part of the six records compared above, so it has to be
    // asked for separately.
    EXPECT_FALSE(KeyboardFocus::held());
}

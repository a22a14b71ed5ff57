// Proxima Centauri, placed by its orbit about Alpha Centauri AB, comes out where it is seen:
// 4.2465 light years away (Gaia DR3) towards RA 217.428942°, Dec −62.679489° (ICRS J2000).

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/Obliquity.h"
#include "SpaceObjects/RotationModel.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/UniverseBuilder.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(ProximaPlace, WithinOnePercentAndATenthOfADegreeOfWhereItIsSeen) {
    Scene scene;
    const Resources resources = Resources::defaultRoots();
    UniverseBuilder::Built built;
    std::string error;
    ASSERT_TRUE(UniverseBuilder::build(scene, resources, &built, &error)) << error;
    // Set before the universe is loaded, so that positions come out unscaled and can be divided by
    // `Constants::ly` below.
    Globals::Scale = 1;
    ASSERT_TRUE(Universe::LoadUniverse(*built.root));
    GameObject* object = scene.find("Proxima Centauri");
    ASSERT_NE(object, nullptr);
    const SpaceObject& proxima = *object->getComponent<SpaceObject>();
    const StarSystemObject& system =
        *Universe::solarSystems[proxima.solarSystemIndex()].solarSystemComponent;
    // The orbit gives Proxima's place relative to the centre of its system, so that centre is
    // worked out first, from the system's own direction and distance, and added to it.
    const glm::dvec3 centre =
        RotationModel::sceneDirection(system.rightAscension, system.declination) *
        (static_cast<double>(system.distanceFromSun) * static_cast<double>(Constants::ly));
    // Two dates 26 years apart, since the place must hold as Proxima moves along its orbit.
    for (const char* when : {"2000-01-01T00:00:00Z", "2026-06-01T00:00:00Z"}) {
        SCOPED_TRACE(when);
        const glm::dvec3 place = centre + proxima.calculatePosition(*DateTime::parseIso8601(when));
        // The tolerance is one percent of 4.2465 light years. Direction is checked separately, as
        // a right distance could still point the wrong way.
        EXPECT_NEAR(glm::length(place) / static_cast<double>(Constants::ly), 4.2465, 0.042465);
        EXPECT_LT(Obliquity::angleDegrees(place, RotationModel::sceneDirection(217.428942, -62.679489)),
                  0.1);
    }
    // The universe is kept in static state that outlives this test, so it is emptied before the
    // local scene goes away.
    Universe::clear();
}

}  // namespace

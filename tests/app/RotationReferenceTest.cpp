// Body orientation on the real catalogue against an independent implementation
// (tests/data/rotation_reference.json, astronomy-engine's rotation model and its theory of the
// Galilean moons): the poles of the Sun, the Moon and the planets over 1950–2050, Earth's prime
// meridian and the point under the Sun, the locked moons' faces, and the Moon's near side.

#include "Globals.h"
#include "SpaceObjects/FrameView.h"
#include "SpaceObjects/Obliquity.h"
#include "SpaceObjects/RotationModel.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/UniverseBuilder.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>

namespace {

using nlohmann::json;

constexpr int64_t J2000Ms = 63'082'281'600'000;
constexpr int64_t DayMs = 86'400'000;
constexpr double RadToDeg = 57.29577951308232;

double angleBetween(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// Where a prime meridian points in space.
glm::dvec3 meridian(const RotationModel::Angles& a) {
    return RotationModel::bodyToScene(a) * glm::dvec3(1, 0, 0);
}

class RotationReferenceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scene = new Scene();
        const Resources resources = Resources::defaultRoots();
        UniverseBuilder::Built built;
        std::string error;
        ASSERT_TRUE(UniverseBuilder::build(*scene, resources, &built, &error)) << error;
        Globals::Scale = 1;
        Globals::timeMs = J2000Ms;
        ASSERT_TRUE(Universe::LoadUniverse(*built.root));
        std::ifstream in(std::string(ASTROLABE_TEST_DATA_DIR) + "/rotation_reference.json");
        ASSERT_TRUE(in) << "tests/data/rotation_reference.json is missing";
        reference = new json(json::parse(in));
    }
    static void TearDownTestSuite() {
        Universe::clear();
        delete scene;
        delete reference;
        scene = nullptr;
        reference = nullptr;
    }
    static SpaceObject* body(const std::string& name) {
        GameObject* o = scene->find(name);
        return o ? o->getComponent<SpaceObject>() : nullptr;
    }

    static Scene* scene;
    static json* reference;
};
Scene* RotationReferenceTest::scene = nullptr;
json* RotationReferenceTest::reference = nullptr;

TEST_F(RotationReferenceTest, PolesFollowTheReferenceFrom1950To2050) {
    for (const auto& [name, samples] : (*reference)["bodies"].items()) {
        SCOPED_TRACE(name);
        const SpaceObject* b = body(name);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->surfaceComponent, nullptr);
        const RotationModel& model = b->surfaceComponent->rotationModel;
        ASSERT_TRUE(model.known) << "no rotation elements";
        double worst = 0;
        for (const json& s : samples) {
            const RotationModel::Angles a = model.at(s["ms"].get<int64_t>());
            const glm::dvec3 ours = RotationModel::sceneDirection(a.rightAscension, a.declination);
            const glm::dvec3 theirs =
                RotationModel::sceneDirection(s["ra"].get<double>(), s["dec"].get<double>());
            worst = std::max(worst, Obliquity::angleDegrees(ours, theirs));
        }
        EXPECT_LT(worst, 0.5);
    }
}

TEST_F(RotationReferenceTest, PrimeMeridiansFollowTheReference) {
    // Earth's sets which continent the Sun stands over; the others set where a planet's
    // features are. The Sun's and the giants' W is a convention of their own, held all the same.
    for (const auto& [name, samples] : (*reference)["bodies"].items()) {
        SCOPED_TRACE(name);
        const RotationModel& model = body(name)->surfaceComponent->rotationModel;
        double worst = 0;
        for (const json& s : samples)
            worst = std::max(worst, angleBetween(model.at(s["ms"].get<int64_t>()).primeMeridian,
                                                 s["w"].get<double>()));
        EXPECT_LT(worst, 0.5);
    }
}

TEST_F(RotationReferenceTest, SurfaceCarriesThePoleAndMeridianOfItsModel) {
    // What the renderer draws is the surface's transform: its +y on the pole, its +x on the
    // prime meridian. Greenwich is where the mean sidereal time says (right ascension = GMST).
    SpaceObject* earth = body("Earth");
    const RotationModel& model = earth->surfaceComponent->rotationModel;
    for (const json& s : (*reference)["bodies"]["Earth"]) {
        const int64_t ms = s["ms"].get<int64_t>();
        FrameView view;
        view.timeMs = ms;
        earth->surfaceComponent->UpdateRotation(view);
        const Transform& t = earth->surfaceObject->transform();
        const RotationModel::Angles a = model.at(ms);
        EXPECT_GT(glm::dot(glm::dvec3(t.up()),
                           RotationModel::sceneDirection(a.rightAscension, a.declination)),
                  0.99999)
            << s["date"];
        const glm::dvec3 greenwich(t.right());
        EXPECT_GT(glm::dot(greenwich, meridian(a)), 0.99999) << s["date"];
        // GMST (IAU 1982) in degrees from the UT days since J2000.0. It counts from the equinox
        // of date, which the precession carries 0.7° from J2000's within 50 years.
        const double d = static_cast<double>(ms - J2000Ms) / DayMs - 0.5;
        const double gmst = 280.46061837 + 360.98564736629 * d;
        EXPECT_LT(angleBetween(std::atan2(greenwich.z, greenwich.x) * RadToDeg, gmst), 1.0)
            << s["date"];
    }
}

// The reference's J2000 equatorial vectors in the scene's component order (x, z, y).
glm::dvec3 sceneVector(const json& v) {
    return glm::normalize(glm::dvec3(v[0].get<double>(), v[2].get<double>(), v[1].get<double>()));
}

// Longitude and latitude (degrees) of a scene direction on a body turned by q.
void surfacePoint(const glm::dquat& q, const glm::dvec3& direction, double& longitude,
                  double& latitude) {
    const glm::dvec3 local = glm::normalize(glm::inverse(q) * direction);
    longitude = std::atan2(local.z, local.x) * RadToDeg;
    latitude = std::asin(glm::clamp(local.y, -1.0, 1.0)) * RadToDeg;
}

TEST_F(RotationReferenceTest, TheSunStandsOverTheReferencePoint) {
    // Earth's orbit and its turning together: the continent in daylight at a date. The first
    // date is the June solstice noon that Africa and Europe face the Sun at.
    const SpaceObject* earth = body("Earth");
    const SpaceObject* sun = body("Sun");
    for (const json& s : (*reference)["subsolar"]) {
        const int64_t ms = s["ms"].get<int64_t>();
        const DateTime date(ms * DateTime::TicksPerMillisecond);
        const glm::dvec3 towardsSun =
            glm::normalize(sun->calculatePosition(date) - earth->calculatePosition(date));
        double longitude = 0, latitude = 0;
        surfacePoint(earth->surfaceComponent->orientationAt(ms, {}), towardsSun, longitude,
                     latitude);
        EXPECT_LT(angleBetween(longitude, s["longitude"].get<double>()), 0.5) << s["date"];
        EXPECT_NEAR(latitude, s["latitude"].get<double>(), 0.5) << s["date"];
    }
}

TEST_F(RotationReferenceTest, GalileanMoonsFaceJupiterWithTheirPolesOnTheirOrbits) {
    // The places come from the reference's own theory of the moons, not from the catalogue's
    // orbits. The prime meridian of a locked moon is its sub-Jupiter point to within the
    // moon's optical libration (twice its eccentricity, up to a degree) and the few degrees
    // by which its mapped longitudes were fixed on a crater. The poles' periodic terms keep
    // them on the orbit normals; without them Europa's strays by half a degree.
    for (const auto& [name, samples] : (*reference)["moons"].items()) {
        SCOPED_TRACE(name);
        const SpaceObject* moon = body(name);
        ASSERT_NE(moon, nullptr);
        const RotationModel& model = moon->surfaceComponent->rotationModel;
        ASSERT_TRUE(model.known) << "no rotation elements";
        EXPECT_TRUE(moon->surfaceComponent->tidalLockedSurface);
        double worstPole = 0, worstLongitude = 0;
        for (const json& s : samples) {
            const RotationModel::Angles a = model.at(s["ms"].get<int64_t>());
            const glm::dvec3 pole = RotationModel::sceneDirection(a.rightAscension, a.declination);
            worstPole = std::max(worstPole,
                                 Obliquity::angleDegrees(pole, sceneVector(s["orbitNormal"])));
            double longitude = 0, latitude = 0;
            surfacePoint(RotationModel::bodyToScene(a), sceneVector(s["towardsPlanet"]), longitude,
                         latitude);
            worstLongitude = std::max(worstLongitude, std::abs(longitude));
        }
        EXPECT_LT(worstPole, 0.1);
        EXPECT_LT(worstLongitude, 3.5);
    }
}

TEST_F(RotationReferenceTest, TitanAndCharonTurnWithTheirPlanets) {
    // Titan's equator lies within a degree of Saturn's; Charon and Pluto share one pole and
    // face each other, so Charon's prime meridian points the opposite way to Pluto's.
    const RotationModel& titan = body("Titan")->surfaceComponent->rotationModel;
    const RotationModel& charon = body("Charon")->surfaceComponent->rotationModel;
    ASSERT_TRUE(titan.known);
    ASSERT_TRUE(charon.known);
    for (const json& s : (*reference)["bodies"]["Saturn"]) {
        const RotationModel::Angles a = titan.at(s["ms"].get<int64_t>());
        EXPECT_LT(Obliquity::angleDegrees(
                      RotationModel::sceneDirection(a.rightAscension, a.declination),
                      RotationModel::sceneDirection(s["ra"].get<double>(), s["dec"].get<double>())),
                  1.0)
            << s["date"];
    }
    for (const json& s : (*reference)["bodies"]["Pluto"]) {
        const RotationModel::Angles a = charon.at(s["ms"].get<int64_t>());
        const RotationModel::Angles pluto{s["ra"].get<double>(), s["dec"].get<double>(),
                                          s["w"].get<double>()};
        EXPECT_LT(Obliquity::angleDegrees(
                      RotationModel::sceneDirection(a.rightAscension, a.declination),
                      RotationModel::sceneDirection(pluto.rightAscension, pluto.declination)),
                  0.1)
            << s["date"];
        EXPECT_LT(glm::dot(meridian(a), meridian(pluto)), std::cos(179.5 / RadToDeg)) << s["date"];
    }
}

TEST_F(RotationReferenceTest, RingsLieInTheTrueEquatorAndTitanOrbitsInTheirPlane) {
    // What is drawn: each ring's plane (its object's local y) as the surface turns, against
    // the reference's pole; a ring has two faces, so either pole will do.
    for (const char* name : {"Jupiter", "Saturn", "Uranus", "Neptune"}) {
        SCOPED_TRACE(name);
        SpaceObject* planet = body(name);
        Transform* rings = planet->surfaceObject->transform().find("Rings");
        ASSERT_NE(rings, nullptr);
        double worst = 0;
        for (const json& s : (*reference)["bodies"][name]) {
            FrameView view;
            view.timeMs = s["ms"].get<int64_t>();
            planet->surfaceComponent->UpdateRotation(view);
            const glm::dvec3 pole =
                RotationModel::sceneDirection(s["ra"].get<double>(), s["dec"].get<double>());
            const double tilt = Obliquity::angleDegrees(glm::dvec3(rings->up()), pole);
            worst = std::max(worst, std::min(tilt, 180.0 - tilt));
        }
        EXPECT_LT(worst, 0.5);
    }
    // Titan's orbit, from the catalogue's elements, lies within a degree of Saturn's equator
    // (its Laplace plane is 0.6° off it), so it circles in the rings' plane.
    const SpaceObject* titan = body("Titan");
    for (const json& s : (*reference)["bodies"]["Saturn"]) {
        const glm::dvec3 normal = titan->orbitAt(Milliseconds(s["ms"].get<int64_t>())).normal();
        EXPECT_LT(Obliquity::angleDegrees(normal, RotationModel::sceneDirection(
                                                      s["ra"].get<double>(), s["dec"].get<double>())),
                  1.0)
            << s["date"];
    }
}

TEST_F(RotationReferenceTest, TheMoonKeepsItsNearSideToEarthForTenYears) {
    SpaceObject* moon = body("Moon");
    ASSERT_TRUE(moon->surfaceComponent->tidalLockedSurface);
    const int64_t start =
        DateTime::fromCivil(2026, 1, 1)->ticks() / DateTime::TicksPerMillisecond;
    double worstLongitude = 0, worstLatitude = 0, sum = 0;
    int n = 0;
    for (int64_t t = start; t < start + 3653 * DayMs; t += 3 * DayMs + 7'200'000) {
        const DateTime date(t * DateTime::TicksPerMillisecond);
        const glm::dvec3 towardsEarth = -moon->calculatePositionAndUpdate(date);
        const glm::dquat q = moon->surfaceComponent->orientationAt(t, towardsEarth);
        const glm::dvec3 local = glm::normalize(glm::inverse(q) * towardsEarth);
        const double longitude = std::atan2(local.z, local.x) * RadToDeg;
        const double latitude = std::asin(local.y) * RadToDeg;
        worstLongitude = std::max(worstLongitude, std::abs(longitude));
        worstLatitude = std::max(worstLatitude, std::abs(latitude));
        sum += longitude;
        ++n;
    }
    // The librations: up to 7.9° in longitude and 6.9° in latitude, about a fixed mean.
    EXPECT_LT(worstLongitude, 9.0);
    EXPECT_LT(worstLatitude, 8.0);
    EXPECT_LT(std::abs(sum / n), 1.0);
}

}  // namespace

// The showcase screens on the full catalogue: the main menu's random planet, the information
// screen's turning copy of the selected body, the size comparison layouts with their labels,
// and the main view's buttons that open them.

#include "Buttons/InfoButton.h"
#include "Buttons/SizeComparisonButton.h"
#include "Buttons/SizeComparisonToEarthButton.h"
#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "LabelObjectSizeComparison.h"
#include "MainMenuCamera.h"
#include "ObjectInfoCamera.h"
#include "SizeComparisonCamera.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/Universe.h"
#include "UniverseManager.h"
#include "app/assembly/SceneAssembler.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Every test here starts from a freshly assembled simulator that has already run one frame, and
// reaches it through the static pointers on Universe that assembly fills in. Those statics and
// Globals outlive a single test, so both SetUp and TearDown reset shared state. The helpers look
// bodies up by name, aim the space camera without flying it, and index into the slots of the size
// comparison.
class ShowcaseScreens : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::resetForTests();
        // The scene is constructed from these services, so the pointers must be filled in first.
        services.clock = &clock;
        services.input = &input;
        services.preferences = &preferences;
        services.resources = &resources;
        services.random = &random;
        scene = std::make_unique<Scene>(services);
        std::string error;
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // half-built scene.
        ASSERT_TRUE(SceneAssembler::assembleSimulator(*scene, &error)) << error;
        scene->update();  // the first frame: universe, camera on Earth, main menu
        ASSERT_NE(Universe::sizeComparisonCameraComponent, nullptr);
        ASSERT_NE(Universe::objectInfoCameraComponent, nullptr);
        ASSERT_NE(Universe::mainMenuCameraComponent, nullptr);
    }
    // The scene goes first, while the services it was given are still alive; the static registries
    // that outlast it are emptied afterwards.
    void TearDown() override {
        scene.reset();
        Universe::clear();
        InterfaceManager::clearPanels();
        Universe::clear();
        Globals::resetForTests();
    }

    // Gives null both when no object has the name and when the object carries no SpaceObject.
    SpaceObject* body(const std::string& name) const {
        GameObject* o = scene->find(name);
        return o ? o->getComponent<SpaceObject>() : nullptr;
    }
    UniverseManager& manager() const {
        return *dynamic_cast<UniverseManager*>(Universe::universeManager);
    }
    // Sets the component and its game object together, because the camera keeps them in separate
    // fields that must agree. The ASSERT leaves only this helper, not the test that called it.
    void target(const std::string& name) {
        SpaceObject* b = body(name);
        ASSERT_NE(b, nullptr) << name;
        Universe::spaceCameraComponent->targetComponent = b;
        Universe::spaceCameraComponent->target = &b->gameObject();
    }
    SizeComparisonCamera& sizes() const { return *Universe::sizeComparisonCameraComponent; }
    // Slots are children of the comparison camera, found by position: 0 takes a star, 1 the main
    // body, and 2 onwards the smaller companions. Their positions are therefore in the camera's
    // own space.
    GameObject& slot(int i) const {
        return Universe::sizeComparisonCamera->transform().child(i)->gameObject();
    }
    // Within a slot, child 0 is the label and child 1 the copied surface. A slot without a copy
    // gives null.
    const SpaceSurface* copyIn(int i) const {
        Transform* copy = slot(i).transform().child(1);
        return copy ? copy->gameObject().getComponent<SpaceSurface>() : nullptr;
    }
    // Computed from the same screen size the scene is given, so the expected positions hold
    // whatever that size is.
    float halfWidth() const {
        return SizeComparisonCamera::layoutHalfWidth(60.0f, input.screenWidth, input.screenHeight);
    }

    SteppedClock clock{DateTime::fromCivil(2030, 1, 1)->ticks(), DateTime::TicksPerSecond / 60};
    InputSnapshot input;
    PreferenceStore preferences;
    Resources resources = Resources::defaultRoots();
    // The fixed seed makes the main menu pick the same planet on each run.
    Random random{42};
    Services services;
    // Declared last, so it is destroyed before the services it uses even if TearDown did not
    // release it.
    std::unique_ptr<Scene> scene;
};

TEST_F(ShowcaseScreens, MainMenuShowsATurningCopyOfARandomPlanet) {
    MainMenuCamera& menu = *Universe::mainMenuCameraComponent;
    ASSERT_NE(menu.shownPlanet, nullptr);
    EXPECT_EQ(menu.shownPlanet->objectType, spaceObjectType::PLANET);
    ASSERT_EQ(menu.targetObject->transform().childCount(), 1u);
    const GameObject& copy = menu.targetObject->transform().child(0)->gameObject();
    ASSERT_NE(menu.targetSurface, nullptr);
    // The copied surface points back to the body it was made from; the tests identify copies by
    // this link.
    EXPECT_EQ(menu.targetSurface->parentObject, menu.shownPlanet);
    EXPECT_EQ(copy.layer, Universe::mainMenuCamera->layer);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_TRUE(menu.parentStar->activeSelf());
    // A copy, not the body's own surface: the universe keeps its model.
    EXPECT_NE(&copy, menu.shownPlanet->surfaceObject);

    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its absolute value is taken because q and -q are the same rotation. Below 0.99999 means a
    // turn of more than about half a degree over the 30 frames.
    const glm::quat before = copy.transform().localRotation();
    for (int i = 0; i < 30; ++i) scene->update();
    EXPECT_LT(std::abs(glm::dot(before, copy.transform().localRotation())), 0.99999f)
        << "the menu's planet does not turn";

    // A second pick replaces the copy instead of stacking another.
    menu.LoadRandomObject();
    // Only the child count is read here: the reference taken earlier belongs to the first copy,
    // which the second pick replaces.
    EXPECT_EQ(menu.targetObject->transform().childCount(), 1u);
}

TEST_F(ShowcaseScreens, ObjectInfoScreenShowsAndSpinsTheSelectedBody) {
    manager().ExitMainMenuScreen();
    // The target has to be set before the screen is entered, since the screen copies whatever body
    // the space camera is aimed at.
    target("Saturn");
    manager().EnterObjectInfoScreen();
    ObjectInfoCamera& info = *Universe::objectInfoCameraComponent;
    EXPECT_TRUE(Universe::objectInfoCamera->activeSelf());
    // The universe is switched off while the information screen is open and comes back on exit.
    EXPECT_FALSE(Universe::observableUniverse->activeSelf());
    ASSERT_EQ(info.targetObject->transform().childCount(), 1u);
    GameObject& copy = info.targetObject->transform().child(0)->gameObject();
    ASSERT_NE(info.targetSurface, nullptr);
    EXPECT_EQ(info.targetSurface->parentObject, body("Saturn"));
    EXPECT_EQ(copy.layer, Universe::objectInfoCamera->layer);
    EXPECT_TRUE(info.parentStar->activeSelf()) << "a planet is lit by the star light";

    const glm::quat before = copy.transform().localRotation();
    for (int i = 0; i < 30; ++i) scene->update();
    EXPECT_LT(std::abs(glm::dot(before, copy.transform().localRotation())), 0.99999f);

    manager().ExitObjectInfoScreen();
    // No frame runs between the exit and this check, so the copy must leave its parent at once.
    EXPECT_EQ(info.targetObject->transform().childCount(), 0u);
    EXPECT_TRUE(Universe::observableUniverse->activeSelf());

    // A star lights itself: the star light stays off.
    target("Sun");
    manager().EnterObjectInfoScreen();
    EXPECT_FALSE(info.parentStar->activeSelf());
    EXPECT_EQ(info.targetObject->transform().childCount(), 1u);
}

TEST_F(ShowcaseScreens, JupiterIsLaidOutWithItsStarAndMoons) {
    SpaceObject* jupiter = body("Jupiter");
    ASSERT_NE(jupiter, nullptr);
    // With at least two moons, the spacing along the row is tested and not just a single position.
    ASSERT_GT(jupiter->nChildren, 1);
    manager().ExitMainMenuScreen();
    target("Jupiter");
    manager().EnterSizeComparisonScreen();
    scene->update();  // the labels read their slots

    const float f = halfWidth();
    const float b = SizeComparisonCamera::baseSize(*jupiter);
    SpaceObject* sun = body("Sun");
    // The star's right edge lies at -5B.
    const float r = b * sun->radius / jupiter->radius;
    // The tolerance is relative because the star is by far the largest body in the layout. Slot
    // scale acts as a radius here: the centre plus r gives the right edge.
    EXPECT_NEAR(slot(0).transform().localScale().x, r, r * 1e-4f);
    EXPECT_NEAR(slot(0).transform().localPosition().x + r, -5 * b, 1e-2f);
    EXPECT_EQ(slot(0).name, "Sun");

    EXPECT_EQ(slot(1).name, "Jupiter");
    EXPECT_FLOAT_EQ(slot(1).transform().localScale().x, b);
    EXPECT_EQ(slot(1).transform().localPosition(), glm::vec3(0, 0, 500));
    ASSERT_NE(copyIn(1), nullptr);
    EXPECT_EQ(copyIn(1)->parentObject, jupiter);

    // Moons beyond the number of companion slots are not shown, so the expected count is capped.
    const int n = std::min<int>(jupiter->nChildren, SizeComparisonCamera::max_children);
    ASSERT_EQ(sizes().nchildren, n);
    SolarSystem& home = Universe::solarSystems[0];
    for (int i = 0; i < SizeComparisonCamera::max_children; ++i) {
        GameObject& s = slot(i + 2);
        // Spare slots stay in the hierarchy but are switched off, so they can be filled by a later
        // layout.
        if (i >= n) {
            EXPECT_FALSE(s.activeSelf()) << "unused slot " << i;
            continue;
        }
        SpaceObject* moon = home.getObject(jupiter->planetIndex(), i);
        ASSERT_NE(moon, nullptr);
        SCOPED_TRACE(moon->gameObject().name);
        EXPECT_TRUE(s.activeSelf());
        EXPECT_EQ(s.name, moon->gameObject().name);
        EXPECT_NEAR(s.transform().localScale().x, b * moon->radius / jupiter->radius, 1e-3f);
        // The row starts a quarter of the half-width right of centre and is split into n equal
        // cells, each moon in the middle of its cell. With f = 400 and n = 4 the centres fall at
        // 142.5, 227.5, 312.5 and 397.5.
        EXPECT_NEAR(s.transform().localPosition().x, 0.25f * f + 0.85f * f * (i + 0.5f) / n, 1e-3f);
        EXPECT_FLOAT_EQ(s.transform().localPosition().z, 500.0f);
        ASSERT_NE(copyIn(i + 2), nullptr);
        EXPECT_EQ(copyIn(i + 2)->parentObject, moon);
        // The slot alone carries the body's size; a copy with its own scale would apply it twice.
        EXPECT_EQ(copyIn(i + 2)->transform().localScale(), glm::vec3(1.0f));
        // The label names the slot, sized from the slot's scale and the name's length.
        const GameObject& label = s.transform().child(0)->gameObject();
        const TextLabel* text = label.getComponent<TextLabel>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, moon->gameObject().name);
        EXPECT_FLOAT_EQ(
            label.transform().localScale().x,
            LabelObjectSizeComparison::labelScale(
                s.transform().localScale().x, static_cast<int>(moon->gameObject().name.size())));
        // This offset is in the slot's units, so the label hangs 1.35 slot scales below the centre
        // whatever the body's size.
        EXPECT_NEAR(label.transform().localPosition().y, -1.35f, 1e-5f);
    }

    // Leaving removes every copy; a new layout starts clean.
    sizes().ClearObjects();
    // One child may remain in each slot: the label, which is kept for the next layout.
    for (int i = 0; i < 2 + SizeComparisonCamera::max_children; ++i)
        EXPECT_LE(slot(i).transform().childCount(), 1u) << "slot " << i;
}

TEST_F(ShowcaseScreens, AMoonIsShownBesideItsPlanetCappedAtTenTimesItsSize) {
    SpaceObject* io = body("Io");
    SpaceObject* jupiter = body("Jupiter");
    sizes().LoadSystem(io);
    const float d = jupiter->radius / io->radius;
    // The formula below holds only when the planet is more than ten times the moon. At a ratio of
    // 5 it would give a moon twice the base size instead of a smaller one.
    ASSERT_GT(d, 10.0f);
    const float b = SizeComparisonCamera::BaseSize * 10 / d;
    // For a ratio of 40 the moon gets a quarter of the base size, and 40 times that is the
    // planet's ten base sizes.
    EXPECT_FLOAT_EQ(slot(2).transform().localScale().x, b);
    // The moon shrinks so that the planet stays at ten base sizes.
    const float r = 10 * SizeComparisonCamera::BaseSize;
    EXPECT_NEAR(slot(1).transform().localScale().x, r, 1e-2f);
    // The planet's right edge lands at -b, one moon radius left of centre.
    EXPECT_NEAR(slot(1).transform().localPosition().x, -r - b, 1e-2f);
    EXPECT_EQ(sizes().nchildren, 1);
    EXPECT_EQ(copyIn(0)->transform().localScale(), glm::vec3(0.0f)) << "only the light is used";
}

// The reference is what the test expects to find in slot 1. It is not passed in: LoadSystemEarth
// chooses it from the target.
struct EarthCase {
    const char* target;
    const char* reference;
};

class ComparedWithEarth : public ShowcaseScreens,
                          public ::testing::WithParamInterface<EarthCase> {};

TEST_P(ComparedWithEarth, TheTargetStandsBesideItsReference) {
    const EarthCase c = GetParam();
    SpaceObject* t = body(c.target);
    SpaceObject* ref = body(c.reference);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(ref, nullptr);
    sizes().LoadSystemEarth(t);
    const float f = halfWidth();
    const bool star = t->objectType == spaceObjectType::STAR;
    // A star target uses the star's slot, while a planet or moon uses the first companion slot.
    const int targetSlot = star ? 0 : 2;
    EXPECT_EQ(slot(1).name, c.reference);
    EXPECT_EQ(slot(targetSlot).name, c.target);
    // One factor scales both bodies, so the larger gets the full base size and the smaller keeps
    // its true proportion. With a base of 100 and radii 6000 and 3000, the sizes are 100 and 50.
    const float a = (star ? SizeComparisonCamera::BaseSize : SizeComparisonCamera::baseSize(*t)) /
                    std::max(t->radius, ref->radius);
    EXPECT_NEAR(slot(targetSlot).transform().localScale().x, a * t->radius, 1e-3f);
    EXPECT_NEAR(slot(1).transform().localScale().x, a * ref->radius, 1e-3f);
    EXPECT_NEAR(slot(targetSlot).transform().localPosition().x, 0.5f * f, 1e-3f);
    // A star's reference stands at a fixed -250, while for other targets it mirrors the target's
    // position about the centre.
    EXPECT_NEAR(slot(1).transform().localPosition().x, star ? -250.0f : -0.5f * f, 1e-3f);
    // The count covers slots from 2 upwards, so a star target in slot 0 adds nothing to it.
    EXPECT_EQ(sizes().nchildren, star ? 0 : 1);
}

// The rows cover a target smaller than its reference, targets larger than it, a moon against the
// Moon and a star against the Sun.
INSTANTIATE_TEST_SUITE_P(Bodies, ComparedWithEarth,
                         ::testing::Values(EarthCase{"Mars", "Earth"}, EarthCase{"Io", "Moon"},
                                           EarthCase{"Sirius A", "Sun"},
                                           EarthCase{"Jupiter", "Earth"}));

TEST_F(ShowcaseScreens, ATripleSystemSpreadsItsStarsEvenly) {
    // The system is loaded through its barycentre, not through one of its stars.
    SpaceObject* system = Universe::solarSystems[1].barycenter;  // Alpha Centauri
    ASSERT_EQ(Universe::solarSystems[1].stars.size(), 3u);
    sizes().LoadSystem(system);
    const float f = halfWidth();
    const SpaceObject* s0 = Universe::solarSystems[1].stars[0].starComponent;
    // The first star gets a size of 100, and the others are scaled from it by radius.
    const float e = 500.0f / 5.0f;
    const int slots[] = {0, 1, 2};
    for (int k = 0; k < 3; ++k) {
        const SpaceObject* sk = Universe::solarSystems[1].stars[k].starComponent;
        GameObject& s = slot(slots[k]);
        EXPECT_EQ(s.name, sk->gameObject().name);
        // The width from -f to f is cut into three equal cells with a star in the middle of each:
        // -2f/3, 0 and 2f/3.
        EXPECT_NEAR(s.transform().localPosition().x, f * (2 * k + 1) / 3.0f - f, 1e-3f);
        EXPECT_NEAR(s.transform().localScale().x, e * sk->radius / s0->radius, 1e-3f);
    }
    // The third star sits in slot 2, the first companion slot, and so counts as the one child.
    EXPECT_EQ(sizes().nchildren, 1);
    EXPECT_FALSE(sizes().starLight->enabled) << "stars light themselves";
}

// Width over height is an integer division q, raised to at least 1, and the result is 600 / sqrt(1
// + 1/q). 1920x1080 gives q = 1 and about 424.3; 2400x1080 gives q = 2 and about 489.9. A zero
// height must not reach the division.
TEST(SizeComparisonLayout, HalfWidthFollowsTheIntegerAspectRatio) {
    struct Case {
        int w, h;
        float expected;
    } cases[] = {
        {1920, 1080, 60.0f / std::sqrt(2.0f) * 10},  // 16:9 → 1
        {2400, 1080, 60.0f / std::sqrt(1.5f) * 10},  // 20:9 → 2
        {1080, 1920, 60.0f / std::sqrt(2.0f) * 10},  // portrait: laid out as 1:1
        {1280, 0, 60.0f / std::sqrt(2.0f) * 10},     // no height yet
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SizeComparisonCamera::layoutHalfWidth(60.0f, c.w, c.h), c.expected, 1e-3f)
            << c.w << "x" << c.h;
}

// The label's scale is 80 / (slot scale * length), with lengths under 6 counted as 6. Since the
// label is a child of the slot, a six-letter name comes out at 80 / 6 = 13.3 in both the 200 and
// the 100 slot. The 50 slot is reduced further, and a zero scale gives zero instead of dividing by
// it.
TEST(SizeComparisonLabel, ShortNamesShareASizeAndLongOnesShrink) {
    struct Case {
        float slotScale;
        int length;
        float expected;
    } cases[] = {
        {200, 2, 80.0f / (200 * 6)},
        {200, 6, 80.0f / (200 * 6)},
        {200, 12, 80.0f / (200 * 12)},
        {100, 6, 80.0f / (100 * 6)},
        {50, 6, 80.0f / (50 * 6) * std::pow(0.9f, 5.0f)},
        {0, 6, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LabelObjectSizeComparison::labelScale(c.slotScale, c.length), c.expected, 1e-6f)
            << c.slotScale << " " << c.length;
}

// Each number is the index of the picture a button shows for the target, and -1 means that the
// button is not shown.
struct ButtonCase {
    const char* target;
    int info, sizes, toEarth;
};

class MainViewButtons : public ShowcaseScreens, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MainViewButtons, ShowThePictureOfTheTargetsKind) {
    const ButtonCase c = GetParam();
    const SpaceObject* t = body(c.target);
    ASSERT_NE(t, nullptr) << c.target;
    EXPECT_EQ(InfoButton::pictureFor(t), c.info);
    EXPECT_EQ(SizeComparisonButton::pictureFor(t), c.sizes);
    EXPECT_EQ(SizeComparisonToEarthButton::pictureFor(t), c.toEarth);
    // Cinematic mode hides all three buttons whatever the target. The status is a global left
    // active here, and TearDown resets it before the next row.
    Globals::cinematicModeStatus = CinematicModeStatus::Active;
    EXPECT_EQ(InfoButton::pictureFor(t), -1);
    EXPECT_EQ(SizeComparisonButton::pictureFor(t), -1);
    EXPECT_EQ(SizeComparisonToEarthButton::pictureFor(t), -1);
}

// Where a button appears, 1 stands for a moon, 2 for a planet, 3 for a star and 4 for a multiple
// system. Earth, the Moon and the Sun are themselves the references, so they have no comparison
// with Earth.
INSTANTIATE_TEST_SUITE_P(
    Targets, MainViewButtons,
    ::testing::Values(ButtonCase{"Earth", 2, 2, -1}, ButtonCase{"Moon", 1, 1, -1},
                      ButtonCase{"Sun", 3, 3, -1}, ButtonCase{"Mars", 2, 2, 2},
                      ButtonCase{"Io", 1, 1, 1}, ButtonCase{"Sirius A", 3, -1, 3},
                      ButtonCase{"Alpha Centauri", -1, 4, -1}, ButtonCase{"Tau Ceti", -1, 3, 3},
                      ButtonCase{"Wolf 359", -1, -1, 3}));

// The fixture has reset cinematic mode, so each -1 here comes from the null target alone.
TEST_F(ShowcaseScreens, NoButtonWithoutATarget) {
    EXPECT_EQ(InfoButton::pictureFor(nullptr), -1);
    EXPECT_EQ(SizeComparisonButton::pictureFor(nullptr), -1);
    EXPECT_EQ(SizeComparisonToEarthButton::pictureFor(nullptr), -1);
}

}  // namespace

// What the assembled program draws at 1280×720 and what a click takes: in the standard views
// and among the galaxies, no two names overlap, none crosses a panel or a button, none is
// cut by the screen's edge, and the target's name is always there; the stars' and
// constellations' names take only the room the bodies' names leave; a click on a body's dot
// takes that body.

#include "Globals.h"
#include "SkyNames.h"
#include "SpaceCamera.h"
#include "SpaceObjects/DrawnBodies.h"
#include "SpaceObjects/LabelLayout.h"
#include "SpaceObjects/LabelObject.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipManager.h"
#include "app/cli/PlanCommand.h"
#include "app/assembly/InterfaceBuilder.h"
#include "app/assembly/SceneAssembler.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Services.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ModelGeometry.h"
#include "platform/scene/ModelMesh.h"
#include "platform/scene/RingEffect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TextLabel.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The input's screen size, the camera's screenPixels, the panel rectangles and the edge checks all
// take this one value. Were they to differ, names would be laid out for one screen and judged on
// another.
constexpr glm::vec2 Screen{1280.0f, 720.0f};
// Metres in a light year, and below it metres in an astronomical unit. view() takes metres and
// does the scaling to scene units itself, so distances in the tests are written unscaled.
constexpr double Ly = 9.4607306e15;
constexpr double Au = 1.4959999e11;

// Assembles the whole simulator without a window and drives it frame by frame. A test points the
// space camera at a body, runs a few frames so that the layout places its names, then reads the
// results back from the scene: placed() gathers the names, discs() works out where the bodies
// appear, and the expect methods compare the two. Clicks go in through the input snapshot. Much of
// the state lives in the statics of Universe and Globals, so it is reset before and after each
// test.
class LabelScenario : public ::testing::Test {
protected:
    // The order matters: the globals are reset before anything is assembled, one frame runs before
    // the simulation is entered, and the camera is set up after that, since Universe::mainCamera
    // has to exist by then. A failed fatal assertion here makes gtest skip the test's body, while
    // TearDown still runs.
    void SetUp() override {
        Globals::resetForTests();
        Services services;
        services.clock = &clock;
        services.input = &input;
        services.resources = &resources;
        scene = std::make_unique<Scene>(services);
        std::string error;
        ASSERT_TRUE(SceneAssembler::assembleSimulator(*scene, &error)) << error;
        frame();
        InterfaceBuilder::enterSimulation();
        // The desktop gives the main camera its projection; the names are laid out through it.
        ASSERT_NE(Universe::mainCamera, nullptr);
        // An existing Camera is reused and one is added only if there is none. Universe keeps the
        // pointer, and the checks below cast it back to Camera, so what is stored here must really
        // be one.
        Camera* camera = Universe::mainCamera->getComponent<Camera>();
        if (!camera) camera = &Universe::mainCamera->addComponent<Camera>();
        camera->screenPixels = Screen;
        Universe::mainCameraComponent = camera;
        // These frames run with the camera in place, so a test that reads the names without
        // calling view() first, as the check of Earth's first view does, finds them laid out for
        // this screen.
        frame();
        frame();
    }
    // The scene is destroyed first, while the statics its objects may use are still filled.
    // Universe and Globals outlive the fixture, so without the two calls after it the next test in
    // the process would start with this one's leftovers.
    void TearDown() override {
        scene.reset();
        Universe::clear();
        Globals::resetForTests();
    }
    // Runs one frame. Touches that a test puts in the input beforehand are still there when
    // update() runs, because beginFrame() comes after it; with the two swapped, the input would be
    // told of a new frame before the scene had seen the touches. Time moves by one clock step per
    // call.
    void frame() {
        input.screenWidth = int(Screen.x);
        input.screenHeight = int(Screen.y);
        scene->update();
        input.beginFrame();
        clock.step();
    }
    // The walk through the tree is a fallback for when find() returns nothing. If find() does
    // return an object but it carries no SpaceObject, the result is null and no second search is
    // made, so callers check for null.
    SpaceObject* body(const std::string& name) const {
        GameObject* o = scene->find(name);
        if (!o) o = findUnder(*scene, name);
        return o ? o->getComponent<SpaceObject>() : nullptr;
    }
    // Searches depth first, the object before its children. An object with the right name but no
    // SpaceObject is passed over and its children are still searched. Inactive objects are found
    // too.
    static GameObject* findIn(GameObject& o, const std::string& name) {
        if (o.name == name && o.getComponent<SpaceObject>()) return &o;
        for (std::size_t i = 0; i < o.transform().childCount(); ++i)
            if (GameObject* g = findIn(o.transform().child(i)->gameObject(), name)) return g;
        return nullptr;
    }
    static GameObject* findUnder(const Scene& s, const std::string& name) {
        for (std::size_t i = 0; i < s.rootCount(); ++i)
            if (GameObject* g = findIn(*s.root(i), name)) return g;
        return nullptr;
    }
    /// Looks at a body from a distance in metres and lets the view settle.
    void view(SpaceObject* target, double metres) {
        // A fatal assertion leaves just this method, not the calling test, which carries on with
        // the failure already recorded.
        ASSERT_NE(target, nullptr);
        SpaceCamera* camera = Universe::spaceCameraComponent;
        // Altitude first, then azimuth, in radians. Fixing both makes a view the same whichever
        // view came before it.
        camera->setOrientation(-0.5f, 0.7f);
        camera->init(&target->gameObject(), float(metres) * Globals::Scale);
        for (int i = 0; i < 4; ++i) frame();
    }
    /// The placed names of this frame.
    std::vector<const LabelObject*> placed() const {
        std::vector<const LabelObject*> out;
        // Walks the tree with a stack of its own. An inactive object is dropped together with
        // everything below it, so a label under a hidden parent is left out even if its placed
        // flag is still set. The names come out in stack order, not tree order; a caller that
        // compares two frames has to sort them.
        std::vector<GameObject*> stack;
        for (std::size_t i = 0; i < scene->rootCount(); ++i) stack.push_back(scene->root(i));
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeSelf()) continue;
            if (const LabelObject* l = o->getComponent<LabelObject>(); l && l->placed)
                out.push_back(l);
            for (std::size_t i = 0; i < o->transform().childCount(); ++i)
                stack.push_back(&o->transform().child(i)->gameObject());
        }
        return out;
    }
    // Centre and radius are in screen pixels, the units of LabelObject::screenBox, so the two can
    // be compared directly. The body is a borrowed pointer into the scene.
    struct Disc {
        const SpaceObject* body;
        glm::vec2 centre;
        float radius;
    };
    /// The stars', planets', moons' and galaxies' discs on the screen (a galaxy's stars fill
    /// about a sphere of its radius), LabelLayout::SmallestDisc or more.
    std::vector<Disc> discs() const {
        std::vector<Disc> out;
        const Camera& camera = *static_cast<const Camera*>(Universe::mainCameraComponent);
        const glm::vec3 eye = camera.transform().position();
        std::vector<GameObject*> stack;
        for (std::size_t i = 0; i < scene->rootCount(); ++i) stack.push_back(scene->root(i));
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeSelf()) continue;
            for (std::size_t i = 0; i < o->transform().childCount(); ++i)
                stack.push_back(&o->transform().child(i)->gameObject());
            const SpaceObject* b = o->getComponent<SpaceObject>();
            if (!b || !(b->radius > 0) ||
                (b->objectType != spaceObjectType::STAR && b->objectType != spaceObjectType::PLANET &&
                 b->objectType != spaceObjectType::SATELLITE &&
                 b->objectType != spaceObjectType::GALAXY))
                continue;
            // The body's radius is in metres and positions are in scene units, so the radius is
            // scaled before the two meet. The distance is taken in double, because squaring and
            // subtracting large, close numbers in float would lose the digits that matter.
            const double r = double(b->radius) * Globals::Scale;
            const double d = glm::length(glm::dvec3(o->transform().position()) - glm::dvec3(eye));
            const glm::vec3 c = camera.worldToScreenPoint(o->transform().position());
            // With the eye inside the sphere, d is not above r and the square root below would
            // have no real, non-zero value; such a body has no disc to keep clear of. Bodies
            // behind the camera are dropped as well. Written as negations, the tests also reject a
            // NaN.
            if (!(d > r) || !(c.z > 0)) continue;
            // The edge of a sphere is where the line of sight touches it, so the tangent of its
            // angular radius is r / sqrt(d² − r²), not r / d. From 2.5 radii away that is 1 /
            // sqrt(5.25) = 0.436 against 0.4: the simpler ratio would make a near disc about 8%
            // too small and let names onto its rim.
            const float pixels = float(r / std::sqrt(d * d - r * r) * camera.focalPixels());
            if (pixels >= LabelLayout::SmallestDisc) out.push_back({b, glm::vec2(c), pixels});
        }
        return out;
    }
    /// No name lies over another body's disc, where that is a few pixels across.
    void expectNamesOffOtherDiscs(const std::vector<const LabelObject*>& names) const {
        for (const auto& [body, centre, radius] : discs()) {
            for (const LabelObject* l : names) {
                // A name may lie over the disc of the body it names.
                if (l->parentComponent == body) continue;
                // Clamping the centre into the box gives the box's point nearest to it. For a disc
                // of radius 20 at (100, 100) and a box from (110, 90) to (160, 104), that point is
                // (110, 100), 10 pixels away, so the name fails. A centre inside the box gives
                // distance 0 and fails too.
                const glm::vec2 nearest = glm::clamp(centre, l->screenBox.min, l->screenBox.max);
                EXPECT_GE(glm::length(nearest - centre), radius)
                    << l->text << " over the disc of " << body->gameObject().name;
            }
        }
    }
    /// No name lies over a bright ring but its planet's: the rays through a grid of each
    /// name's box, 2 pixels apart, all miss the band between the ring's radii.
    void expectNamesOffOtherRings(const std::vector<const LabelObject*>& names) const {
        // Works in the camera's own axes with the eye at the origin. The eye is subtracted in
        // double before the rotation is applied, and the conjugate of a unit quaternion is its
        // inverse, so it turns world directions into camera ones.
        const Camera& camera = *static_cast<const Camera*>(Universe::mainCameraComponent);
        const glm::dvec3 eye(camera.transform().position());
        const glm::dquat toEye = glm::conjugate(glm::dquat(camera.transform().rotation()));
        const double focal = camera.focalPixels();
        for (const LabelObject* l : names) {
            const SpaceObject* named = l->parentComponent;
            for (const char* ringed : {"Saturn", "Haumea"}) {
                const SpaceObject* planet = body(ringed);
                if (!planet || planet == named || !planet->surfaceObject) continue;
                const RingEffect* ring = planet->surfaceObject->getComponentInChildren<RingEffect>();
                // Rings that are missing, hidden or fainter than an alpha of 0.1 do not count as
                // bright, and names may cross them.
                if (!ring || !ring->gameObject().activeInHierarchy() || ring->color.a < 0.1f) continue;
                const Transform& t = ring->transform();
                const glm::vec3 scale = glm::abs(t.lossyScale());
                // The ring's radii are in its local units; the largest component of its world
                // scale brings them to scene units.
                const double size = std::max(scale.x, std::max(scale.y, scale.z));
                const glm::dvec3 c = toEye * (glm::dvec3(t.position()) - eye);
                const glm::dvec3 n = toEye * glm::dvec3(t.up());
                int over = 0;
                for (float x = l->screenBox.min.x; x <= l->screenBox.max.x; x += 2.0f)
                    for (float y = l->screenBox.min.y; y <= l->screenBox.max.y; y += 2.0f) {
                        // The direction through pixel (x, y) at depth 1: the offset from the
                        // screen's centre divided by the focal length in pixels. Pixel (640, 360)
                        // gives (0, 0, 1), straight ahead.
                        const glm::dvec3 ray((x - Screen.x * 0.5) / focal, (y - Screen.y * 0.5) / focal, 1.0);
                        const double along = glm::dot(ray, n);
                        // A ray parallel to the ring's plane never meets it, and the division
                        // below would blow up.
                        if (std::abs(along) < 1e-12) continue;
                        // Solves dot(ray · s − c, n) = 0, the point where the ray crosses the
                        // ring's plane. An s of zero or less lies at or behind the eye. The
                        // crossing's distance from the ring's centre then tells whether it falls
                        // in the band; the gap inside the inner radius is allowed. A part of the
                        // ring hidden behind its planet counts as well, since nothing here tests
                        // for that.
                        const double s = glm::dot(c, n) / along;
                        if (!(s > 0)) continue;
                        const double r = glm::length(ray * s - c);
                        if (r >= ring->innerRadius * size && r <= ring->outerRadius * size) ++over;
                    }
                EXPECT_EQ(over, 0) << l->text << " over the rings of " << ringed;
            }
        }
    }
    // Looks for an exact match of the label's text. On a miss it prints the names that were
    // placed, so a failing run shows what took the room.
    bool isPlaced(const std::string& name) const {
        const auto names = placed();
        std::string all;
        for (const LabelObject* l : names) all += l->text + "; ";
        const bool found = std::any_of(names.begin(), names.end(),
                                       [&](const LabelObject* l) { return l->text == name; });
        if (!found) std::cerr << "placed: " << all << "\n";
        return found;
    }
    // Checks the current frame against the rules for names. The lowest count matters as much as
    // the geometry: with no names at all, the loops below would pass without having tested
    // anything.
    void expectTidyNames(const std::string& what, size_t atLeast) {
        SCOPED_TRACE(what);
        const auto names = placed();
        EXPECT_GE(names.size(), atLeast);
        const auto panels = LabelLayout::interfaceRects(*scene, Screen);
        // An empty list would let the check against the panels pass unnoticed, so it is a failure
        // in itself.
        EXPECT_FALSE(panels.empty()) << "the interface's rectangles were not found";
        // The comparisons are strict, so boxes that just share an edge do not overlap: x from 0 to
        // 10 beside x from 10 to 20 is allowed.
        auto overlap = [](const UiRect& a, const UiRect& b) {
            return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y &&
                   b.min.y < a.max.y;
        };
        bool targetNamed = false;
        const SpaceObject* target = Universe::spaceCameraComponent->targetComponent;
        for (size_t i = 0; i < names.size(); ++i) {
            const UiRect& a = names[i]->screenBox;
            const std::string name = names[i]->text;
            // The target's name is recognised by the body it belongs to, not by its text. The 0.01
            // pixel leaves room for float rounding in the box's height.
            if (names[i]->parentComponent == target) {
                targetNamed = true;
                EXPECT_GE(a.max.y - a.min.y, LabelLayout::TargetPixels - 0.01f)
                    << "the target's name is too small to read: " << name;
            }
            EXPECT_GE(a.min.x, 0) << name;
            EXPECT_GE(a.min.y, 0) << name;
            EXPECT_LE(a.max.x, Screen.x) << name;
            EXPECT_LE(a.max.y, Screen.y) << name;
            // Starting at i + 1 tests each pair once and keeps a name from being compared with
            // itself.
            for (size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(overlap(a, names[j]->screenBox)) << name << " on " << names[j]->text;
            for (const UiRect& p : panels)
                EXPECT_FALSE(overlap(a, p)) << name << " over the interface at " << p.min.x
                                            << "," << p.min.y;
        }
        expectNamesOffOtherDiscs(names);
        // Where the distance rule shows the target's name, the layout never drops it.
        const LabelObject* own =
            target && target->label ? target->label->getComponent<LabelObject>() : nullptr;
        if (own && own->visible && own->gameObject().activeInHierarchy()) {
            EXPECT_TRUE(targetNamed) << "the target's name is missing: " << own->text << " k "
                                     << own->sizeFactor << " D "
                                     << Universe::spaceCameraComponent->getDistaceFromTarget();
        }
    }

    // The scene is given the addresses of the clock, the input and the resources, so they must
    // outlive it. Members are destroyed in reverse order, so the scene has to stay declared last.
    SteppedClock clock{638'000'000'000'000'000, 166'667};
    InputSnapshot input;
    Resources resources = Resources::defaultRoots();
    std::unique_ptr<Scene> scene;
};

TEST_F(LabelScenario, NamesNeverCollideInTheStandardViews) {
    // No view() comes first: this is the view SetUp leaves after entering the simulation.
    expectTidyNames("Earth's first view", 1);
    // Most distances here are a number of the body's own radii in metres. 400 × 6.371e6 m is about
    // 2.5e9 m, over six times the Moon's distance from Earth, which leaves room for both names.
    view(Universe::earth, 400 * 6.371e6);
    expectTidyNames("Earth and the Moon", 2);
    view(body("Moon"), 3 * 1.7374e6);
    expectTidyNames("the Moon close up", 1);
    view(body("Saturn"), 80 * 5.8232e7);
    expectTidyNames("Saturn's system", 4);
    view(Universe::sun, 3 * Au);
    expectTidyNames("the inner Solar System", 4);
    // The galaxy from inside its halo: its name would hang off the screen, and is written on it.
    for (const double ly : {50'000.0, 60'000.0}) {
        view(Universe::sun, ly * Ly);
        expectTidyNames("the Milky Way at " + std::to_string(int(ly)) + " ly", 1);
        EXPECT_TRUE(isPlaced("Milky Way")) << "the galaxy in view has lost its name at " << ly;
    }
    view(Universe::sun, 1.2e6 * Ly);
    expectTidyNames("1.2 million light years", 1);
}

TEST_F(LabelScenario, NamesKeepOffTheDiscsAndRingsOfBodiesTheyDoNotName) {
    // Round Earth at its first view's distance, and round Saturn close by: the planets and
    // moons in the sky behind pass every side of the near disc and of Saturn's rings.
    const struct {
        const char* target;
        double radii;
    } views[] = {{"Earth", 2.5}, {"Saturn", 6.0}, {"Saturn", 30.0}, {"Jupiter", 4.0}};
    // Counts names over the whole sweep. Four views, three altitudes and sixteen azimuths make 192
    // pictures; the check at the end wants more than 100 names among them, so that a layout which
    // drops nearly everything cannot pass.
    int named = 0;
    for (const auto& v : views) {
        SpaceObject* target = body(v.target);
        ASSERT_NE(target, nullptr);
        for (const float altitude : {-0.5f, -0.1f, 0.3f}) {
            for (float azimuth = 0; azimuth < 6.28f; azimuth += 0.4f) {
                SCOPED_TRACE(std::string(v.target) + " from azimuth " + std::to_string(azimuth) +
                             ", altitude " + std::to_string(altitude));
                Universe::spaceCameraComponent->setOrientation(altitude, azimuth);
                // The distance is in radii of the target, so the near disc has about the same size
                // on the screen whichever planet it is.
                Universe::spaceCameraComponent->init(&target->gameObject(),
                                                     float(v.radii * target->radius) * Globals::Scale);
                for (int i = 0; i < 3; ++i) frame();
                const auto names = placed();
                named += int(names.size());
                expectNamesOffOtherDiscs(names);
                expectNamesOffOtherRings(names);
            }
        }
    }
    EXPECT_GT(named, 100) << "too few names to say anything";
}

TEST_F(LabelScenario, SkyNamesTakeOnlyTheRoomTheBodiesLeave) {
    auto skyNames = [this] {
        std::vector<const TextLabel*> out;
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (const SkyNames* sky = scene->root(i)->getComponentInChildren<SkyNames>())
                for (const TextLabel* t : sky->texts)
                    if (t->enabled) out.push_back(t);
        return out;
    };
    auto bodyBoxes = [this] {
        std::vector<std::pair<std::string, UiRect>> out;
        for (const LabelObject* l : placed()) out.emplace_back(l->text, l->screenBox);
        // Sorted by text so that the lists from two frames can be compared index by index.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return out;
    };
    auto overlap = [](const UiRect& a, const UiRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    struct View {
        const char* what;
        SpaceObject* target;
        double metres;
    };
    const View views[] = {{"Earth and the Moon", Universe::earth, 400 * 6.371e6},
                          {"the inner Solar System", Universe::sun, 3 * Au}};
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        // The bodies' names are first recorded with the constellations off. The setting is then
        // turned on for a single frame with the camera untouched, so a difference between the two
        // lists comes down to the sky's names.
        Globals::config_constellations = false;
        view(v.target, v.metres);
        EXPECT_TRUE(skyNames().empty()) << "names with the setting off";
        const auto before = bodyBoxes();

        Globals::config_constellations = true;
        frame();
        // The bodies keep every name and every place they had.
        const auto after = bodyBoxes();
        // Fatal, because the loop below indexes both lists by the size of one.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].first, before[i].first);
            // Compared without a tolerance: the sky's names may not shift a body's name even
            // slightly.
            EXPECT_EQ(after[i].second.min, before[i].second.min) << after[i].first;
        }
        const auto sky = skyNames();
        EXPECT_GE(sky.size(), 5u);
        const auto panels = LabelLayout::interfaceRects(*scene, Screen);
        for (std::size_t i = 0; i < sky.size(); ++i) {
            const UiRect box{sky[i]->screenMin, sky[i]->screenMax};
            EXPECT_GE(box.min.x, 0) << sky[i]->text;
            EXPECT_LE(box.max.x, Screen.x) << sky[i]->text;
            for (const auto& [name, b] : after) EXPECT_FALSE(overlap(box, b)) << sky[i]->text << " on " << name;
            for (std::size_t j = i + 1; j < sky.size(); ++j)
                EXPECT_FALSE(overlap(box, UiRect{sky[j]->screenMin, sky[j]->screenMax}))
                    << sky[i]->text << " on " << sky[j]->text;
            for (const UiRect& p : panels) EXPECT_FALSE(overlap(box, p)) << sky[i]->text;
        }
        // The names go with the stars: none without them.
        Globals::config_stars = false;
        frame();
        EXPECT_TRUE(skyNames().empty()) << "names without the stars";
        Globals::config_stars = true;
    }
}

TEST_F(LabelScenario, AClickOnABodysDotSelectsThatBody) {
    const struct {
        const char* view;
        const char* from;
        double metres;
        const char* clicked;
    } cases[] = {
        {"inner Solar System", "Sun", 3 * Au, "Mars"},
        {"inner Solar System", "Sun", 3 * Au, "Venus"},
        {"inner Solar System", "Sun", 3 * Au, "Earth"},
        {"Saturn's system", "Saturn", 80 * 5.8232e7, "Titan"},
        {"Saturn's system", "Saturn", 80 * 5.8232e7, "Rhea"},
        {"Earth and the Moon", "Earth", 100 * 6.371e6, "Moon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + ": " + c.clicked);
        view(body(c.from), c.metres);
        SpaceObject* wanted = body(c.clicked);
        ASSERT_NE(wanted, nullptr);
        // The body's pixel is worked out afresh after view(), as it depends on where the camera
        // has just been put. A z above 0 means that the body is in front of the camera; behind it,
        // x and y would name no place to click.
        const glm::vec3 p =
            Universe::mainCameraComponent->worldToScreenPoint(wanted->transform().position());
        ASSERT_GT(p.z, 0);
        // A click a few pixels off the dot, as a hand gives it.
        const glm::vec2 at = glm::vec2(p) + glm::vec2(4, -3);
        // A negative distance stands for a body that is not drawn. Checked first, so that a
        // failure here is told apart from a click that took the wrong body.
        ASSERT_GE(DrawnBodies::distanceTo(*wanted, at), 0) << "not drawn in this view";
        // A click takes two frames, one with the touch beginning and one with it ending. The
        // finger's id and the position stay the same, so it is no drag.
        input.touches = {Touch{0, at, glm::vec2(0.0f), TouchPhase::Began}};
        frame();
        input.touches = {Touch{0, at, glm::vec2(0.0f), TouchPhase::Ended}};
        frame();
        EXPECT_EQ(Universe::spaceCameraComponent->targetComponent, wanted)
            << "took " << Universe::spaceCameraComponent->targetComponent->gameObject().name;
        // Gives the camera up to 40 frames to finish its flight to the new target, so that the
        // next case does not start in the middle of it. The limit keeps a flight that never ends
        // from hanging the test.
        for (int i = 0; i < 40 && Globals::movingCamera; ++i) frame();
    }
}

TEST_F(LabelScenario, AClickOnAPlanetSeenPastTheTargetSelectsThePlanet) {
    // Close to Earth the distance bands offer only Earth and its Moon; a planet's dot or name
    // in the sky behind is still what a click on it means.
    const double earthRadius = 6.371e6;
    int clicked = 0;
    for (const float azimuth : {0.0f, 1.6f, 3.2f, 4.8f}) {
        Universe::spaceCameraComponent->setOrientation(-0.2f, azimuth);
        Universe::spaceCameraComponent->init(&Universe::earth->gameObject(),
                                             float(4 * earthRadius) * Globals::Scale);
        for (int i = 0; i < 4; ++i) frame();
        for (const char* name : {"Jupiter", "Mars", "Venus", "Saturn", "Mercury"}) {
            SpaceObject* planet = body(name);
            const glm::vec3 p =
                Universe::mainCameraComponent->worldToScreenPoint(planet->transform().position());
            const glm::vec2 at(p);
            // A planet qualifies if it is in front of the camera, at least 30 pixels inside the
            // screen's edges, drawn right at the point to be clicked, and not covered there by
            // Earth's own disc. Otherwise a click there would rightly mean something else, and the
            // next planet is tried.
            if (!(p.z > 0) || at.x < 30 || at.y < 30 || at.x > Screen.x - 30 ||
                at.y > Screen.y - 30 || DrawnBodies::distanceTo(*planet, at) != 0.0f ||
                DrawnBodies::distanceTo(*Universe::earth, at) == 0.0f)
                continue;
            SCOPED_TRACE(name);
            input.touches = {Touch{0, at, glm::vec2(0.0f), TouchPhase::Began}};
            frame();
            input.touches = {Touch{0, at, glm::vec2(0.0f), TouchPhase::Ended}};
            frame();
            EXPECT_EQ(Universe::spaceCameraComponent->targetComponent, planet);
            ++clicked;
            // One click for each azimuth: it makes the camera leave Earth, so the other planets
            // would no longer be seen past it.
            break;
        }
        for (int i = 0; i < 40 && Globals::movingCamera; ++i) frame();
    }
    // Planets that do not qualify are skipped silently, so at least one click must have been made
    // for the test to mean anything.
    EXPECT_GT(clicked, 0) << "no planet was in sight past Earth";
}

TEST_F(LabelScenario, AClickOnEmptySkyTakesNoDrawnBodyFarAway) {
    // Earth and its Moon from afar: a click in an empty corner is not a click on the Moon.
    view(Universe::earth, 100 * 6.371e6);
    const glm::vec2 corner(60, 330);
    // If a body were drawn near this point, taking it would be right, so the corner has to be
    // shown empty before the click.
    ASSERT_EQ(DrawnBodies::nearest(corner, 24), nullptr) << "the corner is not empty here";
    input.touches = {Touch{0, corner, glm::vec2(0.0f), TouchPhase::Began}};
    frame();
    input.touches = {Touch{0, corner, glm::vec2(0.0f), TouchPhase::Ended}};
    frame();
    EXPECT_NE(Universe::spaceCameraComponent->targetComponent->gameObject().name, "Moon");
}

// A spacecraft is drawn nearer than the far bodies and the stars whose names would fall on
// it: no name but its own is printed over its model. The rocket on its pad is seen from all
// round, so the names of the sky behind it pass every part of it.
TEST_F(LabelScenario, NamesKeepOffTheSpacecraftInView) {
    // The model's extent on the screen: its pieces' boxes, corner by corner.
    auto craftBox = [](const GameObject& model, UiRect* box) {
        const Camera& camera = *static_cast<const Camera*>(Universe::mainCameraComponent);
        // The limits start inside out, so the first corner projected sets both.
        glm::vec2 lo(1e9f), hi(-1e9f);
        std::vector<const GameObject*> stack{&model};
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeSelf()) continue;
            for (std::size_t k = 0; k < o->transform().childCount(); ++k)
                stack.push_back(&o->transform().child(k)->gameObject());
            const ModelMesh* mesh = o->getComponent<ModelMesh>();
            if (!mesh || !mesh->geometry || mesh->geometry->triangleCount() == 0) continue;
            const glm::mat4 m = o->transform().localToWorldMatrix();
            // The three bits of c choose the low or the high bound on each axis: c = 5 is binary
            // 101 and takes the high x, the low y and the high z. All eight corners are needed,
            // because a rotated box can reach its extreme on the screen at any of them.
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 a = mesh->geometry->boundsMin(), b = mesh->geometry->boundsMax();
                const glm::vec3 p = camera.worldToScreenPoint(glm::vec3(
                    m * glm::vec4((c & 1) ? b.x : a.x, (c & 2) ? b.y : a.y, (c & 4) ? b.z : a.z, 1)));
                // A corner behind the eye has no meaningful pixel, so the extent cannot be given
                // and the caller skips this view.
                if (!(p.z > 0)) return false;
                lo = glm::min(lo, glm::vec2(p));
                hi = glm::max(hi, glm::vec2(p));
            }
        }
        *box = UiRect{lo, hi};
        // With no mesh found, the limits are still inside out and this returns false.
        return hi.x > lo.x;
    };
    const struct {
        const char* ship;
        const char* to;
        const char* date;
    } launches[] = {{"Space Shuttle", "Moon", "2026-03-20T16:00:00Z"},
                    {"IXS Enterprise", "Alpha Centauri", "2026-06-01T00:00:00Z"}};
    // Both counts guard against an empty pass: views without a usable box are skipped, and a view
    // may hold no name but the craft's own.
    int names = 0, views = 0;
    for (const auto& l : launches) {
        SCOPED_TRACE(std::string(l.ship) + " to " + l.to);
        PlanCommand::Options o;
        o.from = "Earth";
        o.to = l.to;
        o.ship = l.ship;
        o.date = l.date;
        int status = 0;
        std::string error;
        ASSERT_TRUE(PlanCommand::designInLoadedUniverse(o, Universe::spaceCameraComponent, &status, &error))
            << error;
        // The launch takes no arguments: it flies the design that the call above has just set up,
        // so the two must stay in this order.
        const SpaceshipManager::LaunchResult launched = SpaceshipManager::launchSpaceship();
        ASSERT_TRUE(launched) << launched.refusal;
        Spaceship* craft = launched.spaceship;
        // Moves the clock to two seconds after lift-off. The date and the millisecond count are
        // two forms of the same moment and are set together so that they agree.
        Globals::date = craft->liftOffDate.addSeconds(2);
        Globals::timeMs = Globals::date.ticks() / DateTime::TicksPerMillisecond;
        for (const float altitude : {-0.3f, 0.1f, 0.5f}) {
            for (float azimuth = 0; azimuth < 6.28f; azimuth += 0.25f) {
                SCOPED_TRACE("azimuth " + std::to_string(azimuth) + ", altitude " + std::to_string(altitude));
                SpaceCamera& camera = *Universe::spaceCameraComponent;
                camera.setOrientation(altitude, azimuth);
                // The camera follows the model object, while the distance, three radii, comes from
                // the craft's SpaceObject, which is also what the craft's label refers to below.
                camera.init(craft->spaceshipModelObject, 3.0f * craft->spaceshipObject->radius * Globals::Scale);
                for (int i = 0; i < 3; ++i) frame();
                UiRect box;
                if (!craftBox(*craft->spaceshipModelObject, &box)) continue;
                ++views;
                for (const LabelObject* name : placed()) {
                    if (name->parentComponent == craft->spaceshipObject) continue;
                    ++names;
                    const UiRect& a = name->screenBox;
                    // Tested against the rectangle round the whole model, which is stricter than
                    // its outline: a name in an empty corner of that rectangle fails too.
                    EXPECT_FALSE(a.min.x < box.max.x && box.min.x < a.max.x && a.min.y < box.max.y &&
                                 box.min.y < a.max.y)
                        << name->text << " over the " << l.ship;
                }
            }
        }
    }
    EXPECT_GT(views, 50);
    EXPECT_GT(names, 20) << "too few names to say anything";
}

}  // namespace

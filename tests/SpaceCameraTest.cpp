// The main camera: distance keeping (init, zoom limits, the scale cap), the pole clamp, and
// in a small universe the gestures, taps, the glide, the second-tap zoom, Lagrange and
// cockpit placement, keys, and the music.

#include "SpaceCamera.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/FixtureUniverse.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "TimeManager.h"
#include "platform/runtime/AudioClip.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/NullAudioDevice.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Services.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class SpaceCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::Scale = 1;
        Globals::config_galaxies = true;
        GameObject& root = scene.createObject("Universe");
        Universe::observableUniverse = &root;
        target = &root.createChild("Body");
        body = &target->addComponent<SpaceObject>();
        body->radius = 6.4e6f;
        camera = &scene.createObject("Camera").addComponent<SpaceCamera>();
    }
    void TearDown() override {
        Universe::clear();
        Globals::Scale = 1;
        Globals::config_galaxies = true;
    }

    /// The camera's distance from its target in metres.
    double metres() const { return camera->distanceFromTarget / double(Globals::Scale); }

    Scene scene;
    GameObject* target = nullptr;
    SpaceObject* body = nullptr;
    SpaceCamera* camera = nullptr;
};

TEST_F(SpaceCameraTest, InitKeepsTheMetresAndMovesTheCameraToItsUsualDistance) {
    camera->init(target, body->radius * Globals::Scale * 2.5f);
    EXPECT_FLOAT_EQ(camera->distanceFromTarget, Constants::DefaultCameraDistance);
    EXPECT_NEAR(metres() / (2.5 * body->radius), 1.0, 1e-6);
    EXPECT_NEAR(glm::length(camera->getCameraPosition()), Constants::DefaultCameraDistance, 1e-5);
}

TEST_F(SpaceCameraTest, ZoomStaysBetweenTheNearestAndFarthestDistances) {
    const struct {
        const char* what;
        bool galaxies;
        double startMetres;
        float factor;
        double expectedMetres;
    } cases[] = {
        {"in, no nearer than 2.5 radii", true, 2.5 * 6.4e6, 2.0f, 2.5 * 6.4e6},
        {"in, halfway there", true, 8 * 2.5 * 6.4e6, 1.2599211f, 4 * 2.5 * 6.4e6},
        {"out by a factor of 8", true, 1e9, 0.5f, 8e9},
        {"out, no farther than 1.1e27 m", true, 1e26, 0.1f, 1.1e27},
        {"out without galaxies, 150,000 ly", false, 1e20, 0.1f, 1.4191096e21},
    };
    for (const auto& c : cases) {
        Globals::config_galaxies = c.galaxies;
        camera->init(target, static_cast<float>(c.startMetres * Globals::Scale));
        ASSERT_NEAR(metres() / c.startMetres, 1.0, 1e-5) << c.what;
        camera->zoom(c.factor);
        EXPECT_NEAR(metres() / c.expectedMetres, 1.0, 1e-5) << c.what;
    }
}

TEST_F(SpaceCameraTest, ASmallBodyBringsTheCameraCloserInsteadOfPassingTheScaleCap) {
    body->radius = 10;  // 2.5 radii is 25 m: 1.06 units would need a scale of 0.0424
    camera->init(target, body->radius * Globals::Scale * 2.5f);
    EXPECT_FLOAT_EQ(Globals::Scale, Constants::MaxScale);
    EXPECT_LT(camera->distanceFromTarget, Constants::DefaultCameraDistance);
    EXPECT_NEAR(metres(), 25.0, 1e-3);
}

TEST_F(SpaceCameraTest, ZoomingOutFromTheScaleCapBringsTheCameraBackBeforeTheScaleFalls) {
    body->radius = 10;
    camera->init(target, body->radius * Globals::Scale * 2.5f);  // 25 m, 0.1625 units
    camera->zoom(0.8f);                                          // 25 / 0.512 = 48.8 m
    EXPECT_FLOAT_EQ(Globals::Scale, Constants::MaxScale);
    EXPECT_NEAR(metres(), 25.0 / 0.512, 1e-3);
    camera->zoom(0.5f);  // 390.6 m: 2.54 units, past 1.06, so the scale gives way
    EXPECT_FLOAT_EQ(camera->distanceFromTarget, Constants::DefaultCameraDistance);
    EXPECT_LT(Globals::Scale, Constants::MaxScale);
    EXPECT_NEAR(metres(), 25.0 / 0.512 * 8, 1e-2);
}

TEST_F(SpaceCameraTest, RotationStopsShortOfThePoles) {
    const float pole = 1.5550883635269477f;  // 89.1°
    const struct {
        const char* what;
        float startAlt, alt, az;
        float expectedAlt, expectedAz;
    } cases[] = {
        {"a small turn is 0.95 of the asked one", 0.5f, 0.2f, 0.4f, 0.31f, -0.38f},
        {"down past the lower pole", 0.0f, -2.0f, 0.0f, pole, 0.0f},
        {"up past the upper pole", 0.0f, 2.0f, 0.0f, -pole, 0.0f},
        {"exactly onto the pole", 0.0f, -1.5707964f / 0.95f, 0.0f, pole, 0.0f},
        {"beyond 89.1° but short of 90° stays", 1.56f, -0.001f, 0.0f, 1.56095f, 0.0f},
    };
    for (const auto& c : cases) {
        camera->angle_alt = c.startAlt;
        camera->angle_az = 0;
        camera->rotateCamera(c.alt, c.az);
        EXPECT_NEAR(camera->angle_alt, c.expectedAlt, 1e-5) << c.what;
        EXPECT_NEAR(camera->angle_az, c.expectedAz, 1e-6) << c.what;
    }
}

// ---------------------------------------------------------------------------------------
// The camera in a small universe, driven by input snapshots on a stepped clock

class CameraInputTest : public ::testing::Test {
public:  // the gesture tables below drive the fixture from lambdas
    static constexpr int64_t Start = 638'000'000'000'000'000;  // some real UTC time, ticks
    static constexpr int64_t Step = 166'667;                   // one frame at 60 fps
    static constexpr glm::vec2 Centre{400.0f, 300.0f};

    void SetUp() override {
        Services services;
        services.clock = &clock;
        services.input = &input;
        services.audio = &audio;
        world.scene.setServices(services);
        Globals::timeMs = 63'082'281'600'000;  // 2000-01-01
        Globals::date = Globals::J2000;
        Globals::fps = 60;
        world.load();

        GameObject& object = world.scene.createObject("Main Camera");
        view = &object.addComponent<Camera>();
        view->screenPixels = glm::vec2(800, 600);
        music = &object.addComponent<AudioSource>();
        camera = &object.addComponent<SpaceCamera>();
        camera->Start();
        aim(world.ringed, 10);
    }
    void TearDown() override {
        Universe::clear();
    }

    /// Looks at a body from 45° above the plane at a distance in its radii.
    void aim(SpaceObject* body, double radii, float azimuth = 0) {
        camera->setOrientation(-0.7853982f, azimuth);
        camera->init(&body->gameObject(),
                     static_cast<float>(body->radius * radii) * Globals::Scale);
        frame();
    }

    /// One frame: the universe update (which runs the camera) at the clock's time with this
    /// frame's input, then the next frame's input and time.
    void frame() {
        Globals::newTime = clock.nowTicks();
        Universe::UpdatePositions();
        world.root->transform().setLocalScale(glm::vec3(Globals::Scale));
        input.beginFrame();
        clock.advance(Step);
    }

    void touch(TouchPhase phase, glm::vec2 at, glm::vec2 delta = glm::vec2(0.0f)) {
        input.touches = {Touch{0, at, delta, phase}};
    }
    void mouse(bool down, bool held, bool up, glm::vec2 at) {
        input.mousePresent = true;
        input.mousePosition = at;
        input.mouseDown[0] = down;
        input.mouseHeld[0] = held;
        input.mouseUp[0] = up;
    }

    double metres() const { return camera->distanceFromTarget / double(Globals::Scale); }
    glm::vec3 onScreen(const SpaceObject* body) const {
        return view->worldToScreenPoint(body->transform().position());
    }
    /// The camera looks straight at the body: it projects onto the screen centre.
    void expectLookingAt(const SpaceObject* body, const std::string& what) const {
        const glm::vec3 p = onScreen(body);
        EXPECT_GT(p.z, 0) << what;
        EXPECT_NEAR(p.x, Centre.x, 0.5) << what;
        EXPECT_NEAR(p.y, Centre.y, 0.5) << what;
    }

    // The services outlive the scene: its audio source stops its voice on the way out.
    SteppedClock clock{Start};
    InputSnapshot input;
    NullAudioDevice audio{&clock};
    FixtureUniverse world;
    Camera* view = nullptr;
    AudioSource* music = nullptr;
    SpaceCamera* camera = nullptr;
};

TEST_F(CameraInputTest, TheCameraLooksAtItsTargetFromItsAngles) {
    expectLookingAt(world.ringed, "after the start");
    const glm::vec3 c = camera->getCameraPosition();
    // 45° above the plane: positive y, as high as it is far along x.
    EXPECT_GT(c.y, 0);
    EXPECT_NEAR(c.y, c.x, 1e-4);
    EXPECT_NEAR(glm::length(c), Constants::DefaultCameraDistance, 1e-5);
    EXPECT_NEAR(metres() / (10 * world.ringed->radius), 1.0, 1e-5);
    EXPECT_NEAR(camera->getDistaceFromTarget() / (10 * world.ringed->radius), 1.0, 1e-5);
}

TEST_F(CameraInputTest, AShortPressIsATapAndOnlyALongerOneDrags) {
    const struct {
        const char* what;
        bool mouse;
        int64_t held;  // ticks from press to the release or the move
        bool moves;    // moves 100 px right and 40 px up instead of releasing
        bool tap, turns;
        float eventHeld = -1.0f;  // seconds down by the platform's event times; -1: not given
    } cases[] = {
        {"finger lifted just inside 0.2 s", false, 1'999'999, false, true, false},
        {"finger lifted at 0.2 s", false, 2'000'000, false, false, false},
        {"finger moved just inside 0.2 s", false, 1'999'999, true, false, false},
        {"finger moved at 0.2 s", false, 2'000'000, true, false, true},
        {"button released just inside 0.2 s", true, 1'999'999, false, true, false},
        {"button released at 0.2 s", true, 2'000'000, false, false, false},
        {"button held and moved just inside 0.2 s", true, 1'999'999, true, false, false},
        {"button held and moved at 0.2 s", true, 2'000'000, true, false, true},
        // A page knows when the finger came down and up, however far apart its frames are.
        {"quick tap seen over a 0.3 s frame", false, 3'000'000, false, true, false, 0.03f},
        {"long press seen over a quick frame", false, 500'000, false, false, false, 0.25f},
        {"slow drag seen over a quick frame", false, 500'000, true, false, true, 0.25f},
        {"quick flick seen over a 0.3 s frame", false, 3'000'000, true, false, false, 0.05f},
    };
    const glm::vec2 moved = Centre + glm::vec2(100, 40);
    for (const auto& c : cases) {
        // Each case from the same distance: a tap's zoom-in leaves the camera closer.
        aim(world.ringed, 10);
        Globals::movingCamera = false;
        camera->doubleClick = false;
        camera->setOrientation(0.3f, 0.2f);
        const int64_t pressed = clock.nowTicks();
        if (c.mouse)
            mouse(true, true, false, Centre);
        else
            touch(TouchPhase::Began, Centre);
        frame();
        clock.set(pressed + c.held);
        if (c.mouse)
            mouse(false, c.moves, !c.moves, c.moves ? moved : Centre);
        else if (c.moves)
            touch(TouchPhase::Moved, moved, moved - Centre);
        else
            touch(TouchPhase::Ended, Centre);
        if (!c.mouse) input.touches[0].heldSeconds = c.eventHeld;
        frame();
        // A tap on the target itself starts the zoom-in on it.
        EXPECT_EQ(Globals::movingCamera, c.tap) << c.what;
        EXPECT_EQ(camera->doubleClick, c.tap) << c.what;
        if (c.turns) {
            EXPECT_NEAR(camera->angle_az, 0.2f - 0.95f * 0.5f, 1e-5) << c.what;
            EXPECT_NEAR(camera->angle_alt, 0.3f + 0.95f * 0.2f, 1e-5) << c.what;
        } else {
            EXPECT_FLOAT_EQ(camera->angle_az, 0.2f) << c.what;
            EXPECT_FLOAT_EQ(camera->angle_alt, 0.3f) << c.what;
        }
        // Let go of whatever is still down before the next case.
        input.touches.clear();
        mouse(false, false, false, Centre);
        camera->doubleClick = false;
        Globals::movingCamera = false;
        frame();
    }
}

TEST_F(CameraInputTest, ADragPastThePoleStopsAt89Point1Degrees) {
    camera->setOrientation(0.0f, 0.0f);
    touch(TouchPhase::Began, Centre);
    frame();
    clock.advance(SpaceCamera::TIME_DRAG_TICKS);
    touch(TouchPhase::Moved, Centre - glm::vec2(0, 1000), glm::vec2(0, -1000));
    frame();
    // Dragging down lifts the camera: over the north pole it stops at −89.1°.
    EXPECT_NEAR(camera->angle_alt, -1.5550883635269477, 1e-6);
    expectLookingAt(world.ringed, "from over the pole");
}

TEST_F(CameraInputTest, SpreadingTwoFingersZoomsInAndPinchingZoomsOut) {
    const struct {
        const char* what;
        float from, to;  // pixels between the fingers in the previous and this frame
        double ratio;    // new distance / old distance
    } cases[] = {
        {"spread to twice as far apart", 100, 200, 1.0 / 8},
        {"pinched to half as far apart", 200, 100, 8},
        {"fingers closer than 10 px count as 10", 4, 8, 1},
        {"from under 10 px to 20 px", 5, 20, 1.0 / 8},
    };
    for (const auto& c : cases) {
        aim(world.ringed, 40);
        Globals::selectedLagrangePoint = LagrangePoint::L4;
        const double before = metres();
        const float d = (c.to - c.from) / 2;
        input.touches = {
            Touch{0, Centre - glm::vec2(c.to / 2, 0), glm::vec2(-d, 0), TouchPhase::Moved},
            Touch{1, Centre + glm::vec2(c.to / 2, 0), glm::vec2(d, 0), TouchPhase::Moved}};
        frame();
        EXPECT_NEAR(metres() / before, c.ratio, 1e-4 * c.ratio) << c.what;
        EXPECT_EQ(Globals::selectedLagrangePoint, LagrangePoint::None) << c.what;
        input.touches.clear();
    }
}

TEST_F(CameraInputTest, ThePinchLeavesTheCockpitViewAlone) {
    Globals::cockpitMode = true;
    const float scale = Globals::Scale;
    input.touches = {Touch{0, Centre - glm::vec2(100, 0), glm::vec2(-50, 0), TouchPhase::Moved},
                     Touch{1, Centre + glm::vec2(100, 0), glm::vec2(50, 0), TouchPhase::Moved}};
    frame();
    EXPECT_FLOAT_EQ(Globals::Scale, scale);
    EXPECT_FLOAT_EQ(Globals::brigtestObjectMagnitude, Constants::ThresholdApparentMagnitude);
}

TEST_F(CameraInputTest, TheWheelZoomsAndEndsAZoomIn) {
    const struct {
        float steps;
        double ratio;
    } cases[] = {
        {1, std::pow(1.02, -9)},   // each step: (1 + y/50)³ as the factor, cubed by zoom
        {-2, std::pow(0.96, -9)},  // away from the user: farther
        {40, std::pow(1.2, -9)},   // clamped to 10 steps
    };
    for (const auto& c : cases) {
        aim(world.ringed, 40);
        camera->selectNewTarget(&world.ringed->gameObject());  // a zoom-in is running
        const double before = metres();
        input.scroll = glm::vec2(0, c.steps);
        frame();
        EXPECT_NEAR(metres() / before, c.ratio, 1e-4 * c.ratio) << c.steps;
        EXPECT_FALSE(Globals::movingCamera) << c.steps;
        EXPECT_FALSE(camera->doubleClick) << c.steps;
    }
}

TEST_F(CameraInputTest, NothingIsReadWhileTheInterfaceOwnsTheGesture) {
    const struct {
        const char* what;
        std::function<void(bool)> set;
    } cases[] = {
        {"a slider is dragged", [](bool on) { Globals::movingSlider = on; }},
        {"a button is held", [](bool on) { Globals::pressingButton = on; }},
        {"the launch window list is open", [](bool on) { Globals::selectLaunchWindow = on; }},
        {"another screen is shown", [](bool on) { Globals::mainScreenView = !on; }},
    };
    for (const auto& c : cases) {
        camera->setOrientation(0.3f, 0.2f);
        const double before = metres();
        c.set(true);
        touch(TouchPhase::Began, Centre);
        frame();
        clock.advance(SpaceCamera::TIME_DRAG_TICKS);
        touch(TouchPhase::Moved, Centre + glm::vec2(100, 0), glm::vec2(100, 0));
        input.scroll = glm::vec2(0, 3);
        input.pressKey("d");
        input.releaseKey("d");
        frame();
        EXPECT_FLOAT_EQ(camera->angle_az, 0.2f) << c.what;
        EXPECT_FLOAT_EQ(camera->Vaz, 0.0f) << c.what;
        EXPECT_NEAR(metres() / before, 1.0, 1e-6) << c.what;
        input.touches.clear();
        c.set(false);
    }
}

TEST_F(CameraInputTest, KeysAddSpeedsThatLast) {
    const struct {
        std::vector<KeyName> keys;
        float vaz, vzoom;
    } cases[] = {
        {{"a"}, -0.0008f, 0},          {{"left"}, -0.0008f, 0},   {{"d"}, 0.0008f, 0},
        {{"right"}, 0.0008f, 0},       {{"w"}, 0, 0.000768f},     {{"plus"}, 0, 0.000768f},
        {{"pageup"}, 0, 0.000768f},    {{"s"}, 0, -0.000768f},    {{"minus"}, 0, -0.000768f},
        {{"pagedown"}, 0, -0.000768f},
        // Keys of one frame all count: a slow frame must not lose a press.
        {{"w", "a"}, -0.0008f, 0.000768f}, {{"d", "d", "d"}, 0.0024f, 0},
        {{"a", "d"}, 0, 0},            {{"s", "minus"}, 0, -0.001536f},
    };
    for (const auto& c : cases) {
        camera->Vaz = 0;
        camera->Vzoom = 0;
        camera->setOrientation(0.3f, 0.0f);
        for (const KeyName& k : c.keys) {
            input.pressKey(k);
            input.releaseKey(k);
        }
        frame();
        EXPECT_FLOAT_EQ(camera->Vaz, c.vaz) << c.keys.front();
        EXPECT_FLOAT_EQ(camera->Vzoom, c.vzoom) << c.keys.front();
    }
    // The speed keeps acting on every frame without another key.
    camera->Vzoom = 0;
    camera->Vaz = 0.0008f;
    camera->setOrientation(0.3f, 0.0f);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_NEAR(camera->angle_az, 5 * 0.0008f, 1e-6);
    const double before = metres();
    camera->Vaz = 0;
    camera->Vzoom = 0.000768f;
    frame();
    EXPECT_NEAR(before / metres(), std::pow(1.000768, 3), 1e-6);
}

TEST_F(CameraInputTest, TheUpAndDownArrowsTiltTheViewWhileHeld) {
    camera->setOrientation(0.3f, 0.0f);
    input.keysHeld = {"up"};
    frame();
    frame();
    EXPECT_LT(camera->angle_alt, 0.3f - 0.01f);  // up lifts the camera: a smaller altitude
    input.keysHeld = {"down"};
    const float lifted = camera->angle_alt;
    frame();
    EXPECT_GT(camera->angle_alt, lifted);
}

// ---------------------------------------------------------------------------------------
// Selection: the glide and the zoom-in

class CameraSelectionTest : public CameraInputTest {
protected:
    void SetUp() override {
        CameraInputTest::SetUp();
        clockObject = &world.scene.createObject("TimeManager");
        timeManager = &clockObject->addComponent<TimeManager>();
        timeManager->Start();
        Globals::timeScale = 1;
    }
    /// One frame with the clock running first, as the scene runs it.
    void tick() {
        timeManager->Update();
        frame();
    }
    /// A finger tap: down and up one frame later.
    void tap(glm::vec2 at) {
        touch(TouchPhase::Began, at);
        tick();
        touch(TouchPhase::Ended, at);
        tick();
    }

    GameObject* clockObject = nullptr;
    TimeManager* timeManager = nullptr;
};

TEST_F(CameraSelectionTest, ATapOnAnotherBodyGlidesToItWithTheClockStopped) {
    // Look at the ringed planet from the side away from its moon, so the moon is in view.
    const glm::vec3 m =
        world.moon->transform().localPosition() - world.ringed->transform().localPosition();
    aim(world.ringed, 40, std::atan2(m.z, m.x) + 3.14159265f);
    tick();
    const glm::vec3 p = onScreen(world.moon);
    ASSERT_GT(p.z, 0);

    tap(glm::vec2(p.x, p.y));
    EXPECT_EQ(camera->target, &world.moon->gameObject());
    EXPECT_TRUE(Globals::movingCamera);
    EXPECT_FALSE(camera->doubleClick);
    EXPECT_EQ(Globals::launchWindowOrigin, world.moon);
    EXPECT_TRUE(Globals::updateLaunchWindow);

    // Each frame covers about 19 % of the remaining way at 60 frames per second.
    const float wayBefore = glm::length(world.moon->transform().localPosition());
    tick();
    const float fraction = std::sqrt(1.0f - std::pow(10.0f, -1.0f / Globals::fps));
    EXPECT_NEAR(glm::length(world.moon->transform().localPosition()) / wayBefore, 1.0f - fraction,
                1e-3);
    EXPECT_NEAR(fraction, 0.194, 1e-3);

    const DateTime frozen = Globals::date;
    const int longest = static_cast<int>(SpaceCamera::MOVEMENT_TIMEOUT / Step) + 3;
    int frames = 0;
    float lastDistance = glm::length(world.moon->transform().position());
    while (Globals::movingCamera && frames < longest) {
        tick();
        ++frames;
        EXPECT_EQ(Globals::date, frozen) << "frame " << frames;
        const float distance = glm::length(world.moon->transform().position());
        EXPECT_LE(distance, lastDistance) << "frame " << frames;
        lastDistance = distance;
    }
    EXPECT_FALSE(Globals::movingCamera);
    EXPECT_LT(frames, longest);
    EXPECT_EQ(world.moon->transform().position(), glm::vec3(0.0f));
    EXPECT_LE(camera->distanceFromTarget, Constants::DefaultCameraDistance * 1.0001f);

    tick();
    expectLookingAt(world.moon, "after the glide");
    EXPECT_GT(Globals::date, frozen);  // the clock runs again
}

TEST_F(CameraSelectionTest, TheReleaseOfAPressTheInterfaceTookIsNoTap) {
    // A button over the moon: the interface takes the press and lets go of it in the
    // release's frame, before the camera runs; the moon stays where it is, for finger and mouse.
    const glm::vec3 m =
        world.moon->transform().localPosition() - world.ringed->transform().localPosition();
    aim(world.ringed, 40, std::atan2(m.z, m.x) + 3.14159265f);
    tick();
    const glm::vec3 p = onScreen(world.moon);
    ASSERT_GT(p.z, 0);
    const glm::vec2 at(p.x, p.y);
    const struct {
        const char* what;
        std::function<void(bool down)> press;
    } cases[] = {
        // Held 30 ms by the touch events' own times, as a browser reports a quick tap.
        {"a finger",
         [&](bool down) {
             touch(down ? TouchPhase::Began : TouchPhase::Ended, at);
             input.touches[0].heldSeconds = down ? 0.0f : 0.03f;
         }},
        {"the mouse", [&](bool down) { mouse(down, down, !down, at); }},
    };
    for (const auto& c : cases) {
        Globals::pressingButton = true;
        c.press(true);
        tick();
        Globals::pressingButton = false;
        c.press(false);
        tick();
        EXPECT_EQ(camera->target, &world.ringed->gameObject()) << c.what;
        EXPECT_FALSE(Globals::movingCamera) << c.what;
        input.touches.clear();
        mouse(false, false, false, at);
    }
    // The same press and release with the interface out of the way is a tap on the moon.
    tap(at);
    EXPECT_EQ(camera->target, &world.moon->gameObject());
}

TEST_F(CameraSelectionTest, AGlideEndsOnTheLitSideWithTheTerminatorInView) {
    // Start on the far side of the ringed planet from its star: the inner planet, a glide
    // away, is then seen against its own night side unless the glide swings round.
    const glm::vec3 s =
        world.sun->transform().position() - world.ringed->transform().position();
    aim(world.ringed, 10, std::atan2(s.z, s.x) + 3.14159265f);
    camera->selectNewTarget(&world.inner->gameObject());
    Globals::timeClickTicks = clock.nowTicks();
    for (int i = 0; i < 200 && Globals::movingCamera; ++i) tick();
    ASSERT_FALSE(Globals::movingCamera);
    tick();
    expectLookingAt(world.inner, "after the glide");

    const glm::vec3 body = world.inner->transform().position();
    const glm::vec3 toCamera = glm::normalize(camera->getCameraPosition() - body);
    const glm::vec3 toStar = glm::normalize(world.sun->transform().position() - body);
    const float phase = std::acos(std::clamp(glm::dot(toCamera, toStar), -1.0f, 1.0f));
    // The star behind the camera, but not straight behind it: a lit disc with its terminator.
    EXPECT_GT(phase, glm::radians(20.0f));
    EXPECT_LT(phase, glm::radians(60.0f));
}

TEST_F(CameraSelectionTest, AGlideThatRunsOutOfTimeJumpsTheRestOfTheWay) {
    Globals::fps = 1e6f;  // a tiny step per frame: only the timeout can end it
    camera->selectNewTarget(&world.inner->gameObject());
    Globals::timeClickTicks = clock.nowTicks();
    frame();  // without the clock, so the frame rate stays as set
    EXPECT_TRUE(Globals::movingCamera);
    clock.advance(SpaceCamera::MOVEMENT_TIMEOUT);
    frame();
    EXPECT_FALSE(Globals::movingCamera);
    EXPECT_EQ(world.inner->transform().position(), glm::vec3(0.0f));
}

TEST_F(CameraSelectionTest, ASecondTapOnTheTargetZoomsInToTwoAndAHalfRadii) {
    aim(world.ringed, 200);
    tap(Centre);
    EXPECT_EQ(camera->target, &world.ringed->gameObject());
    EXPECT_TRUE(camera->doubleClick);
    EXPECT_TRUE(Globals::movingCamera);
    EXPECT_FALSE(Globals::updateLaunchWindow);  // the same target: no new launch windows

    const int longest = static_cast<int>(SpaceCamera::ZOOM_IN_TIMEOUT / Step) + 3;
    int frames = 0;
    double last = metres();
    while (Globals::movingCamera && frames < longest) {
        tick();
        ++frames;
        EXPECT_LT(metres(), last) << "frame " << frames;
        last = metres();
    }
    EXPECT_FALSE(Globals::movingCamera);
    EXPECT_FALSE(camera->doubleClick);
    EXPECT_NEAR(metres() / (2.5 * world.ringed->radius), 1.0, 1e-4);
    // About 1.6 times closer per frame at 60 fps: 80 times closer takes about ten frames.
    EXPECT_LT(frames, 15);
    tick();
    expectLookingAt(world.ringed, "after the zoom-in");
}

TEST_F(CameraSelectionTest, ASecondTapOnALoneStarsBarycentreHandsOverToTheStar) {
    const struct {
        const char* what;
        SpaceObject* (*barycentre)(FixtureUniverse&);
        double metres;
        SpaceObject* (*expected)(FixtureUniverse&);
    } cases[] = {
        {"lone star, within 1000 AU", [](FixtureUniverse& w) { return w.sunBarycenter; }, 1e13,
         [](FixtureUniverse& w) { return w.sun; }},
        {"lone star, beyond 1000 AU", [](FixtureUniverse& w) { return w.sunBarycenter; }, 1e15,
         [](FixtureUniverse& w) { return w.sunBarycenter; }},
        {"two stars", [](FixtureUniverse& w) { return w.binaryBarycenter; }, 1e13,
         [](FixtureUniverse& w) { return w.binaryBarycenter; }},
    };
    for (const auto& c : cases) {
        SpaceObject* barycentre = c.barycentre(world);
        Globals::movingCamera = false;
        Globals::Scale = static_cast<float>(Constants::DefaultCameraDistance / c.metres);
        camera->init(&barycentre->gameObject(), Constants::DefaultCameraDistance);
        camera->selectNewTarget(&barycentre->gameObject());
        EXPECT_EQ(camera->targetComponent, c.expected(world)) << c.what;
        EXPECT_TRUE(camera->doubleClick) << c.what;
        EXPECT_TRUE(Globals::movingCamera) << c.what;
    }
}

TEST_F(CameraSelectionTest, ATapOnAnotherBodyDuringAZoomInGlidesInstead) {
    camera->selectNewTarget(&world.ringed->gameObject());
    ASSERT_TRUE(camera->doubleClick);
    camera->selectNewTarget(&world.moon->gameObject());
    EXPECT_FALSE(camera->doubleClick);
    EXPECT_EQ(camera->target, &world.moon->gameObject());
}

// ---------------------------------------------------------------------------------------
// Lagrange points and the cockpit

class CameraLagrangeTest : public CameraInputTest,
                           public ::testing::WithParamInterface<LagrangePoint> {};

TEST_P(CameraLagrangeTest, TheCameraSitsAtThePointLookingAtTheBody) {
    Globals::selectedLagrangePoint = GetParam();
    frame();
    const glm::dvec3 L = world.ringed->getLagrangePoint(GetParam());
    const glm::dvec3 at = glm::dvec3(camera->getCameraPosition()) / double(Globals::Scale);
    EXPECT_LT(glm::length(at - L) / glm::length(L), 1e-4);
    expectLookingAt(world.ringed, "from the point");
    EXPECT_EQ(Globals::selectedLagrangePoint, GetParam());
}

TEST_P(CameraLagrangeTest, AnyDragOrZoomLeavesThePoint) {
    const struct {
        const char* what;
        std::function<void(CameraInputTest&)> gesture;
    } cases[] = {
        {"a finger drag",
         [](CameraInputTest& t) {
             t.touch(TouchPhase::Began, Centre);
             t.frame();
             t.clock.advance(SpaceCamera::TIME_DRAG_TICKS);
             t.touch(TouchPhase::Moved, Centre + glm::vec2(30, 0), glm::vec2(30, 0));
         }},
        {"a held button", [](CameraInputTest& t) { t.mouse(true, true, false, Centre); }},
        {"a pinch",
         [](CameraInputTest& t) {
             t.input.touches = {
                 Touch{0, Centre - glm::vec2(60, 0), glm::vec2(-10, 0), TouchPhase::Moved},
                 Touch{1, Centre + glm::vec2(60, 0), glm::vec2(10, 0), TouchPhase::Moved}};
         }},
        {"the wheel", [](CameraInputTest& t) { t.input.scroll = glm::vec2(0, 1); }},
        {"a held arrow", [](CameraInputTest& t) { t.input.keysHeld = {"up"}; }},
    };
    for (const auto& c : cases) {
        Globals::selectedLagrangePoint = GetParam();
        frame();
        c.gesture(*this);
        frame();
        EXPECT_EQ(Globals::selectedLagrangePoint, LagrangePoint::None) << c.what;
        input.touches.clear();
        input.keysHeld.clear();
        mouse(false, false, false, Centre);
        frame();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPoint, CameraLagrangeTest,
                         ::testing::Values(LagrangePoint::L1, LagrangePoint::L2, LagrangePoint::L3,
                                           LagrangePoint::L4, LagrangePoint::L5));

TEST_F(CameraInputTest, ABodyWithoutAnOrbitHasNoLagrangePointToSitAt) {
    aim(world.ringed, 10);
    world.ringed->semimajorAxis = 0;
    world.ringed->realHillSphereRadius = 0;
    const glm::vec3 before = camera->getCameraPosition();
    Globals::selectedLagrangePoint = LagrangePoint::L1;
    frame();
    EXPECT_TRUE(std::isfinite(Globals::Scale));
    EXPECT_NEAR(glm::length(camera->getCameraPosition() - before), 0, 1e-5);
}

TEST_F(CameraInputTest, TheCockpitViewSitsAtTheTargetAndShowsNothingBright) {
    camera->zoomCockpit();
    EXPECT_NEAR(metres(), 75, 1e-3);
    Globals::cockpitMode = true;
    frame();
    EXPECT_EQ(camera->getCameraPosition(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(Globals::brigtestObjectMagnitude, 12);
    Globals::cockpitMode = false;
    frame();
    EXPECT_NEAR(glm::length(camera->getCameraPosition()), camera->distanceFromTarget, 1e-5);
    expectLookingAt(world.ringed, "back out of the cockpit");
}

TEST_F(CameraInputTest, MusicFollowsTheSoundSetting) {
    music->setClip(std::make_shared<AudioClip>("music", 8000, 1, std::vector<float>(8000)));
    music->setLoop(true);
    ASSERT_EQ(camera->music, music);
    const struct {
        bool sound, playing;
    } steps[] = {{true, true}, {true, true}, {false, false}, {false, false}, {true, true}};
    for (const auto& s : steps) {
        Globals::soundEnabled = s.sound;
        camera->Update();
        EXPECT_EQ(music->isPlaying(), s.playing) << s.sound;
    }
}

}  // namespace

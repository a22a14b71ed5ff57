/*
 * Checks the relativistic view math and the settings, menu, time, sound, screenshot and link
 * operations of UniverseManager. Two plain tests call static functions with tables of numbers. The
 * other tests share a fixture that gives a scene its services, builds a small object tree and
 * publishes it through the static pointers of Universe. They set values in Globals, call the
 * manager and read the outcome back from Globals, the scene objects, the preference store or the
 * list of opened links. Because that state is static and outlives a test, the fixture resets it
 * before and after each one.
 */
#include "UniverseManager.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/runtime/AudioClip.h"
#include "platform/runtime/AudioLibrary.h"
#include "platform/runtime/DataFolders.h"
#include "platform/runtime/NullAudioDevice.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <cmath>
#include <vector>

namespace {

// Expected values are the three special cases of 1 / (γ(1 − β·cos)). For β = 0.5, γ is about
// 1.155, so the factor is 1.732 ahead, its reciprocal 0.577 behind and 1/γ = 0.866 to the side.
// The tolerance is relative because the speed is narrowed to float, and near β = 1 that rounding
// is magnified by the small 1 − β.
TEST(RelativisticDoppler, AheadBlueBehindRedAsideTimeDilated) {
    for (double beta : {0.1, 0.5, 0.9, 0.99}) {
        const double gamma = 1.0 / std::sqrt(1.0 - beta * beta);
        const float v = static_cast<float>(beta * Constants::c);
        const double ahead = std::sqrt((1 + beta) / (1 - beta));
        const struct {
            float cosAngle;
            double expected;
        } cases[] = {{1.0f, ahead}, {-1.0f, 1.0 / ahead}, {0.0f, 1.0 / gamma}};
        for (const auto& c : cases)
            EXPECT_NEAR(Utils::dopplerFactor(gamma, v, c.cosAngle), c.expected, c.expected * 1e-4)
                << "beta " << beta << " cos " << c.cosAngle;
    }
}

// In the cockpit the cosine follows the camera's forward vector and the position has no influence:
// both cockpit rows share one position. Outside it the view runs from the camera to the target at
// the local origin, so position (0, 0, -10) gives direction (0, 0, 1) and cosine 1, although the
// forward vector there is perpendicular to the flight. Too close to the origin the result is 0;
// normalizing the tiny vector would give -1.
TEST(RelativisticDoppler, ViewingDirectionInTheCockpitAndAroundATarget) {
    const glm::vec3 flight(0, 0, 1);
    const struct {
        bool cockpit;
        glm::vec3 forward, localPosition;
        float expected;
    } cases[] = {
        {true, {0, 0, 1}, {0, 0, -10}, 1.0f},     // cockpit looking ahead
        {true, {0, 0, -1}, {0, 0, -10}, -1.0f},   // cockpit looking back
        {false, {1, 0, 0}, {0, 0, -10}, 1.0f},    // behind the target, looking along the flight
        {false, {1, 0, 0}, {0, 0, 10}, -1.0f},    // ahead of it, looking back
        {false, {1, 0, 0}, {10, 0, 0}, 0.0f},     // from the side
        {false, {1, 0, 0}, {0, 0, 1e-6f}, 0.0f},  // at the origin: no direction
    };
    for (const auto& c : cases)
        EXPECT_NEAR(UniverseManager::viewCosine(c.cockpit, c.forward, c.localPosition, flight),
                    c.expected, 1e-6f);
}

// The manager on a universe root under the relativistic space, with a main camera.
class UniverseManagerTest : public ::testing::Test {
protected:
    // Runs before each test body. The services are handed over as pointers to members of the
    // fixture, so a test can change the clock, the preferences or the folders afterwards without
    // wiring them again.
    void SetUp() override {
        Globals::resetForTests();
        Services s;
        s.clock = &clock;
        s.preferences = &preferences;
        s.folders = &folders;
        s.audioClips = &clips;
        s.urlOpener = &opener;
        scene.setServices(s);
        space = &scene.createObject("RelativisticSpace");
        root = &space->createChild("Universe");
        manager = &root->addComponent<UniverseManager>();
        camera = &scene.createObject("Main Camera");
        // The menu test watches this source, which sits on the main camera, to see which track was
        // chosen.
        music = &camera->addComponent<AudioSource>();
        menuCamera = &scene.createObject("Main Menu Camera");
        Universe::relativisticSpace = space;
        Universe::observableUniverse = root;
        Universe::mainCamera = camera;
        Universe::mainMenuCamera = menuCamera;
        folders.persistentFolder = "/data/astrolabe";
    }
    // gtest calls TearDown before the fixture's members are destroyed, so the static Universe
    // pointers are dealt with while the scene they refer to still exists.
    void TearDown() override {
        Universe::clear();
        Globals::resetForTests();
    }

    // Starts at a fixed instant, so time read through this service does not depend on the machine.
    SteppedClock clock{DateTime::parseIso8601("2030-06-01T12:00:00Z")->ticks()};
    PreferenceStore preferences;
    DataFolders folders;
    AudioLibrary clips{8000, 0.5};
    std::vector<std::string> opened;
    bool openerStarts = true;
    // Records the last command line argument instead of starting a program, and reports success or
    // failure as openerStarts says. Capturing this lets a test flip openerStarts halfway through.
    UrlOpener opener{[this](const std::vector<std::string>& argv) {
        if (openerStarts) opened.push_back(argv.back());
        return openerStarts;
    }};
    // Declared after the services it gets pointers to: members are destroyed in reverse order, so
    // the scene goes first and the services outlive it.
    Scene scene;
    GameObject* space = nullptr;
    GameObject* root = nullptr;
    GameObject* camera = nullptr;
    GameObject* menuCamera = nullptr;
    UniverseManager* manager = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(UniverseManagerTest, AtTheThresholdSpaceIsNotDistorted) {
    for (double gamma : {1.0, Constants::lorentzFactorThreshold}) {
        Globals::lorentzFactor = gamma;
        Globals::lengthContraction = 0.3f;
        Globals::backgroundDopplerColor = glm::vec4(0.2f);
        manager->updateRelativisticSpace();
        EXPECT_EQ(space->transform().localScale(), glm::vec3(1.0f)) << gamma;
        EXPECT_EQ(Globals::backgroundDopplerColor, glm::vec4(1.0f)) << gamma;
    }
}

TEST_F(UniverseManagerTest, RelativisticFlightSquashesSpaceAlongTheFlightAndTintsTheSky) {
    const double beta = 0.8;
    Globals::lorentzFactor = 1.0 / std::sqrt(1 - beta * beta);  // 5/3
    // The contraction is the share of length that is lost, 1 − 1/γ. With γ = 5/3 that is 1 − 0.6 =
    // 0.4, which leaves the Y scale of 0.6 expected below.
    Globals::lengthContraction = 0.4f;
    Globals::spaceshipSpeed = static_cast<float>(beta * Constants::c);
    Globals::spaceshipDirection = glm::vec3(1, 0, 0);
    Globals::cockpitMode = true;
    camera->transform().lookAt(glm::vec3(1, 0, 0));  // looking ahead
    manager->updateRelativisticSpace();

    EXPECT_NEAR(glm::length(space->transform().localScale() - glm::vec3(1, 0.6f, 1)), 0, 1e-6f);
    // The squashed axis (local Y) lies along the flight.
    const glm::vec3 squashed = space->transform().localRotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::length(squashed - Globals::spaceshipDirection), 0, 1e-5f);
    // The bodies keep the world's orientation inside the squashed space.
    const glm::quat world = root->transform().rotation();
    // The root is a child of the rotated space and would inherit its rotation, so the update has
    // to turn it back. A quaternion and its negative describe the same rotation, hence the
    // absolute value of w.
    EXPECT_NEAR(std::abs(world.w), 1.0f, 1e-5f);
    // Looking along the flight makes the view cosine 1, so the Doppler factor passed on is the
    // full forward value, √9 = 3.
    const glm::vec4 expected = Utils::getStarColor(6000.0f, 3.0f);  // √(1.8 / 0.2)
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Globals::backgroundDopplerColor[i], expected[i], 1e-3f);
}

// Missing keys give the defaults: satellites off, the other three switches on, medium
// trajectories, track 0. A nonzero switch counts as on, so 7 turns satellites on against their
// default. Numbers outside the known choices, such as 9 for the trajectory or -3 for the music,
// fall back to the default and are not clamped to the nearest choice.
TEST_F(UniverseManagerTest, StoredSettingsReachTheSharedStateWithDefaultsAndLimits) {
    struct Case {
        std::vector<std::pair<const char*, int>> stored;
        bool satellites, stars, clouds, galaxies;
        ConfigDetail trajectory;
        int music;
    };
    const Case cases[] = {
        {{}, false, true, true, true, ConfigDetail::Medium, 0},  // an empty store
        {{{"config_satellites", 1},
          {"config_stars", 0},
          {"config_clouds", 0},
          {"config_galaxies", 0},
          {"config_trajectory", 2},
          {"config_music", 1}},
         true,
         false,
         false,
         false,
         ConfigDetail::High,
         1},
        {{{"config_satellites", 7}, {"config_trajectory", 9}, {"config_music", -3}},
         true,
         true,
         true,
         true,
         ConfigDetail::Medium,
         0},  // damaged values
    };
    for (const Case& c : cases) {
        // Assigning an empty store drops the keys of the previous case but keeps the object's
        // address, which the scene's services point to. Globals is not reset, so Start must
        // overwrite what the case before left there.
        preferences = PreferenceStore();
        for (const auto& [key, value] : c.stored) preferences.setInt(key, value);
        manager->Start();
        EXPECT_EQ(Globals::config_satellites, c.satellites);
        EXPECT_EQ(Globals::config_stars, c.stars);
        EXPECT_EQ(Globals::config_clouds, c.clouds);
        EXPECT_EQ(Globals::config_galaxies, c.galaxies);
        EXPECT_EQ(Globals::config_trajectory, c.trajectory);
        EXPECT_EQ(Globals::config_music, c.music);
    }
}

TEST_F(UniverseManagerTest, TheMenuSendsTheUniverseToSleepAndLeavingItPlaysTheChosenTrack) {
    manager->EnterMainMenuScreen();
    EXPECT_FALSE(Globals::mainScreenView);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_TRUE(menuCamera->activeSelf());
    // Going back to track 1 covers a track that has been used before. The wait below ends at the
    // first clip it finds, so the name check also requires that the previous track's clip is not
    // left in the source.
    for (int track : {1, 0, 1}) {
        Globals::config_music = track;
        manager->ExitMainMenuScreen();
        EXPECT_TRUE(Globals::mainScreenView);
        EXPECT_TRUE(root->activeSelf());
        EXPECT_TRUE(camera->activeSelf());
        EXPECT_FALSE(menuCamera->activeSelf());
        // A track not synthesized yet is made on a thread of its own; the source takes it
        // when it next plays after it is done.
        for (int i = 0; i < 6000 && !music->clip(); ++i) {
            // At most 6000 rounds of 10 ms, so a track that never arrives fails the test after
            // about a minute instead of hanging it.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            music->play();
        }
        // Must be an ASSERT, since the next line dereferences the clip.
        ASSERT_TRUE(music->clip());
        EXPECT_EQ(music->clip()->name(), Utils::getMusicFile(track));
    }
}

// Switching fast forward on keeps the chosen scale of 5000, while switching it off drops the scale
// to 1. The direction flips its sign with each call, and three cinematic switches make a full
// round back to Inactive.
TEST_F(UniverseManagerTest, TimeAndModeOperations) {
    Globals::timeScale = 5000;
    manager->SetTimeFastForward(true);
    EXPECT_TRUE(Globals::fastforward);
    EXPECT_EQ(Globals::timeScale, 5000);
    manager->SetTimeFastForward(false);
    EXPECT_FALSE(Globals::fastforward);
    EXPECT_EQ(Globals::timeScale, 1);

    manager->ChangeTimeDirection();
    EXPECT_EQ(Globals::timeDirection, -1);
    manager->ChangeTimeDirection();
    EXPECT_EQ(Globals::timeDirection, 1);

    const CinematicModeStatus cycle[] = {CinematicModeStatus::Active, CinematicModeStatus::Full,
                                         CinematicModeStatus::Inactive};
    for (CinematicModeStatus next : cycle) {
        manager->switchCinematicModeStatus();
        EXPECT_EQ(Globals::cinematicModeStatus, next);
    }
}

TEST_F(UniverseManagerTest, SoundSwitchPersists) {
    manager->disableSound();
    EXPECT_FALSE(Globals::soundEnabled);
    // The fallback 9 is neither 0 nor 1, so a key that was never written cannot pass for a stored
    // value.
    EXPECT_EQ(preferences.getInt("SoundEnabled", 9), 0);
    manager->enableSound();
    EXPECT_TRUE(Globals::soundEnabled);
    EXPECT_EQ(preferences.getInt("SoundEnabled", 9), 1);
}

TEST_F(UniverseManagerTest, ScreenshotIsNamedInTenthsOfASecondAndAnnounced) {
    // The last six digits of the tick count are cut off, not rounded: 1,000,000 ticks of 100 ns
    // make a tenth of a second.
    EXPECT_EQ(UniverseManager::screenshotFileName(638'542'080'123'456'789),
              "Screenshot_638542080123.png");
    manager->takeScreenshot();
    EXPECT_TRUE(Globals::newMessage);
    EXPECT_EQ(Globals::newMessageText, "Screenshot stored: /data/astrolabe");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the name depends on the time.
    EXPECT_EQ(UniverseManager::pendingScreenshot.rfind("/data/astrolabe/Screenshot_", 0), 0u);
    // The path is static and would stay filled after this test.
    UniverseManager::pendingScreenshot.clear();
}

TEST_F(UniverseManagerTest, LinksOpenOnlyWhenTheyAreWebLinks) {
    const struct {
        const char* url;
        bool opens;
    } cases[] = {{"https://en.wikipedia.org/wiki/Mars", true},
                 {"file:///etc/passwd", false},
                 {"https://example.org/a b", false},
                 {"", false}};
    for (const auto& c : cases) {
        opened.clear();
        // Cleared for each case, because a message raised by one refused link would otherwise
        // count for the next.
        Globals::newMessage = false;
        manager->OpenURL(c.url);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        // A link that is not opened says so.
        EXPECT_EQ(Globals::newMessage, !c.opens) << c.url;
    }
    // Nothing to start the browser with: the user is told, not left pressing a dead button.
    openerStarts = false;
    Globals::newMessage = false;
    manager->OpenURL("https://en.wikipedia.org/wiki/Mars");
    EXPECT_TRUE(Globals::newMessage);
    EXPECT_NE(Globals::newMessageText.find("xdg-open"), std::string::npos)
        << Globals::newMessageText;
    // Without a camera target the encyclopedia buttons do nothing.
    opened.clear();
    manager->OpenWikipedia();
    manager->OpenNasaInfo();
    EXPECT_TRUE(opened.empty());
}

TEST_F(UniverseManagerTest, WithoutASoundDeviceTurningSoundOnOnlySaysSo) {
    NullAudioDevice silent;
    // Takes a copy of the current services and replaces just the audio device, so the manager
    // keeps its preferences and the rest.
    Services s = scene.services();
    s.audio = &silent;
    scene.setServices(s);
    // Puts both the flag and the stored value at off first. The refused enableSound must then
    // leave both untouched, so the store still reads 0.
    manager->disableSound();
    Globals::newMessage = false;
    manager->enableSound();
    EXPECT_FALSE(Globals::soundEnabled);
    EXPECT_EQ(preferences.getInt("SoundEnabled", 9), 0);
    EXPECT_TRUE(Globals::newMessage);
    EXPECT_EQ(Globals::newMessageText, UniverseManager::NoSoundDeviceMessage);
}

}  // namespace

// The settings screen and the sound switch: defaults on a first start, the pictures of the
// pending choices, apply (shared state and store), persistence across a restart, and cancel,
// which leaves the store untouched.

#include "../platform/runtime/TempFolder.h"
#include "Buttons/MusicButton.h"
#include "Globals.h"
#include "Interface/ConfigMenu.h"
#include "SpaceObjects/Universe.h"
#include "UniverseManager.h"
#include "Utils.h"
#include "app/assembly/ShowcaseBuilder.h"
#include "platform/runtime/NullAudioDevice.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Depth-first: the selector and the switches sit inside their groups.
Transform* findDeep(Transform& t, const std::string& name) {
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        Transform* c = t.child(i);
        if (c->gameObject().name == name) return c;
        if (Transform* d = findDeep(*c, name)) return d;
    }
    return nullptr;
}

std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One run of the program as far as the settings go: a store on a file, the application
// manager that loads it, the settings panel and the sound switch.
struct ProgramRun {
    explicit ProgramRun(const std::filesystem::path& file, AtomicFile::Io io = AtomicFile::Io())
        : preferences(file, std::move(io)) {
        preferences.load();
        services.preferences = &preferences;
        scene = std::make_unique<Scene>(services);
        GameObject& root = scene->createObject("Universe");
        manager = &root.addComponent<UniverseManager>();
        manager->Start();
        Universe::universeManager = manager;
        panel = &scene->createObject("ConfigScreen");
        // As the screen flow builds it: background, title, its way back, then the options.
        panel->createChild("Background");
        panel->createChild("Title");
        panel->createChild("ConfigBack").addComponent<Button>();
        ShowcaseBuilder::buildConfigPanel(*panel);
        menu = panel->getComponent<ConfigMenu>();
        sound = panel->transform().find("MusicButton")->gameObject().getComponent<MusicButton>();
        sound->Start();
        menu->enterConfigScreen();
    }
    ~ProgramRun() { Universe::clear(); }

    GameObject& group(int i) const { return panel->transform().child(3)->child(i)->gameObject(); }
    GameObject& picture(int groupIndex, int i) const {
        return group(groupIndex).transform().child(i)->gameObject();
    }
    void press(int groupIndex, int i) const {
        ASSERT_TRUE(picture(groupIndex, i).getComponent<Button>()->press());
    }
    void pressNamed(const std::string& name) const {
        Transform* t = findDeep(panel->transform(), name);
        ASSERT_NE(t, nullptr) << name;
        ASSERT_TRUE(t->gameObject().getComponent<Button>()->press());
    }
    std::string musicText() const { return menu->musicText ? menu->musicText->text : "-"; }
    std::string note() const {
        Transform* t = findDeep(panel->transform(), "ConfigNote");
        const UiTextLabel* label = t ? t->gameObject().getComponent<UiTextLabel>() : nullptr;
        return label ? label->text : "-";
    }

    PreferenceStore preferences;
    Services services;
    std::unique_ptr<Scene> scene;
    UniverseManager* manager = nullptr;
    GameObject* panel = nullptr;
    ConfigMenu* menu = nullptr;
    MusicButton* sound = nullptr;
};

// Picture indices within a group.
constexpr int YesInactive = 0, YesActive = 1, NoInactive = 2, NoActive = 3;
constexpr int Satellites = 0, Trajectories = 1, Stars = 2, Clouds = 3, Galaxies = 4, Music = 5,
              Constellations = 6;

class SettingsScreen : public ::testing::Test {
protected:
    void SetUp() override { Globals::resetForTests(); }
    void TearDown() override { Globals::resetForTests(); }
    std::filesystem::path file() const { return folder.path() / "preferences.json"; }
    TempFolder folder;
};

TEST_F(SettingsScreen, AFirstStartGivesTheDefaults) {
    ProgramRun run(file());
    EXPECT_FALSE(Globals::config_satellites);
    EXPECT_EQ(Globals::config_trajectory, ConfigDetail::Medium);
    EXPECT_TRUE(Globals::config_stars);
    EXPECT_TRUE(Globals::config_clouds);
    EXPECT_TRUE(Globals::config_galaxies);
    EXPECT_EQ(Globals::config_music, 0);
    EXPECT_FALSE(Globals::config_constellations);
    EXPECT_TRUE(run.picture(Constellations, NoActive).activeSelf());
    EXPECT_TRUE(Globals::soundEnabled);
    EXPECT_EQ(run.musicText(), "Halvorsk - Thunder Dreams");
    EXPECT_TRUE(run.sound->buttonMusicOn->activeSelf());
    EXPECT_FALSE(run.sound->buttonMusicOff->activeSelf());
    // Opening the screen writes nothing.
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// The menu plays its music before the main view's sound switch has ever started, so the
// stored choice must hold from the universe's start: a fresh start was silent at the menu.
TEST_F(SettingsScreen, TheStoredSoundChoiceHoldsBeforeAnySoundSwitchStarts) {
    for (const int stored : {-1, 0, 1}) {
        SCOPED_TRACE(stored);
        std::filesystem::remove(file());
        if (stored >= 0) {
            PreferenceStore store(file());
            ASSERT_FALSE(store.setInt("SoundEnabled", stored).has_value());
        }
        Globals::resetForTests();
        PreferenceStore preferences(file());
        preferences.load();
        Services services;
        services.preferences = &preferences;
        Scene scene(services);
        scene.createObject("Universe").addComponent<UniverseManager>().Start();
        EXPECT_EQ(Globals::soundEnabled, stored != 0);
        Universe::clear();
    }
}

TEST_F(SettingsScreen, TheChosenAnswerShowsItsActivePicture) {
    ProgramRun run(file());
    struct Case {
        int group;
        int press;
        bool yesShown;
    } cases[] = {
        {Satellites, YesInactive, true}, {Satellites, NoActive, false},
        {Stars, NoInactive, false},      {Stars, YesInactive, true},
        {Clouds, NoInactive, false},     {Galaxies, NoInactive, false},
        {Galaxies, YesActive, true},     {Constellations, YesInactive, true},
        {Constellations, NoInactive, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " picture " << c.press);
        run.press(c.group, c.press);
        EXPECT_EQ(run.picture(c.group, YesActive).activeSelf(), c.yesShown);
        EXPECT_EQ(run.picture(c.group, NoInactive).activeSelf(), c.yesShown);
        EXPECT_EQ(run.picture(c.group, YesInactive).activeSelf(), !c.yesShown);
        EXPECT_EQ(run.picture(c.group, NoActive).activeSelf(), !c.yesShown);
    }
    // Orbit-line detail: high, medium, low pairs, inactive then active.
    for (int level = 0; level <= 2; ++level) {
        run.menu->configTrajectoryDetail(level);
        for (int shown = 0; shown <= 2; ++shown) {
            const int pair = 2 - shown;  // high first
            EXPECT_EQ(run.picture(Trajectories, 2 * pair + 1).activeSelf(), level == shown);
            EXPECT_EQ(run.picture(Trajectories, 2 * pair).activeSelf(), level != shown);
        }
    }
    run.menu->configTrajectoryDetail(3);  // not a level
    EXPECT_EQ(run.menu->config_trajectory, ConfigDetail::High);
}

TEST_F(SettingsScreen, ApplyingSetsTheStateAndSurvivesARestart) {
    {
        ProgramRun run(file());
        run.press(Satellites, YesInactive);
        run.press(Trajectories, 4);  // low, inactive
        run.press(Stars, NoInactive);
        run.press(Clouds, NoInactive);
        run.press(Galaxies, NoInactive);
        run.press(Constellations, YesInactive);
        run.pressNamed("AmbientMusicSelection");
        EXPECT_EQ(run.musicText(), "Halvorsk - Frozen Star");
        // Nothing is applied before the user says so.
        EXPECT_FALSE(Globals::config_satellites);
        run.pressNamed("ConfigApply");
        EXPECT_TRUE(Globals::config_satellites);
        EXPECT_EQ(Globals::config_trajectory, ConfigDetail::Low);
        EXPECT_FALSE(Globals::config_stars);
        EXPECT_FALSE(Globals::config_clouds);
        EXPECT_FALSE(Globals::config_galaxies);
        EXPECT_TRUE(Globals::config_constellations);
        EXPECT_EQ(Globals::config_music, 1);
        // Sound off through the switch on the same screen.
        run.pressNamed("MusicOn");
        EXPECT_FALSE(Globals::soundEnabled);
    }
    Globals::resetForTests();

    PreferenceStore stored(file());
    ASSERT_FALSE(stored.load().has_value());
    const std::pair<const char*, int> expected[] = {
        {"config_satellites", 1}, {"config_trajectory", 0}, {"config_stars", 0},
        {"config_clouds", 0},     {"config_galaxies", 0},   {"config_music", 1},
        {"config_constellations", 1}, {"SoundEnabled", 0}};
    for (const auto& [key, value] : expected) EXPECT_EQ(stored.getInt(key, -1), value) << key;

    ProgramRun again(file());
    EXPECT_TRUE(Globals::config_satellites);
    EXPECT_EQ(Globals::config_trajectory, ConfigDetail::Low);
    EXPECT_FALSE(Globals::config_stars);
    EXPECT_FALSE(Globals::config_clouds);
    EXPECT_FALSE(Globals::config_galaxies);
    EXPECT_EQ(Globals::config_music, 1);
    EXPECT_TRUE(Globals::config_constellations);
    EXPECT_FALSE(Globals::soundEnabled);
    EXPECT_TRUE(again.sound->buttonMusicOff->activeSelf());
    EXPECT_EQ(again.musicText(), "Halvorsk - Frozen Star");
    EXPECT_TRUE(again.picture(Satellites, YesActive).activeSelf());
    EXPECT_TRUE(again.picture(Constellations, YesActive).activeSelf());
}

TEST_F(SettingsScreen, ApplyWritesTheStoreOnce) {
    // Each save starts a new file with the JSON object's opening brace.
    int saves = 0;
    AtomicFile::Io counting;
    counting.write = [&saves](int fd, const void* data, std::size_t size) {
        if (size > 0 && static_cast<const char*>(data)[0] == '{') ++saves;
        return AtomicFile::systemWrite(fd, data, size);
    };
    ProgramRun run(file(), counting);
    run.press(Satellites, YesInactive);
    run.press(Galaxies, NoInactive);
    saves = 0;
    run.pressNamed("ConfigApply");
    EXPECT_EQ(saves, 1);
    PreferenceStore stored(file());
    ASSERT_FALSE(stored.load().has_value());
    EXPECT_EQ(stored.getInt("config_satellites", -1), 1);
    EXPECT_EQ(stored.getInt("config_galaxies", -1), 0);
}

TEST_F(SettingsScreen, ApplyThatCannotSaveTellsTheUser) {
    const std::filesystem::path blocked = folder.path() / "blocked";
    std::ofstream(blocked) << "a file where the settings folder should be";
    AtomicFile::Io full;
    full.write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    const std::pair<std::filesystem::path, AtomicFile::Io> setups[] = {
        {blocked / "preferences.json", AtomicFile::Io()},  // the folder cannot be made
        {file(), full},                                    // the disk is full
    };
    for (const auto& [path, io] : setups) {
        SCOPED_TRACE(path.string());
        Globals::resetForTests();
        ProgramRun run(path, io);
        run.press(Galaxies, NoInactive);
        run.pressNamed("ConfigApply");
        // Applied for this run all the same, and the user is told it will not last.
        EXPECT_FALSE(Globals::config_galaxies);
        EXPECT_TRUE(Globals::newMessage);
        EXPECT_EQ(Globals::newMessageText.rfind("Settings not saved: ", 0), 0u)
            << Globals::newMessageText;
        // The message line is the main view's: the screen stays open and says it there, in
        // one line a person can read, the system's reason without the paths.
        EXPECT_TRUE(run.panel->activeSelf());
        const std::string note = run.note();
        EXPECT_EQ(note.rfind("Not saved, kept until you quit: ", 0), 0u) << note;
        EXPECT_EQ(note.find(folder.path().string()), std::string::npos) << note;
        EXPECT_LT(note.size(), 90u) << note;
        if (path == file()) {  // the full disk
            EXPECT_NE(note.find("No space left on device"), std::string::npos) << note;
        }

        // Cancel leaves, and the next visit shows the screen's own note again.
        run.pressNamed("ConfigCancel");
        EXPECT_FALSE(run.panel->activeSelf());
        EXPECT_EQ(run.note().rfind("Satellites and orbit line detail", 0), 0u) << run.note();
    }
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(SettingsScreen, ApplyThatSavesLeavesTheScreen) {
    ProgramRun run(file());
    run.press(Galaxies, NoInactive);
    run.pressNamed("ConfigApply");
    EXPECT_FALSE(run.panel->activeSelf());
    EXPECT_TRUE(run.menu->saveProblem.empty()) << run.menu->saveProblem;
}

TEST_F(SettingsScreen, CancelLeavesTheStateAndTheStoreUntouched) {
    {
        ProgramRun first(file());
        first.press(Clouds, NoInactive);
        first.pressNamed("ConfigApply");
    }
    const std::string before = fileText(file());
    Globals::resetForTests();

    ProgramRun run(file());
    ASSERT_FALSE(Globals::config_clouds);
    run.press(Satellites, YesInactive);
    run.press(Clouds, YesInactive);
    run.press(Trajectories, 0);  // high
    run.press(Constellations, YesInactive);
    run.pressNamed("AmbientMusicSelection");
    run.pressNamed("ConfigCancel");

    EXPECT_EQ(fileText(file()), before);
    EXPECT_FALSE(Globals::config_satellites);
    EXPECT_FALSE(Globals::config_clouds);
    EXPECT_EQ(Globals::config_trajectory, ConfigDetail::Medium);
    EXPECT_FALSE(Globals::config_constellations);
    EXPECT_EQ(Globals::config_music, 0);
    EXPECT_EQ(run.musicText(), "Halvorsk - Thunder Dreams");
    // The pending choices are back; the next visit shows them.
    EXPECT_FALSE(run.menu->config_clouds);
    run.menu->enterConfigScreen();
    EXPECT_TRUE(run.picture(Clouds, NoActive).activeSelf());
    EXPECT_FALSE(run.picture(Satellites, YesActive).activeSelf());

    // The panel's own way back cancels too.
    run.press(Stars, NoInactive);
    run.pressNamed("ConfigBack");
    EXPECT_TRUE(run.menu->config_stars);
    EXPECT_EQ(fileText(file()), before);
}

TEST_F(SettingsScreen, TheMusicSelectorGoesRound) {
    ProgramRun run(file());
    const std::string first = run.musicText();
    run.pressNamed("AmbientMusicSelection");
    EXPECT_NE(run.musicText(), first);
    run.pressNamed("AmbientMusicSelection");
    EXPECT_EQ(run.musicText(), first);
    // An index a hand-edited store left out of range still lands on a real track.
    run.menu->config_music = -7;
    run.menu->configAmbientMusic();
    EXPECT_GE(run.menu->config_music, 0);
    EXPECT_LT(run.menu->config_music, Utils::NUMBER_MUSIC_FILES);
}

}  // namespace

namespace {

TEST_F(SettingsScreen, WithoutASoundDeviceTheSwitchSaysSoAndKeepsTheChoice) {
    ProgramRun run(file());
    NullAudioDevice silent;
    Services withSilence = run.scene->services();
    withSilence.audio = &silent;
    run.scene->setServices(withSilence);
    run.sound->Update();
    EXPECT_FALSE(run.sound->buttonMusicOn->activeSelf());
    ASSERT_TRUE(run.sound->buttonMusicOff->activeSelf());
    const auto caption = [&run] {
        return run.sound->buttonMusicOff->transform()
            .child(0)
            ->gameObject()
            .getComponent<UiTextLabel>()
            ->text;
    };
    EXPECT_EQ(caption(), MusicButton::NoDeviceCaption);

    run.pressNamed("MusicOff");
    EXPECT_TRUE(Globals::newMessage);
    EXPECT_EQ(Globals::newMessageText, UniverseManager::NoSoundDeviceMessage);
    EXPECT_TRUE(Globals::soundEnabled);  // the stored choice, for a machine with a loudspeaker
    EXPECT_FALSE(std::filesystem::exists(file()));

    // Where nothing says the output is silent, the switch is the plain one again.
    run.scene->setServices(Services{run.services});
    run.sound->Update();
    EXPECT_TRUE(run.sound->buttonMusicOn->activeSelf());
    EXPECT_FALSE(run.sound->buttonMusicOff->activeSelf());
    EXPECT_EQ(caption(), "Sound: off");
}

}  // namespace

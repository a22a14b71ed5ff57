/*
 * Keeps the settings screen's choices as pending copies, apart from the shared values in Globals,
 * so that nothing takes effect until it is confirmed. enterConfigScreen loads the copies from
 * Globals and repaints; the config methods then change one copy each and its pictures or track
 * name. applyConfiguration pushes the copies back to Globals, the preference store and the music,
 * while cancelConfiguration overwrites them from Globals. The picture pointers must be found
 * before a repaint can show anything, which is why the first enterConfigScreen looks them up.
 */
#include "ConfigMenu.h"

#include "Globals.h"

#include "SpaceObjects/Universe.h"
#include "UniverseManager.h"
#include "Utils.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/Services.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiTextLabel.h"

namespace {

// Passes null through, so lookups can be chained: a missing group yields null for each of its
// pictures instead of a crash.
GameObject* childOf(GameObject* parent, std::size_t i) {
    if (!parent) return nullptr;
    Transform* c = parent->transform().child(i);
    return c ? &c->gameObject() : nullptr;
}

// The chosen answer shows its active picture, the other its inactive one.
void showAnswer(bool value, GameObject* yesInactive, GameObject* yesActive, GameObject* noInactive,
                GameObject* noActive) {
    // Two of the four pictures show at a time: true shows yesActive and noInactive, false shows
    // yesInactive and noActive.
    setActiveIfPresent(yesActive, value);
    setActiveIfPresent(noInactive, value);
    setActiveIfPresent(yesInactive, !value);
    setActiveIfPresent(noActive, !value);
}

}  // namespace

// Binds purely by child position, so reordering children in the scene swaps pictures without any
// error. Indices here and the scene must change together.
void ConfigMenu::findPictures() {
    GameObject* groups = childOf(&gameObject(), 3);
    GameObject* g = childOf(groups, 0);
    buttonSatellitesYes_inactive = childOf(g, 0);
    buttonSatellitesYes_active = childOf(g, 1);
    buttonSatellitesNo_inactive = childOf(g, 2);
    buttonSatellitesNo_active = childOf(g, 3);
    // This group runs from High down to Low, the reverse of the numeric values: children 0 and 1
    // belong to value 2, children 4 and 5 to value 0.
    g = childOf(groups, 1);
    buttonTrajectoriesHigh_inactive = childOf(g, 0);
    buttonTrajectoriesHigh_active = childOf(g, 1);
    buttonTrajectoriesMedium_inactive = childOf(g, 2);
    buttonTrajectoriesMedium_active = childOf(g, 3);
    buttonTrajectoriesLow_inactive = childOf(g, 4);
    buttonTrajectoriesLow_active = childOf(g, 5);
    g = childOf(groups, 2);
    buttonStarsYes_inactive = childOf(g, 0);
    buttonStarsYes_active = childOf(g, 1);
    buttonStarsNo_inactive = childOf(g, 2);
    buttonStarsNo_active = childOf(g, 3);
    g = childOf(groups, 3);
    buttonCloudsYes_inactive = childOf(g, 0);
    buttonCloudsYes_active = childOf(g, 1);
    buttonCloudsNo_inactive = childOf(g, 2);
    buttonCloudsNo_active = childOf(g, 3);
    g = childOf(groups, 4);
    buttonGalaxiesYes_inactive = childOf(g, 0);
    buttonGalaxiesYes_active = childOf(g, 1);
    buttonGalaxiesNo_inactive = childOf(g, 2);
    buttonGalaxiesNo_active = childOf(g, 3);
    // The music group has no yes/no pictures; only its selector is kept, and the label that shows
    // the track name is searched from there.
    buttonAmbientMusic_selection = childOf(childOf(groups, 5), 0);
    g = childOf(groups, 6);
    buttonConstellationsYes_inactive = childOf(g, 0);
    buttonConstellationsYes_active = childOf(g, 1);
    buttonConstellationsNo_inactive = childOf(g, 2);
    buttonConstellationsNo_active = childOf(g, 3);
    musicText = buttonAmbientMusic_selection
                    ? buttonAmbientMusic_selection->getComponentInChildren<UiTextLabel>()
                    : nullptr;
    ambientMusicSource =
        Universe::mainCamera ? Universe::mainCamera->getComponent<AudioSource>() : nullptr;
}

// Reads the pending index, not the shared one, so the selector can name a track that has not been
// applied yet.
std::string ConfigMenu::musicName() const {
    return Utils::getMusicFile(config_music);
}

void ConfigMenu::refreshMusicText() {
    if (musicText) musicText->text = musicName();
}

// Feeds each pending value back through its own setter: the assignment changes nothing, and the
// pictures are switched to match.
void ConfigMenu::refreshAll() {
    configArtificialSatellites(config_satellites);
    configTrajectoryDetail(static_cast<int>(config_trajectory));
    configProceduralStars(config_stars);
    configMilkyWayClouds(config_clouds);
    configProceduralGalaxies(config_galaxies);
    configConstellations(config_constellations);
    refreshMusicText();
}

void ConfigMenu::enterConfigScreen() {
    // The lookup runs once and the pointers are reused on later visits, so the pictures must not
    // be replaced while this component lives.
    if (!initialized) {
        findPictures();
        initialized = true;
        config_music = Globals::config_music;
        refreshMusicText();
    }
    // Pending choices that were never applied are dropped here. The copies must come before
    // refreshAll, which paints from them.
    config_satellites = Globals::config_satellites;
    config_trajectory = Globals::config_trajectory;
    config_stars = Globals::config_stars;
    config_clouds = Globals::config_clouds;
    config_galaxies = Globals::config_galaxies;
    config_constellations = Globals::config_constellations;
    config_music = Globals::config_music;
    refreshAll();
}

// Like the other yes/no setters below, this touches only the pending value and its pictures;
// Globals stays as it was until applyConfiguration.
void ConfigMenu::configArtificialSatellites(bool activate) {
    config_satellites = activate;
    showAnswer(activate, buttonSatellitesYes_inactive, buttonSatellitesYes_active,
               buttonSatellitesNo_inactive, buttonSatellitesNo_active);
}

void ConfigMenu::configTrajectoryDetail(int value) {
    // Checked before the cast, so the pending detail and the pictures both keep their last valid
    // state when the value is refused.
    if (value < 0 || value > 2) return;
    config_trajectory = static_cast<ConfigDetail>(value);
    // Exactly one level ends up active: value 1 lights Medium and shows High and Low as inactive.
    setActiveIfPresent(buttonTrajectoriesLow_active, value == 0);
    setActiveIfPresent(buttonTrajectoriesLow_inactive, value != 0);
    setActiveIfPresent(buttonTrajectoriesMedium_active, value == 1);
    setActiveIfPresent(buttonTrajectoriesMedium_inactive, value != 1);
    setActiveIfPresent(buttonTrajectoriesHigh_active, value == 2);
    setActiveIfPresent(buttonTrajectoriesHigh_inactive, value != 2);
}

void ConfigMenu::configProceduralStars(bool activate) {
    config_stars = activate;
    showAnswer(activate, buttonStarsYes_inactive, buttonStarsYes_active, buttonStarsNo_inactive,
               buttonStarsNo_active);
}

void ConfigMenu::configMilkyWayClouds(bool activate) {
    config_clouds = activate;
    showAnswer(activate, buttonCloudsYes_inactive, buttonCloudsYes_active, buttonCloudsNo_inactive,
               buttonCloudsNo_active);
}

void ConfigMenu::configProceduralGalaxies(bool activate) {
    config_galaxies = activate;
    showAnswer(activate, buttonGalaxiesYes_inactive, buttonGalaxiesYes_active,
               buttonGalaxiesNo_inactive, buttonGalaxiesNo_active);
}

void ConfigMenu::configConstellations(bool activate) {
    config_constellations = activate;
    showAnswer(activate, buttonConstellationsYes_inactive, buttonConstellationsYes_active,
               buttonConstellationsNo_inactive, buttonConstellationsNo_active);
}

// Steps the pending track only; playback changes in applyConfiguration. The second modulo is
// needed because % keeps the sign of a negative operand: with 5 tracks, 4 goes to 0, and -3 gives
// -2, then 3. With no tracks the index is 0.
void ConfigMenu::configAmbientMusic() {
    const int n = Utils::NUMBER_MUSIC_FILES;
    // A stored index out of range (a hand-edited store) still lands on a real track.
    config_music = n > 0 ? (((config_music + 1) % n) + n) % n : 0;
    refreshMusicText();
}

// The shared settings are set first, so the choices hold for this run even without a scene or a
// preference store.
void ConfigMenu::applyConfiguration() {
    Globals::config_satellites = config_satellites;
    Globals::config_trajectory = config_trajectory;
    Globals::config_stars = config_stars;
    Globals::config_clouds = config_clouds;
    Globals::config_galaxies = config_galaxies;
    Globals::config_constellations = config_constellations;
    Globals::config_music = config_music;

    if (scene())
        if (PreferenceStore* p = services().preferences) {
            // One write for the whole screen: a slow disk pays once, and a failure is told once.
            const auto problem =
                p->setInts({{"config_satellites", config_satellites ? 1 : 0},
                            {"config_trajectory", static_cast<int>(config_trajectory)},
                            {"config_stars", config_stars ? 1 : 0},
                            {"config_clouds", config_clouds ? 1 : 0},
                            {"config_galaxies", config_galaxies ? 1 : 0},
                            {"config_constellations", config_constellations ? 1 : 0},
                            {"config_music", config_music}});
            // The settings apply for this run either way; the user learns they will not last.
            saveProblem = problem ? *problem : std::string();
            // The player gets a shortened reason, while saveProblem keeps the full text.
            if (problem)
                Globals::postMessage("Settings not saved: " +
                                     PreferenceStore::shortReason(*problem));
        }
    refreshMusicText();
    // Reached whether or not the save succeeded, so the chosen track is applied either way.
    UniverseManager::applySelectedAmbientMusic(config_music);
}

// Copying back is enough to undo everything, since the setters never wrote to Globals. Only the
// track name is redrawn here; the option pictures are repainted by the next enterConfigScreen.
void ConfigMenu::cancelConfiguration() {
    config_satellites = Globals::config_satellites;
    config_trajectory = Globals::config_trajectory;
    config_stars = Globals::config_stars;
    config_clouds = Globals::config_clouds;
    config_galaxies = Globals::config_galaxies;
    config_constellations = Globals::config_constellations;
    config_music = Globals::config_music;
    refreshMusicText();
}

#pragma once
// The settings screen's state: the pending display choices and music track while the screen
// is open, the pictures that show them, and apply (to the shared state and the preference
// store) or cancel (nothing is changed).
//
// Scene contract, on the settings panel: child 3 holds the option groups; its child 0 the
// four satellite pictures (yes inactive, yes active, no inactive, no active), child 1 the six
// orbit-line pictures (high, medium, low; inactive then active each), children 2, 3 and 4 the
// star, cloud and galaxy pictures in the satellite order, child 5 the music group, whose
// child 0 is the track selector with its text label, child 6 the constellation pictures in the
// satellite order.
//
// Preference keys (integers): "config_satellites" (0/1, default 0), "config_trajectory"
// (0 Low, 1 Medium, 2 High; default 1), "config_stars", "config_clouds", "config_galaxies"
// (0/1, default 1), "config_music" (track index, default 0), "config_constellations" (0/1,
// default 0: the constellation figures and the names of the stars and constellations).

#include "Globals.h"
#include "platform/scene/Component.h"

#include <string>

class AudioSource;
class GameObject;
class UiTextLabel;

class ConfigMenu : public ComponentOf<ConfigMenu> {
public:
    // Pending choices.
    bool config_satellites = false;
    ConfigDetail config_trajectory = ConfigDetail::High;
    bool config_stars = true;
    bool config_clouds = true;
    bool config_galaxies = true;
    bool config_constellations = false;
    int config_music = 0;      ///< track index, 0 … Utils::NUMBER_MUSIC_FILES - 1
    bool initialized = false;  ///< the pictures have been found
    /// Why the last applyConfiguration could not keep the choices for the next start (the
    /// preference store's message); empty when they were saved.
    std::string saveProblem;

    GameObject* buttonSatellitesYes_inactive = nullptr;
    GameObject* buttonSatellitesYes_active = nullptr;
    GameObject* buttonSatellitesNo_inactive = nullptr;
    GameObject* buttonSatellitesNo_active = nullptr;
    GameObject* buttonStarsYes_inactive = nullptr;
    GameObject* buttonStarsYes_active = nullptr;
    GameObject* buttonStarsNo_inactive = nullptr;
    GameObject* buttonStarsNo_active = nullptr;
    GameObject* buttonCloudsYes_inactive = nullptr;
    GameObject* buttonCloudsYes_active = nullptr;
    GameObject* buttonCloudsNo_inactive = nullptr;
    GameObject* buttonCloudsNo_active = nullptr;
    GameObject* buttonGalaxiesYes_inactive = nullptr;
    GameObject* buttonGalaxiesYes_active = nullptr;
    GameObject* buttonGalaxiesNo_inactive = nullptr;
    GameObject* buttonGalaxiesNo_active = nullptr;
    GameObject* buttonConstellationsYes_inactive = nullptr;
    GameObject* buttonConstellationsYes_active = nullptr;
    GameObject* buttonConstellationsNo_inactive = nullptr;
    GameObject* buttonConstellationsNo_active = nullptr;
    GameObject* buttonTrajectoriesHigh_inactive = nullptr;
    GameObject* buttonTrajectoriesHigh_active = nullptr;
    GameObject* buttonTrajectoriesMedium_inactive = nullptr;
    GameObject* buttonTrajectoriesMedium_active = nullptr;
    GameObject* buttonTrajectoriesLow_inactive = nullptr;
    GameObject* buttonTrajectoriesLow_active = nullptr;
    GameObject* buttonAmbientMusic_selection = nullptr;
    UiTextLabel* musicText = nullptr;           ///< the track name on the selector
    AudioSource* ambientMusicSource = nullptr;  ///< the main camera's; none without one

    /// Refreshes the pictures, in case the screen was opened without enterConfigScreen.
    void Start() override { enterConfigScreen(); }
    /// First call: finds the pictures and the music text. Every call: the pending choices
    /// become the shared settings and every picture is refreshed.
    void enterConfigScreen();
    void configArtificialSatellites(bool activate);
    /// 0 Low, 1 Medium, 2 High; other values are ignored.
    void configTrajectoryDetail(int value);
    void configProceduralStars(bool activate);
    void configMilkyWayClouds(bool activate);
    void configProceduralGalaxies(bool activate);
    void configConstellations(bool activate);
    /// The next track, round to the first after the last; shows its name.
    void configAmbientMusic();
    /// The pending choices become the shared settings and are written to the preference
    /// store; the chosen track plays on the main camera at once.
    void applyConfiguration();
    /// The pending choices go back to the shared settings; the store is not touched.
    void cancelConfiguration();

    /// The name shown for the pending track.
    std::string musicName() const;

private:
    void findPictures();
    void refreshAll();
    void refreshMusicText();
};

#pragma once
// The interface canvas's manager: finds the eleven screen panels by child index, builds the
// three logarithmic sliders (time scale, delta-v budget, warp speed), keeps each shown only
// where it applies, feeds them from the shared state every frame, turns touches and clicks on
// them into new values, and takes the user back to the main menu on the back key.
//
// Canvas child order (the scene contract, see docs/CONTENT.md):
//   0 mainScreen, 1 spaceshipDesignScreen, 2 spaceshipDetailsScreen, 3 objectInfoScreen,
//   4 sizeComparisonScreen, 5 mainMenuScreen, 6 creditsScreen, 7 tutorialsScreen,
//   8 configScreen, 9 (kept free so the indices hold), 10 modeSelectionScreen.

#include "LogarithmicSlider.h"
#include "platform/scene/Component.h"

#include <cstdint>

class GameObject;
class RectTransform;

class InterfaceManager : public ComponentOf<InterfaceManager> {
public:
    /// Number of panels the canvas must have.
    static constexpr int PanelCount = 11;

    // The canvas and its panels, found when the manager starts; none before.
    static inline GameObject* canvas = nullptr;
    static inline GameObject* mainScreen = nullptr;
    static inline GameObject* spaceshipDesignScreen = nullptr;
    static inline GameObject* spaceshipDetailsScreen = nullptr;
    static inline GameObject* objectInfoScreen = nullptr;
    static inline GameObject* sizeComparisonScreen = nullptr;
    static inline GameObject* mainMenuScreen = nullptr;
    static inline GameObject* creditsScreen = nullptr;
    static inline GameObject* tutorialsScreen = nullptr;
    static inline GameObject* configScreen = nullptr;
    static inline GameObject* modeSelectionScreen = nullptr;

    GameObject* timeSliderParent = nullptr;    ///< "Time Slider", under mainScreen
    GameObject* deltaVSliderParent = nullptr;  ///< "Delta-v Slider", under spaceshipDesignScreen
    GameObject* warpSliderParent = nullptr;    ///< "Warp Slider", under spaceshipDesignScreen
    LogarithmicSlider timeSlider;              ///< simulated seconds per real second, 1 to 1e8
    LogarithmicSlider deltaVSlider;            ///< mission budget, m/s, 1 to 3e8
    LogarithmicSlider warpSlider;              ///< warp speed in units of c, 1 to 10,000
    bool timeSliderActive = true;
    bool deltaVSliderActive = true;
    bool warpSliderActive = true;
    RectTransform* rectTransfromSpaceshipDesign = nullptr;

    /// Sets the font size, records the panels and builds the sliders for the screen size of
    /// the frame's input. A canvas with fewer than eleven children leaves the missing panels
    /// none and builds no slider for them.
    void Start() override;
    /// Slider visibility, input, and the values fed from the shared state.
    void Update() override;

    /// Globals::timeScale = the value, unless Globals::timeLock is set.
    void setTimeScale(int64_t newTimeScale);
    /// Sets the mission budget (m/s), recomputes the plan and moves both design sliders.
    void setDeltaV(double newDeltaV);
    /// Globals::pressingButton = true.
    void ButtonPressed();
    /// The back key, then touch 0, then the mouse.
    void checkTouchInput();

    /// Forgets the panels (the scene that held them ends).
    static void clearPanels();

private:
    void began(float px, float py);
    void moved(float px);
    bool built_ = false;
};

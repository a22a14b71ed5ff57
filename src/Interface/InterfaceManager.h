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
#include "platform/ui/UiInput.h"

#include <cstdint>

class GameObject;
class RectTransform;

/// Every field of InterfaceManager in one value, so that a reset is one assignment of a fresh one.
/// Add a field here, never as a static of InterfaceManager alone, or clearPanels() would miss it.
struct InterfaceManagerState {
    GameObject* canvas = nullptr;
    GameObject* mainScreen = nullptr;
    GameObject* spaceshipDesignScreen = nullptr;
    GameObject* spaceshipDetailsScreen = nullptr;
    GameObject* objectInfoScreen = nullptr;
    GameObject* sizeComparisonScreen = nullptr;
    GameObject* mainMenuScreen = nullptr;
    GameObject* creditsScreen = nullptr;
    GameObject* tutorialsScreen = nullptr;
    GameObject* configScreen = nullptr;
    GameObject* modeSelectionScreen = nullptr;

    bool operator==(const InterfaceManagerState&) const = default;
};

class InterfaceManager : public ComponentOf<InterfaceManager> {
public:

    /// The record; the names below refer into it.
    static inline InterfaceManagerState state{};
    static inline GameObject*& canvas = state.canvas;
    static inline GameObject*& mainScreen = state.mainScreen;
    static inline GameObject*& spaceshipDesignScreen = state.spaceshipDesignScreen;
    static inline GameObject*& spaceshipDetailsScreen = state.spaceshipDetailsScreen;
    static inline GameObject*& objectInfoScreen = state.objectInfoScreen;
    static inline GameObject*& sizeComparisonScreen = state.sizeComparisonScreen;
    static inline GameObject*& mainMenuScreen = state.mainMenuScreen;
    static inline GameObject*& creditsScreen = state.creditsScreen;
    static inline GameObject*& tutorialsScreen = state.tutorialsScreen;
    static inline GameObject*& configScreen = state.configScreen;
    static inline GameObject*& modeSelectionScreen = state.modeSelectionScreen;

    /// Number of panels the canvas must have.
    static constexpr int PanelCount = 11;

    // The canvas and its panels, found when the manager starts; none before.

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
    /// The design screen's launch-date chart page, when the screen has one: while it is open
    /// the budget's band is hidden.
    GameObject* launchChartPage = nullptr;
    static constexpr const char* LaunchChartPageName = "SpaceshipDesignLaunchChartPage";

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
    /// The shared flags the interface's input reports its gestures in: a held button is
    /// Globals::pressingButton, a dragged slider Globals::movingSlider.
    static UiGestureFlags gestureFlags();

private:
    void began(float px, float py);
    void moved(float px);
    /// Puts the three bands where a screen of that size has them.
    void placeSliders(int screenWidth, int screenHeight, int fontSize);
    bool built_ = false;
    int builtWidth_ = 0, builtHeight_ = 0;  ///< the screen the bands were placed for, pixels
};

#pragma once
// The loading scene's panel: shows a pulsing caption, the progress of the simulator scene
// being built and one random quotation, and drives that build a slice per frame. Scene
// contract: child 0 the caption, child 1 the progress figure, child 2 the quotation panels.

#include "platform/scene/AsyncSceneLoad.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>

class GameObject;
class UiTextLabel;

class LoadingScreen : public ComponentOf<LoadingScreen> {
public:
    /// Makes the load of the simulator scene; given by whoever assembles the loading scene.
    using LoadStarter = std::function<std::unique_ptr<AsyncSceneLoad>()>;

    LoadingScreen() = default;
    explicit LoadingScreen(LoadStarter starter) : startLoad(std::move(starter)) {}
    /// A copy starts over: it shares the starter but not a load in progress.
    LoadingScreen(const LoadingScreen& other)
        : ComponentOf<LoadingScreen>(other), startLoad(other.startLoad) {}

    UiTextLabel* textLoading = nullptr;     ///< the pulsing caption
    UiTextLabel* textPercentage = nullptr;  ///< "NN %"
    GameObject* quotes = nullptr;           ///< holds the quotation panels
    std::unique_ptr<AsyncSceneLoad> async;  ///< none until the load starts
    bool starting = true;                   ///< true until the first frame has run
    bool loading = false;                   ///< the load has been started
    LoadStarter startLoad;
    int shownQuote = -1;  ///< index of the active quotation; -1 when there are none

    /// Takes its children and shows one quotation, chosen at random.
    void Start() override;
    /// First frame: the caption only. Second: starts the load. Then one build step a frame,
    /// the progress figure and the caption's pulse.
    void Update() override;

    /// The load has finished (successfully or not); the runner then takes the scene.
    bool finished() const { return async && async->isDone(); }

    /// The figure shown for a progress p (0 to 1): √p × 100 without decimals, then " %".
    static std::string percentageText(float progress);
    /// The caption's alpha t seconds after the start: a triangle wave between 0 and 1 with a
    /// period of 2 s.
    static float pulseAlpha(double seconds);

private:
    int64_t startTicks_ = 0;
};

#pragma once
// A scene built a slice at a time: the builder's steps run one per advance(), each on the
// frame thread (the program has no other threads), so a loading screen keeps drawing and
// showing the progress between them. When every step has run, the finished scene is taken
// over by whoever runs the frame loop and replaces the loading scene.

#include "Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class AsyncSceneLoad {
public:
    /// One piece of the build; false, with a message, stops the load as failed. Its weight
    /// is its share of the load's time against the other steps' (what progress() counts),
    /// and `what` says what it does, for a loading screen (empty: as the step before).
    struct Step {
        std::function<bool(Scene& scene, std::string* error)> run;
        float weight = 1.0f;
        std::string what;

        Step() = default;
        template <class F, class = std::enable_if_t<
                               std::is_invocable_r_v<bool, F&, Scene&, std::string*>>>
        Step(F f, float weight = 1.0f, std::string what = {})
            : run(std::move(f)), weight(weight), what(std::move(what)) {}
    };

    /// Builds into `scene` with these steps, in order.
    AsyncSceneLoad(std::unique_ptr<Scene> scene, std::vector<Step> steps);

    /// Runs the next step; nothing once done or failed.
    void advance();
    /// Share of the steps' weight run, 0 to 1 (1 when there are none).
    float progress() const;
    /// What the step to run next does (the last one named before it); empty when done.
    std::string nextStep() const;
    /// Every step has run (or the load failed).
    bool isDone() const { return failed_ || next_ >= steps_.size(); }
    bool failed() const { return failed_; }
    /// The failing step's message; empty while none failed.
    const std::string& error() const { return error_; }
    /// The built scene, once done and not failed; none before, after a failure, or when
    /// already taken.
    std::unique_ptr<Scene> takeScene();

private:
    std::unique_ptr<Scene> scene_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool failed_ = false;
    std::string error_;
};

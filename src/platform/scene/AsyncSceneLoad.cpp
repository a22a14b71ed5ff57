/*
 * Walks the step list with one cursor, next_: advance() moves it, progress() and nextStep() read
 * it, and takeScene() gives the scene away once the load ends without failure.
 */
#include "AsyncSceneLoad.h"

#include <algorithm>

AsyncSceneLoad::AsyncSceneLoad(std::unique_ptr<Scene> scene, std::vector<Step> steps)
    : scene_(std::move(scene)), steps_(std::move(steps)) {
    if (!scene_) {
        failed_ = true;
        error_ = "no scene to build into";
    }
}

void AsyncSceneLoad::advance() {
    if (isDone()) return;
    // The cursor moves before the step runs, so a failing step still counts in progress().
    const Step& step = steps_[next_++];
    std::string why;
    if (step.run && !step.run(*scene_, &why)) {
        failed_ = true;
        error_ = why.empty() ? "a loading step failed" : why;
    }
}

float AsyncSceneLoad::progress() const {
    double done = 0, total = 0;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const double w = std::max(0.0f, steps_[i].weight);
        total += w;
        if (i < next_) done += w;
    }
    // Without any positive weight the steps count equally: one of four run gives 0.25.
    if (total <= 0) return isDone() || steps_.empty() ? 1.0f : float(next_) / float(steps_.size());
    return static_cast<float>(done / total);
}

std::string AsyncSceneLoad::nextStep() const {
    if (isDone()) return {};
    for (std::size_t i = next_ + 1; i-- > 0;)
        if (!steps_[i].what.empty()) return steps_[i].what;
    return {};
}

std::unique_ptr<Scene> AsyncSceneLoad::takeScene() {
    if (!isDone() || failed_) return nullptr;
    return std::move(scene_);
}

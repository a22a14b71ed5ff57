#include "AsyncSceneLoad.h"

AsyncSceneLoad::AsyncSceneLoad(std::unique_ptr<Scene> scene, std::vector<Step> steps)
    : scene_(std::move(scene)), steps_(std::move(steps)) {
    if (!scene_) {
        failed_ = true;
        error_ = "no scene to build into";
    }
}

void AsyncSceneLoad::advance() {
    if (isDone()) return;
    const Step& step = steps_[next_++];
    std::string why;
    if (step && !step(*scene_, &why)) {
        failed_ = true;
        error_ = why.empty() ? "a loading step failed" : why;
    }
}

float AsyncSceneLoad::progress() const {
    if (steps_.empty()) return 1.0f;
    return static_cast<float>(next_) / static_cast<float>(steps_.size());
}

std::unique_ptr<Scene> AsyncSceneLoad::takeScene() {
    if (!isDone() || failed_) return nullptr;
    return std::move(scene_);
}

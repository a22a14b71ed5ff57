// A frame of a 1,000-object scene: the cost of the frame loop itself (ordering, activity
// tests, hook calls) and of world placement queries, apart from what components do.
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

namespace {

class Spinner : public ComponentOf<Spinner> {
public:
    void Update() override { transform().rotate(glm::vec3(0.0f, 0.5f, 0.0f)); }
};

class WorldReader : public ComponentOf<WorldReader> {
public:
    void Update() override { sum += transform().position(); }
    glm::vec3 sum{0.0f};
};

// 10 parents with 9 children with 10 grandchildren each: 1,000 objects, three levels deep.
void buildScene(Scene& scene) {
    for (int i = 0; i < 10; ++i) {
        GameObject& parent = scene.createObject("p" + std::to_string(i));
        parent.addComponent<Spinner>();
        for (int j = 0; j < 9; ++j) {
            GameObject& child = parent.createChild("c" + std::to_string(j));
            child.transform().setLocalPosition(glm::vec3(float(j), 0.0f, 1.0f));
            child.addComponent<Spinner>();
            for (int k = 0; k < 10; ++k) {
                GameObject& leaf = child.createChild("l" + std::to_string(k));
                leaf.transform().setLocalPosition(glm::vec3(0.0f, float(k), 0.0f));
                leaf.addComponent<WorldReader>();
            }
        }
    }
}

std::size_t countBelow(const Transform& t) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < t.childCount(); ++i) n += countBelow(*t.child(i));
    return n;
}

std::size_t countObjects(const Scene& scene) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) n += countBelow(scene.root(i)->transform());
    return n;
}

}  // namespace

static void BM_SceneFrame1000Objects(benchmark::State& state) {
    Scene scene;
    buildScene(scene);
    scene.update();
    for (auto _ : state) scene.update();
    state.counters["objects"] = static_cast<double>(countObjects(scene));
}
BENCHMARK(BM_SceneFrame1000Objects);

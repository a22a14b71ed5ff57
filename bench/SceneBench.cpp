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

// 10 parents with 10 children with 9 grandchildren: 1,000 objects, three levels deep.
void buildScene(Scene& scene) {
    for (int i = 0; i < 10; ++i) {
        GameObject& parent = scene.createObject("p" + std::to_string(i));
        parent.addComponent<Spinner>();
        for (int j = 0; j < 10; ++j) {
            GameObject& child = parent.createChild("c" + std::to_string(j));
            child.transform().setLocalPosition(glm::vec3(float(j), 0.0f, 1.0f));
            child.addComponent<Spinner>();
            for (int k = 0; k < 8; ++k) {
                GameObject& leaf = child.createChild("l" + std::to_string(k));
                leaf.transform().setLocalPosition(glm::vec3(0.0f, float(k), 0.0f));
                leaf.addComponent<WorldReader>();
            }
        }
    }
}

}  // namespace

static void BM_SceneFrame1000Objects(benchmark::State& state) {
    Scene scene;
    buildScene(scene);
    scene.update();
    for (auto _ : state) scene.update();
    state.counters["objects"] = 10 + 10 * 10 + 10 * 10 * 8;
}
BENCHMARK(BM_SceneFrame1000Objects);

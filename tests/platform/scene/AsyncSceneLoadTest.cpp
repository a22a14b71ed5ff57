// A load in steps tells how far it is by the steps' weights (their share of its time), not
// by their count, and names what it does next, so a loading bar moves as the time goes.

#include "platform/scene/AsyncSceneLoad.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

AsyncSceneLoad::Step step(float weight, std::string what, bool ok = true) {
    return {[ok](Scene&, std::string* error) {
                if (!ok) *error = "broken";
                return ok;
            },
            weight, std::move(what)};
}

TEST(AsyncSceneLoad, ProgressFollowsTheStepsWeightsAndNamesTheNextStep) {
    std::vector<AsyncSceneLoad::Step> steps;
    steps.push_back(step(0.5f, "Building"));
    steps.push_back(step(0.5f, ""));  // goes on under the name before it
    steps.push_back(step(4.0f, "Composing"));
    steps.push_back(step(0.0f, ""));
    AsyncSceneLoad load(std::make_unique<Scene>(), std::move(steps));
    struct Expected {
        float progress;
        const char* next;
    };
    const Expected expected[] = {{0.0f, "Building"}, {0.1f, "Building"}, {0.2f, "Composing"},
                                 {1.0f, "Composing"}, {1.0f, ""}};
    for (const Expected& e : expected) {
        EXPECT_NEAR(load.progress(), e.progress, 1e-6f);
        EXPECT_EQ(load.nextStep(), e.next);
        load.advance();
    }
    EXPECT_TRUE(load.isDone());
    EXPECT_TRUE(load.takeScene());
}

TEST(AsyncSceneLoad, StepsWithoutWeightCountOneEach) {
    std::vector<AsyncSceneLoad::Step> steps;
    for (int i = 0; i < 4; ++i)
        steps.push_back([](Scene&, std::string*) { return true; });
    AsyncSceneLoad load(std::make_unique<Scene>(), std::move(steps));
    load.advance();
    EXPECT_FLOAT_EQ(load.progress(), 0.25f);
    EXPECT_EQ(load.nextStep(), "");
}

TEST(AsyncSceneLoad, AFailedStepEndsTheLoadWithNothingNext) {
    std::vector<AsyncSceneLoad::Step> steps;
    steps.push_back(step(1.0f, "Building", false));
    steps.push_back(step(1.0f, "Composing"));
    AsyncSceneLoad load(std::make_unique<Scene>(), std::move(steps));
    load.advance();
    EXPECT_TRUE(load.failed());
    EXPECT_EQ(load.error(), "broken");
    EXPECT_EQ(load.nextStep(), "");
    EXPECT_FALSE(load.takeScene());
}

}  // namespace

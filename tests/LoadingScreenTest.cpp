/*
 * Checks a loading screen from its two figure functions up to a whole load driven frame by frame.
 * The fixture builds a small panel by hand and gives the screen a function that makes a load of
 * four steps, each adding one object to a new scene. Every frame() updates the scene and then
 * moves a stepped clock on by half a second, so the progress and the caption's pulse can be
 * foretold exactly. A test may set failAt before the steps run to make one of them fail.
 */
#include "LoadingScreen.h"

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The root makes early progress look larger: 0.25 gives 0.5, so "50 %", and 0.5 gives 0.707, so
// "71 %". Input outside 0 to 1 is clamped.
TEST(LoadingScreenFigures, PercentageIsTheRootOfTheProgress) {
    const struct {
        float p;
        const char* text;
    } cases[] = {{0.0f, "0 %"},   {0.25f, "50 %"}, {0.5f, "71 %"}, {1.0f, "100 %"},
                 {0.01f, "10 %"}, {-1.0f, "0 %"},  {2.0f, "100 %"}};
    for (const auto& c : cases) EXPECT_EQ(LoadingScreen::percentageText(c.p), c.text) << c.p;
}

// Alpha rises for one second and falls for the next. At 101.25 s the phase is 1.25 s, which leaves
// 2 - 1.25 = 0.75.
TEST(LoadingScreenFigures, CaptionPulsesWithATwoSecondTriangle) {
    const struct {
        double t;
        float alpha;
    } cases[] = {{0, 0}, {0.5, 0.5f}, {1, 1}, {1.5, 0.5f}, {2, 0}, {3, 1}, {101.25, 0.75f}};
    for (const auto& c : cases) EXPECT_NEAR(LoadingScreen::pulseAlpha(c.t), c.alpha, 1e-6f) << c.t;
}

// A loading panel with its caption, figure and three quotations, and a load of four steps.
class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Services s;
        s.clock = &clock;
        s.random = &random;
        scene.setServices(s);
        GameObject& panel = scene.createObject("LoadingPanel");
        caption = &panel.createChild("LoadingText").addComponent<UiTextLabel>("Loading");
        figure = &panel.createChild("LoadingPercentage").addComponent<UiTextLabel>();
        GameObject& quotes = panel.createChild("Quotes");
        for (int i = 0; i < 3; ++i) quotes.createChild("Quote " + std::to_string(i));
        // Called by the screen when it starts loading, and counted in loadsStarted. The steps read
        // failAt when they run, so setting it after SetUp() still takes effect.
        screen = &panel.addComponent<LoadingScreen>([this] {
            std::vector<AsyncSceneLoad::Step> steps;
            for (int i = 0; i < 4; ++i)
                steps.push_back([this, i](Scene& built, std::string* error) {
                    if (i == failAt) {
                        *error = "the catalogue is damaged";
                        return false;
                    }
                    built.createObject("Step " + std::to_string(i));
                    return true;
                });
            ++loadsStarted;
            return std::make_unique<AsyncSceneLoad>(std::make_unique<Scene>(), std::move(steps));
        });
    }
    void frame() {
        // Update first, then step: the first frame sees time 0.
        scene.update();
        clock.step();
    }

    // The clock and the random source are declared before the scene that holds pointers to them,
    // so they are destroyed after it.
    SteppedClock clock{0, DateTime::TicksPerSecond / 2};
    Random random{7};
    Scene scene;
    UiTextLabel* caption = nullptr;
    UiTextLabel* figure = nullptr;
    LoadingScreen* screen = nullptr;
    int loadsStarted = 0;
    int failAt = -1;
};

TEST_F(LoadingScreenTest, ShowsExactlyOneQuotation) {
    frame();
    const Transform& quotes = *scene.find("Quotes")->transform().find("Quote 0")->parent();
    int shown = 0;
    for (std::size_t i = 0; i < quotes.childCount(); ++i)
        shown += quotes.child(i)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(
        quotes.child(static_cast<std::size_t>(screen->shownQuote))->gameObject().activeSelf());
}

// Six frames run, at 0, 0.5 and so on up to 2.5 s, which is the time used for the caption at the
// end.
TEST_F(LoadingScreenTest, StartsOnTheSecondFrameAndBuildsAStepAFrame) {
    frame();  // the caption only
    EXPECT_EQ(loadsStarted, 0);
    EXPECT_FALSE(screen->loading);
    frame();  // the load starts
    EXPECT_EQ(loadsStarted, 1);
    EXPECT_TRUE(screen->loading);
    // The roots of 1/4, 2/4, 3/4 and 4/4, one for each finished step.
    const char* figures[] = {"50 %", "71 %", "87 %", "100 %"};
    for (const char* expected : figures) {
        EXPECT_FALSE(screen->finished());
        frame();
        EXPECT_EQ(figure->text, expected);
    }
    EXPECT_TRUE(screen->finished());
    EXPECT_EQ(loadsStarted, 1);
    auto built = screen->async->takeScene();
    ASSERT_TRUE(built);
    EXPECT_NE(built->find("Step 3"), nullptr);
    EXPECT_FALSE(screen->async->takeScene()) << "a scene is handed over once";
    // Frames are half a second apart: the caption's alpha follows the pulse.
    EXPECT_NEAR(caption->color.a, LoadingScreen::pulseAlpha(2.5), 1e-6f);
}

TEST_F(LoadingScreenTest, AFailingStepEndsTheLoadWithItsMessageAndNoScene) {
    // The second step fails after the first has already added its object; the half-built scene
    // must not be handed over.
    failAt = 1;
    for (int i = 0; i < 6; ++i) frame();
    ASSERT_TRUE(screen->finished());
    EXPECT_TRUE(screen->async->failed());
    EXPECT_EQ(screen->async->error(), "the catalogue is damaged");
    EXPECT_FALSE(screen->async->takeScene());
}

}  // namespace

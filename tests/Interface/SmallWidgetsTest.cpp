// The credits scroll, the frame-rate readout and the version label.

#include "Interface/CreditsAnimation.h"
#include "Interface/DebugInfo.h"
#include "Interface/VersionNumber.h"

#include "Globals.h"
#include "platform/runtime/ApplicationVersion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTextLabel.h"

#include <gtest/gtest.h>

namespace {

// The frame rate lives in Globals, which outlasts a single test, so it is reset both before and
// after each one to keep a value from leaking into the next.
class SmallWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { Globals::resetForTests(); }
    void TearDown() override { Globals::resetForTests(); }
    Scene scene;
};

TEST_F(SmallWidgetsTest, CreditsRiseFiveUnitsASecondAndRestartAfterThreeHundredEighty) {
    GameObject& block = scene.createObject("Credits");
    auto& rect = block.addComponent<RectTransform>();
    auto& credits = block.addComponent<CreditsAnimation>();
    Globals::fps = 50.0f;  // 0.1 units per frame
    scene.update();
    EXPECT_NEAR(credits.height(), -20.0f + 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, credits.height() * credits.pixelsPerUnit);

    // 380 units take 3800 frames; a few frames past that it is back near the bottom.
    float highest = credits.height();
    // One update has already run, so these 3804 bring the total to 3805 frames. The climb from -20
    // to 360 takes 3800 of them, and the rest follow the restart.
    for (int i = 1; i < 3805; ++i) {
        scene.update();
        // The peak has to be recorded on the way, because the height has already dropped back when
        // the loop ends.
        highest = std::max(highest, credits.height());
    }
    EXPECT_GT(highest, 359.5f);
    EXPECT_LE(highest, 360.0f + 1e-3f);
    EXPECT_LT(credits.height(), -19.0f);

    // Takes effect at once, without an update, on both the height and the transform.
    credits.init();
    EXPECT_FLOAT_EQ(credits.height(), -20.0f);
    EXPECT_EQ(block.transform().localPosition(), glm::vec3(0.0f, -20.0f, 0.0f));
}

TEST_F(SmallWidgetsTest, FrameRateReadoutFollowsInHalfSteps) {
    GameObject& o = scene.createObject("Fps");
    // The first row expects an empty label, so this text must be gone after one update even though
    // the shown rate has not moved.
    auto& label = o.addComponent<UiTextLabel>("stale");
    auto& info = o.addComponent<DebugInfo>();
    const struct {
        float measured;
        float shown;
        const char* text;
    } frames[] = {
        {60.4f, 60.0f, ""},  // within half a step: nothing changes, not even the text
        {75.0f, 60.5f, " Fps: 60.5"}, {75.0f, 61.0f, " Fps: 61.0"}, {60.0f, 60.5f, " Fps: 60.5"},
        {60.0f, 60.5f, " Fps: 60.5"},  // exactly half a step away: stays
        {59.0f, 60.0f, " Fps: 60.0"},
    };
    // The rows form one sequence, each starting from the rate the previous one left: 75 pulls 60
    // up to 60.5 and then 61, half a unit per frame.
    for (const auto& f : frames) {
        Globals::fps = f.measured;
        scene.update();
        EXPECT_FLOAT_EQ(info.storedFps, f.shown) << f.measured;
        EXPECT_EQ(label.text, f.text) << f.measured;
    }
}

TEST_F(SmallWidgetsTest, VersionLabelShowsTheBuildsVersion) {
    GameObject& o = scene.createObject("Version");
    auto& label = o.addComponent<UiTextLabel>();
    o.addComponent<VersionNumber>();
    scene.update();
    EXPECT_EQ(label.text, ApplicationVersion::text());
    EXPECT_FALSE(label.text.empty());
    // Equality with ApplicationVersion alone would also hold if both sides were this placeholder.
    EXPECT_NE(label.text, "unknown") << "the build passes the project version";
}

}  // namespace

// The fading message line: fade timing, and the one-message channel that makes a message
// posted while another shows wait its turn.

#include "Interface/FadingMessage.h"

#include "Globals.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FadingMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::resetForTests();
        // 1/32 s steps add up exactly, so frame counts are exact.
        Globals::fps = 32.0f;
        GameObject& o = scene.createObject("Message");
        label = &o.createChild("Text").addComponent<UiTextLabel>();
        message = &o.addComponent<FadingMessage>();
    }
    void TearDown() override { Globals::resetForTests(); }

    /// The text on screen after one more frame; empty while the label is hidden or clear.
    std::string frame() {
        scene.update();
        return label->enabled && label->color.a > 0.0f ? label->text : std::string();
    }

    Scene scene;
    UiTextLabel* label = nullptr;
    FadingMessage* message = nullptr;
};

TEST_F(FadingMessageTest, ItFadesInOverHalfASecondStaysAndFadesOutOverOneSecond) {
    frame();  // starts idle
    EXPECT_FALSE(label->enabled);
    Globals::postMessage("Screenshot stored: /data");
    EXPECT_EQ(frame(), "") << "taken this frame, shown from the next";
    EXPECT_FALSE(Globals::newMessage);

    std::vector<float> alphas;
    for (int i = 0; i < 63; ++i) {
        EXPECT_EQ(frame(), "Screenshot stored: /data") << "frame " << i;
        alphas.push_back(label->color.a);
        EXPECT_EQ(label->color.r, 0.0f);
        EXPECT_EQ(label->color.g, 1.0f);
        EXPECT_EQ(label->color.b, 1.0f);
    }
    const struct {
        int frame;
        float alpha;
    } expected[] = {{0, 1.0f / 16}, {7, 0.5f},        {14, 15.0f / 16}, {15, 1.0f},
                    {31, 1.0f},     {32, 31.0f / 32}, {47, 0.5f},       {62, 1.0f / 32}};
    for (const auto& e : expected) EXPECT_FLOAT_EQ(alphas[e.frame], e.alpha) << e.frame;
    EXPECT_EQ(frame(), "") << "two seconds after it began it is gone";
}

TEST_F(FadingMessageTest, AMessagePostedWhileAnotherShowsWaitsItsTurnAndALaterPostReplacesIt) {
    Globals::postMessage("first");
    frame();
    for (int i = 0; i < 10; ++i) frame();
    Globals::postMessage("second");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(frame(), "first");
    Globals::postMessage("third");  // replaces "second", still waiting
    for (int i = 0; i < 33; ++i) EXPECT_EQ(frame(), "first") << i;
    EXPECT_TRUE(Globals::newMessage) << "still waiting while the first fades out";

    // Two seconds (64 frames) after the first appeared it has faded out; the waiting one is
    // taken on the next frame and shown from the one after.
    EXPECT_EQ(frame(), "");
    EXPECT_TRUE(Globals::newMessage);
    EXPECT_EQ(frame(), "");
    EXPECT_FALSE(Globals::newMessage);
    EXPECT_EQ(frame(), "third");
}

TEST_F(FadingMessageTest, TwoPostsInOneFrameShowOnlyTheSecond) {
    Globals::postMessage("Spaceship has landed");
    Globals::postMessage("Spaceship has crashed");
    frame();
    EXPECT_EQ(frame(), "Spaceship has crashed");
}

TEST_F(FadingMessageTest, AnUnmeasuredFrameRateEndsTheMessageInsteadOfFreezingIt) {
    Globals::postMessage("hello");
    frame();
    Globals::fps = 0.0f;
    frame();
    EXPECT_EQ(frame(), "");
    EXPECT_GE(message->timeSeconds, FadingMessage::totalTime);
}

}  // namespace

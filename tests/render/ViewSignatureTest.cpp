/*
 * Checks when a new frame would look different enough from the one on the screen to be worth
 * drawing. A small scene is built in memory, gathered into render lists and reduced to a
 * signature. A test then changes one thing and compares a fresh signature with the one kept as
 * drawn. Moves are judged in screen pixels, with about half a pixel as the limit, while texture
 * names, label texts and playing particles count by themselves. The fixture's scene and lists are
 * shared by all signatures within a test.
 */
#include "platform/render/RenderLists.h"
#include "platform/render/ViewSignature.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/AtmosphereEffect.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/RingEffect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/TextLabel.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

// A camera at the origin looking along +z at a unit sphere 10 units ahead, on a screen 240
// pixels high with 60° of field: a unit there spans 207.8 / 9 ≈ 23 pixels at its near side.
class ViewSignatureTest : public ::testing::Test {
protected:
    static constexpr glm::ivec2 Size{320, 240};

    void SetUp() override {
        GameObject& c = scene.createObject("Main Camera");
        camera = &c.addComponent<Camera>();
        camera->screenPixels = glm::vec2(Size);
        body = &scene.createObject("Body");
        body->transform().setLocalPosition({0, 0, 10});
        mesh = &body->addComponent<MeshRenderer>();
    }

    // Collects the scene again on each call, so a change made just before it is seen. The same
    // lists are refilled each time, so a signature kept from an earlier call has to hold its own
    // values to be compared later.
    ViewSignature now() {
        lists.collect(scene);
        return ViewSignature::of(lists, *camera, Size);
    }

    Scene scene;
    // The scene owns these objects; the pointers are set anew in SetUp for each test.
    Camera* camera = nullptr;
    GameObject* body = nullptr;
    MeshRenderer* mesh = nullptr;
    RenderLists lists;
};

TEST_F(ViewSignatureTest, AMoveUnderHalfAPixelLooksTheSameAndOneOverItDoesNot) {
    const ViewSignature drawn = now();
    // An untouched scene has to match first, or the mismatches below would prove nothing.
    EXPECT_TRUE(now().looksLike(drawn));
    struct Case {
        const char* what;
        glm::vec3 place;
        bool same;
    };
    // Moving nearer shows only as a growing outline: its radius is 207.8 / √99 ≈ 20.9 px at depth
    // 10 and 207.8 / √80 ≈ 23.2 px at depth 9, over 2 px more, while a hundredth of a unit adds
    // about 0.02 px.
    const Case cases[] = {
        {"a hundredth of a unit aside (0.2 px)", {0.01f, 0, 10}, true},
        {"a tenth of a unit aside (2 px)", {0.1f, 0, 10}, false},
        {"a hundredth nearer", {0, 0, 9.99f}, true},
        {"a unit nearer", {0, 0, 9}, false},
    };
    for (const Case& c : cases) {
        body->transform().setLocalPosition(c.place);
        EXPECT_EQ(now().looksLike(drawn), c.same) << c.what;
    }
}

TEST_F(ViewSignatureTest, ADriftIsMeasuredFromTheFrameLastDrawn) {
    // Each step is a fifth of a pixel from the one before: no step alone needs a new frame,
    // but by the third the body is over half a pixel from the picture on the screen.
    const ViewSignature drawn = now();
    bool redrawn = false;
    // The reference stays the first signature throughout, so the offset adds up: 0.21, 0.42, then
    // 0.62 px at the third step. Comparing each step with the one before would let the body creep
    // away unnoticed.
    for (int step = 1; step <= 5 && !redrawn; ++step) {
        body->transform().setLocalPosition({0.009f * float(step), 0, 10});
        redrawn = !now().looksLike(drawn);
        // Only the first step is held to rest; the second, at 0.42 px, is close to the limit and
        // is left open.
        if (step < 2) {
            EXPECT_FALSE(redrawn) << "step " << step;
        }
    }
    EXPECT_TRUE(redrawn);
}

TEST_F(ViewSignatureTest, TurnsLooksAndWhatIsDrawnCount) {
    const ViewSignature drawn = now();
    body->transform().setLocalRotation(glm::angleAxis(0.1f, glm::vec3(0, 1, 0)));
    EXPECT_FALSE(now().looksLike(drawn)) << "the body turned by 0.1 rad, its rim by 2 px";
    body->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    // Each change is undone before the next, so that one signature serves the whole test. This
    // confirms the turn left nothing behind.
    ASSERT_TRUE(now().looksLike(drawn));

    mesh->material.color.r -= 1.0f / 1024;
    EXPECT_TRUE(now().looksLike(drawn)) << "a quarter of a colour level";
    // This comes on top of the quarter level already taken off, so the colour is now about 2.25
    // levels from the drawn one.
    mesh->material.color.r -= 2.0f / 255;
    EXPECT_FALSE(now().looksLike(drawn)) << "two colour levels";
    mesh->material.color = glm::vec4(1.0f);

    mesh->material.textureName = "moon.jpg";
    EXPECT_FALSE(now().looksLike(drawn)) << "another picture";
    mesh->material.textureName.clear();

    // Turning the camera shifts the whole picture by about 207.8 · 0.01 ≈ 2 px, though no object
    // has moved.
    camera->gameObject().transform().setLocalRotation(glm::angleAxis(0.01f, glm::vec3(0, 1, 0)));
    EXPECT_FALSE(now().looksLike(drawn)) << "the camera turned by 2 px";
    camera->gameObject().transform().setLocalRotation(glm::quat(1, 0, 0, 0));

    body->setActive(false);
    EXPECT_FALSE(now().looksLike(drawn)) << "the body is no longer drawn";
}

TEST_F(ViewSignatureTest, ARingAndAHazeTurningWithTheirPlanetLookTheSameUnlessTheyTilt) {
    // The shells of a planet that spins: its ring (bands by radius only) and its haze (a
    // sphere) show the same picture at any spin; Saturn's view at 1x never rested because
    // its ring's spin counted as its rim moving.
    GameObject& shells = body->createChild("Shells");
    auto& ring = shells.addComponent<RingEffect>();
    // Ring and haze sit on one object and turn together, so a spin passes only if neither of them
    // counts it.
    shells.addComponent<AtmosphereEffect>();
    const ViewSignature drawn = now();
    ASSERT_TRUE(now().looksLike(drawn));
    struct Case {
        const char* what;
        glm::quat turn;
        bool same;
    };
    // 0.1 rad moves a rim 2.3 units out by about 5 px.
    const Case cases[] = {
        {"spun 0.1 rad about the ring's axis", glm::angleAxis(0.1f, glm::vec3(0, 1, 0)), true},
        {"spun half a turn", glm::angleAxis(3.0f, glm::vec3(0, 1, 0)), true},
        {"tilted 0.1 rad", glm::angleAxis(0.1f, glm::vec3(1, 0, 0)), false},
        {"tilted 0.005 rad (0.3 px)", glm::angleAxis(0.005f, glm::vec3(0, 0, 1)), true},
    };
    for (const Case& c : cases) {
        // Each turn is set outright, not added to the last, so every case is measured from the
        // unturned shells.
        shells.transform().setLocalRotation(c.turn);
        EXPECT_EQ(now().looksLike(drawn), c.same) << c.what;
    }
    // Back to no turn first, so that the radius is the one difference left.
    shells.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    ring.outerRadius = 2.4f;
    EXPECT_FALSE(now().looksLike(drawn)) << "a wider ring";
}

TEST_F(ViewSignatureTest, ALabelsTextAndPlaceOnTheScreenCount) {
    auto& label = scene.createObject("Name").addComponent<TextLabel>();
    label.text = "Mars";
    label.screenPlaced = true;
    label.screenMin = {10, 10};
    label.screenMax = {60, 30};
    const ViewSignature drawn = now();
    // Both corners shift together by 0.3 px, which keeps the label's size and stays under half a
    // pixel.
    label.screenMin.x += 0.3f;
    label.screenMax.x += 0.3f;
    EXPECT_TRUE(now().looksLike(drawn));
    label.screenMin.x += 1.0f;
    EXPECT_FALSE(now().looksLike(drawn));
    // The corner returns to the 0.3 px offset that passed above, so the text alone explains the
    // next mismatch.
    label.screenMin.x -= 1.0f;
    label.text = "Marsh";
    EXPECT_FALSE(now().looksLike(drawn));
}

TEST_F(ViewSignatureTest, ATwinkleAloneNeedsNoNewFrameButAGrowingSpriteDoes) {
    GameObject& flare = scene.createObject("Flare");
    flare.transform().setLocalPosition({1, 0, 10});
    auto& sprite = flare.addComponent<SpriteRenderer>();
    sprite.twinkles = true;
    const ViewSignature drawn = now();
    flare.transform().setLocalScale(glm::vec3(1.3f));
    EXPECT_TRUE(now().looksLike(drawn));
    sprite.twinkles = false;
    // Taken with the sprite still at 1.3 and the flag already off, so the way back to 1.0 is a
    // plain change of size.
    const ViewSignature fixed = now();
    flare.transform().setLocalScale(glm::vec3(1.0f));
    EXPECT_FALSE(now().looksLike(fixed));
}

TEST_F(ViewSignatureTest, PlayingParticlesInViewNeverRestButOffTheScreenTheyDo) {
    GameObject& star = scene.createObject("Star");
    star.transform().setLocalPosition({0, 0, 20});
    auto& emitter = star.addComponent<ParticleEmitter>();
    emitter.play();
    const ViewSignature inView = now();
    EXPECT_TRUE(inView.animated());
    // Nothing has moved between the two signatures: playing particles in view are enough to ask
    // for a new frame.
    EXPECT_FALSE(now().looksLike(inView));

    star.transform().setLocalPosition({0, 0, -20});  // behind the camera
    const ViewSignature behind = now();
    EXPECT_FALSE(behind.animated());
    EXPECT_TRUE(now().looksLike(behind));

    // At this distance a unit spans about 207.8 / 1e9 ≈ 2e-7 px, so the emitter no longer keeps
    // the view awake even though it is ahead of the camera.
    star.transform().setLocalPosition({0, 0, 1e9f});  // far under a pixel
    EXPECT_FALSE(now().animated());
}

}  // namespace

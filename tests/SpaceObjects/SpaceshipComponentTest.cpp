// A model piece's effects: flame throttles, emitters started and stopped, and the warp
// bubble's pulsing size for any speed.

#include "SpaceObjects/SpaceshipComponent.h"

#include "Globals.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ThrusterFlame.h"
#include "platform/scene/WarpBubble.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A small scene tree for one test: the component sits on the root and each effect on a child of
// its own. The lists hold plain pointers into that tree, so they hold only while the piece lives.
// root has to stay the first member, because the initializer of component already uses it.
struct Piece {
    GameObject root{"Piece"};
    SpaceshipComponent* component = &root.addComponent<SpaceshipComponent>();
    std::vector<ThrusterFlame*> flames;
    std::vector<ParticleEmitter*> emitters;
    WarpBubble* bubble = nullptr;

    explicit Piece(int nFlames = 0, int nEmitters = 0, bool withBubble = false) {
        for (int i = 0; i < nFlames; ++i)
            flames.push_back(&root.createChild("Flame").addComponent<ThrusterFlame>());
        for (int i = 0; i < nEmitters; ++i)
            emitters.push_back(&root.createChild("Plume").addComponent<ParticleEmitter>());
        if (withBubble) {
            bubble = &root.createChild("Bubble").addComponent<WarpBubble>();
            // Switched off by hand, so a test that finds the bubble active knows the component
            // turned it on.
            bubble->gameObject().setActive(false);
        }
        component->LoadThrusters(flames);
        component->LoadParticleSystems(emitters);
        // Without a bubble the component gets an empty list, not a list with a null pointer in it.
        component->LoadSingularity(bubble ? std::vector<WarpBubble*>{bubble} : std::vector<WarpBubble*>{});
    }
};

}  // namespace

TEST(SpaceshipComponent, ThrottleReachesEveryFlameAsGivenAndAPieceWithoutFlamesIgnoresIt) {
    Piece nine(9);
    // 1.4 lies above full throttle on purpose: the value must arrive unclamped.
    for (float throttle : {0.0f, 0.35f, 1.0f, 1.4f}) {
        nine.component->SetThrustersThrottle(throttle);
        for (const ThrusterFlame* f : nine.flames) EXPECT_FLOAT_EQ(f->throttle, throttle);
    }
    // A piece that drives no flames: nothing happens, and a flame that is not its own keeps
    // its throttle.
    Piece bare;
    // This flame hangs under the same root but was not passed to LoadThrusters, so the test tells
    // apart driving the loaded list and driving whatever flames the tree contains.
    ThrusterFlame& other = bare.root.createChild("NotLoaded").addComponent<ThrusterFlame>();
    other.throttle = 0.25f;
    bare.component->SetThrustersThrottle(1.0f);
    EXPECT_FLOAT_EQ(other.throttle, 0.25f);
    EXPECT_TRUE(bare.component->thrusters.empty());
}

TEST(SpaceshipComponent, EmittersStartStopAndTakeTheirRate) {
    Piece p(0, 2);
    // One emitter already runs and the other does not, so the start call is tested on both states.
    p.emitters[0]->play();
    p.component->SetParticleSystemStatus(true);
    EXPECT_TRUE(p.emitters[0]->isPlaying());
    EXPECT_TRUE(p.emitters[1]->isPlaying());
    p.component->SetParticleSystemRate(2.0f);
    EXPECT_FLOAT_EQ(p.emitters[1]->rate, 2.0f);
    p.component->SetParticleSystemStatus(false);
    EXPECT_FALSE(p.emitters[0]->isPlaying());
    EXPECT_FALSE(p.emitters[1]->isPlaying());
}

TEST(SpaceshipComponent, TheBubbleIsHiddenAtRestAndBetween30And42AtAnyPositiveSpeed) {
    // The time scale and blinkingIndex are static and outlive a single piece, so the test starts
    // from reset globals. The index is not reset between speeds below; each speed picks up the
    // pulse where the last one left it.
    Globals::resetForTests();
    Utils::initBlinkingValues();
    Piece p(0, 0, true);
    GameObject& bubble = p.bubble->gameObject();

    p.component->SetSingularityActivation(0.0f);
    EXPECT_FALSE(bubble.activeSelf());

    // The range runs from almost at rest to just under the largest float, about 3.4028e38.
    // Squaring the last two speeds would overflow a float, and the size must stay finite even
    // there.
    const float speeds[] = {1e-6f, 0.5f, 1.0f, 340.0f, 3e5f, 2.9e8f, 299792458.0f, 1e10f,
                            2.9979244e12f, 1e20f, 3.4e38f};
    const int64_t timeScales[] = {1, 1000, 100000000};
    for (int64_t timeScale : timeScales) {
        Globals::timeScale = timeScale;
        for (float v : speeds) {
            // Many frames: the pulse runs through its whole table.
            for (int frame = 0; frame < 200; ++frame) {
                p.component->SetSingularityActivation(v);
                ASSERT_TRUE(bubble.activeSelf()) << v;
                const glm::vec3 s = bubble.transform().localScale();
                // A NaN fails this too, since comparisons with NaN are false. The fatal form stops
                // at the first bad frame instead of reporting up to 6600 of them (3 time scales,
                // 11 speeds, 200 frames).
                ASSERT_GE(s.x, 30.0f) << "speed " << v << " time scale " << timeScale;
                ASSERT_LE(s.x, 42.0f) << "speed " << v << " time scale " << timeScale;
                ASSERT_EQ(s.x, s.y);
                ASSERT_EQ(s.x, s.z);
                ASSERT_GE(SpaceshipComponent::blinkingIndex, 0.0f);
                // 90 itself is excluded: the index has to wrap before it gets there.
                ASSERT_LT(SpaceshipComponent::blinkingIndex, 90.0f);
            }
        }
    }
    // The pinch falls from 20 at 1 m/s to 2 at the speed of light, and stays there above it.
    p.component->SetSingularityActivation(1.0f);
    EXPECT_NEAR(p.bubble->pinch, 20.0f, 1e-4f);
    p.component->SetSingularityActivation(299792458.0f);
    // The float nearest to 299792458 is 299792448, a shade below the speed of light, hence a
    // tolerance here and the tighter comparison for the speeds above it.
    EXPECT_NEAR(p.bubble->pinch, 2.0f, 1e-5f);
    p.component->SetSingularityActivation(1e12f);
    EXPECT_FLOAT_EQ(p.bubble->pinch, 2.0f);
    // Taken once the pinch has already settled at 2, so the next call changes the speed but not
    // the pinch.
    const unsigned revision = p.bubble->revision;
    p.component->SetSingularityActivation(3e12f);
    EXPECT_FLOAT_EQ(p.bubble->pinch, 2.0f);
    EXPECT_EQ(p.bubble->revision, revision) << "an unchanged pinch does not refresh the effect";
    // Back to rest hides it again.
    p.component->SetSingularityActivation(0.0f);
    EXPECT_FALSE(bubble.activeSelf());
    // The loop leaves the time scale at 100000000, which would otherwise carry over into later
    // tests in the same process.
    Globals::resetForTests();
}

TEST(SpaceshipComponent, ACopyKeepsFiguresAndRestingPlaceButDrivesNoEffects) {
    // The original needs flames and an emitter of its own, or the empty lists expected of the copy
    // would prove nothing.
    Piece p(3, 1);
    p.component->length = 41.2f;
    p.component->fuelMass = 411000;
    p.component->SetInitialPosition(glm::vec3(1, 2, 3));
    const auto copy = p.root.clone();
    const auto* c = copy->getComponent<SpaceshipComponent>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->length, 41.2f);
    EXPECT_FLOAT_EQ(c->fuelMass, 411000);
    EXPECT_EQ(c->GetInitialPosition(), glm::vec3(1, 2, 3));
    // The original's flames belong to the original.
    EXPECT_TRUE(c->thrusters.empty());
    // The copied tree still gets no effects until they are loaded into its component, just as
    // Piece does for the original.
    EXPECT_TRUE(c->particleSystems.empty());
}

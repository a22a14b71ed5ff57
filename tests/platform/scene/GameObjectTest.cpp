/*
 * Builds small object trees and checks what each object reports about itself: whether it is
 * active, which scene and services it belongs to, which components it finds by type, and what a
 * clone carries over. The component types hold plain values, and two of them form a base and
 * derived pair for the lookup tests. No test here runs a frame; each one changes a flag or a
 * parent link and reads the result back through transforms and components.
 */
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Services.h"
#include "platform/scene/Scene.h"

namespace {

struct Mass : ComponentOf<Mass> {
    explicit Mass(double kg = 0.0) : kg(kg) {}
    double kg;
};
struct Engine : ComponentOf<Engine> {
    float thrust = 0.0f;
};
// ComponentOf is given Engine here, not this type, so clone is overridden to make a copy whose
// dynamic type is still RocketEngine.
struct RocketEngine : Engine {
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<RocketEngine>(*this);
    }
};

TEST(GameObjectActivity, EffectiveActivityNeedsEveryAncestor) {
    struct Case {
        bool grand, parent, self, expected;
    };
    // In the second row only the grandparent is off: s keeps its own flag on, yet counts as
    // inactive in the hierarchy.
    const Case cases[] = {{true, true, true, true},
                          {false, true, true, false},
                          {true, false, true, false},
                          {true, true, false, false},
                          {false, false, false, false}};
    for (const auto& c : cases) {
        GameObject g("g");
        GameObject& p = g.createChild("p");
        GameObject& s = p.createChild("s");
        g.setActive(c.grand);
        p.setActive(c.parent);
        s.setActive(c.self);
        EXPECT_EQ(s.activeInHierarchy(), c.expected) << c.grand << c.parent << c.self;
        // An object's own flag must stay as it was set, whatever its ancestors do.
        EXPECT_EQ(s.activeSelf(), c.self);
    }
}

TEST(GameObjectComponents, LookupByTypeIncludingDerivedAndInactiveChildren) {
    GameObject root("root");
    root.addComponent<Mass>(5.0);
    GameObject& hidden = root.createChild("hidden");
    hidden.setActive(false);
    auto& rocket = hidden.createChild("deep").addComponent<RocketEngine>();

    EXPECT_DOUBLE_EQ(root.getComponent<Mass>()->kg, 5.0);
    EXPECT_EQ(root.getComponent<Engine>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Engine>(), &rocket);  // derived type, inactive branch
    EXPECT_EQ(&rocket.gameObject(), &hidden.transform().child(0)->gameObject());
    EXPECT_EQ(&rocket.transform(), hidden.transform().child(0));
    // No scene has run an update, so Start cannot have been called.
    EXPECT_FALSE(rocket.started());
}

TEST(GameObjectScene, SceneIsKnownThroughoutTheTree) {
    Scene one, two;
    GameObject& a = one.createObject("a");
    GameObject& b = a.createChild("b");
    GameObject& c = b.createChild("c");
    auto& mass = c.addComponent<Mass>();
    EXPECT_EQ(c.scene(), &one);
    EXPECT_EQ(mass.scene(), &one);

    // A branch moved under another scene's object moves with its whole subtree.
    GameObject& x = two.createObject("x");
    // Asserted rather than expected, because the scene checks below mean nothing if the move was
    // refused.
    ASSERT_TRUE(b.transform().setParent(&x.transform()));
    EXPECT_EQ(b.scene(), &two);
    EXPECT_EQ(c.scene(), &two);
    EXPECT_EQ(a.scene(), &one);

    // Adopted and instantiated objects join the scene of their parent.
    auto loose = std::make_unique<GameObject>("loose");
    loose->createChild("inner");
    EXPECT_EQ(loose->scene(), nullptr);
    // Ownership passes to the scene here and loose is left empty, so the test goes on through the
    // returned reference.
    GameObject& adopted = one.adopt(std::move(loose), &a.transform());
    EXPECT_EQ(adopted.transform().child(0)->gameObject().scene(), &one);
    // The call is made on one, but the parent lies in two, and it is the parent that decides the
    // copy's scene.
    GameObject& copy = one.instantiate(c, &x.transform());
    EXPECT_EQ(copy.scene(), &two);

    // A clone is detached.
    EXPECT_EQ(a.clone()->scene(), nullptr);
    // The clone is an owning temporary that lives to the end of the full expression, which keeps
    // the child reached through it valid.
    EXPECT_EQ(a.clone()->transform().child(0)->gameObject().scene(), nullptr);
}

TEST(GameObjectScene, ServicesComeFromTheScene) {
    Services services;
    // The address is just a mark to compare; the test does not read through it.
    services.clock = reinterpret_cast<const RealTimeClock*>(0x10);
    Scene scene(services);
    auto& mass = scene.createObject("a").createChild("b").addComponent<Mass>();
    EXPECT_EQ(mass.services().clock, services.clock);
}

TEST(GameObjectClone, DeepCopyIsIndependent) {
    GameObject source("ship");
    source.layer = 8;
    source.transform().setLocalPosition({1, 2, 3});
    source.transform().setLocalEulerAngles({0, 90, 0});
    source.transform().setLocalScale({2, 2, 2});
    source.addComponent<Mass>(1000.0).enabled = false;
    GameObject& stage = source.createChild("stage");
    stage.setActive(false);
    stage.addComponent<Engine>().thrust = 42.0f;
    stage.createChild("nozzle");
    source.createChild("fairing");

    auto copy = source.clone();
    EXPECT_EQ(copy->name, "ship");
    EXPECT_EQ(copy->layer, 8);
    EXPECT_EQ(copy->transform().localPosition(), source.transform().localPosition());
    EXPECT_EQ(copy->transform().localRotation(), source.transform().localRotation());
    EXPECT_EQ(copy->transform().localScale(), source.transform().localScale());
    ASSERT_EQ(copy->transform().childCount(), 2u);
    EXPECT_EQ(copy->transform().child(1)->gameObject().name, "fairing");
    GameObject& stageCopy = copy->transform().child(0)->gameObject();
    EXPECT_FALSE(stageCopy.activeSelf());
    EXPECT_EQ(stageCopy.transform().child(0)->gameObject().name, "nozzle");
    // Parent links inside the copy must lead to the copied root, not back into the source tree.
    EXPECT_EQ(stageCopy.transform().parent(), &copy->transform());

    Mass* m = copy->getComponent<Mass>();
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->kg, 1000.0);
    EXPECT_FALSE(m->enabled);
    // The copied component must name the copy as its owner, or it would act on the source object.
    EXPECT_EQ(&m->gameObject(), copy.get());
    Engine* e = stageCopy.getComponent<Engine>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->thrust, 42.0f);
    EXPECT_EQ(&e->gameObject(), &stageCopy);

    // Editing the copy leaves the source alone.
    e->thrust = 1.0f;
    stageCopy.name = "changed";
    copy->transform().child(1)->setLocalPosition({9, 9, 9});
    EXPECT_EQ(stage.getComponent<Engine>()->thrust, 42.0f);
    EXPECT_EQ(stage.name, "stage");
    EXPECT_EQ(source.transform().child(1)->localPosition(), glm::vec3(0));
}

}  // namespace

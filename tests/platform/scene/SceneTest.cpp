/*
 * Drives the scene's frame loop and checks which hooks run, in what order, and when changes made
 * inside a hook take effect. The fixture holds one scene and one log that the probes write to; its
 * frame() clears the log, runs one update and returns the entries, so an expected list covers a
 * single frame. Actions attached to a probe create, switch or destroy objects in the middle of a
 * frame, which is where the order of the scene's steps matters.
 */
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Writes "tag:Start" / "tag:Update" to a shared log and runs optional actions in its hooks.
struct Probe : ComponentOf<Probe> {
    // The log is borrowed, not owned, and cloned probes write to the same one, so it must outlive
    // every hook call.
    Probe(std::vector<std::string>* log, std::string tag, int order = 0)
        : log(log), tag(std::move(tag)), order(order) {}
    void Start() override {
        log->push_back(tag + ":Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        log->push_back(tag + ":Update");
        // Counted before the action runs, so an action sees updates == 1 during its first Update
        // and can use that to act just once.
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    int executionOrder() const override { return order; }

    std::vector<std::string>* log;
    std::string tag;
    int order;
    int updates = 0;
    std::function<void(Probe&)> onStart, onUpdate;
};

class SceneTest : public ::testing::Test {
protected:
    Scene scene;
    std::vector<std::string> log;

    Probe& probe(GameObject& o, std::string tag, int order = 0) {
        return o.addComponent<Probe>(&log, std::move(tag), order);
    }
    // Returns a copy of the log, so a result that has been kept is not changed by a later frame.
    std::vector<std::string> frame() {
        log.clear();
        scene.update();
        return log;
    }
    using Log = std::vector<std::string>;
};

// ---- Start and Update ----

TEST_F(SceneTest, StartRunsOnceBeforeTheFirstUpdate) {
    auto& p = probe(scene.createObject("a"), "a");
    EXPECT_EQ(frame(), (Log{"a:Start", "a:Update"}));
    EXPECT_TRUE(p.started());
    EXPECT_EQ(frame(), (Log{"a:Update"}));
    EXPECT_EQ(frame(), (Log{"a:Update"}));
    EXPECT_EQ(scene.frameCount(), 3);
}

TEST_F(SceneTest, StartsOfAFrameAllRunBeforeItsUpdates) {
    probe(scene.createObject("a"), "a");
    probe(scene.createObject("b"), "b");
    EXPECT_EQ(frame(), (Log{"a:Start", "b:Start", "a:Update", "b:Update"}));
}

TEST_F(SceneTest, InactiveOrDisabledComponentsWaitToStart) {
    GameObject& parent = scene.createObject("parent");
    GameObject& child = parent.createChild("child");
    // The two probes are held back in different ways: c by its inactive parent, d by its own
    // enabled flag.
    auto& c = probe(child, "c");
    auto& d = probe(scene.createObject("d"), "d");
    parent.setActive(false);
    d.enabled = false;

    EXPECT_EQ(frame(), Log{});
    EXPECT_EQ(frame(), Log{});
    EXPECT_FALSE(c.started());
    EXPECT_FALSE(d.started());

    parent.setActive(true);
    EXPECT_EQ(frame(), (Log{"c:Start", "c:Update"}));
    d.enabled = true;
    // The whole Start pass comes before the Update pass, so d starts ahead of c's Update although
    // c is earlier in the tree.
    EXPECT_EQ(frame(), (Log{"d:Start", "c:Update", "d:Update"}));

    // Switched off after starting: no hooks, and no second Start when back on.
    parent.setActive(false);
    EXPECT_EQ(frame(), (Log{"d:Update"}));
    parent.setActive(true);
    EXPECT_EQ(frame(), (Log{"c:Update", "d:Update"}));
}

TEST_F(SceneTest, ComponentsAddedDuringAFrameStartInTheNext) {
    GameObject& a = scene.createObject("a");
    auto& spawner = probe(a, "a");
    spawner.onUpdate = [&](Probe& self) {
        // Without this guard each later frame would add three more probes.
        if (self.updates != 1) return;
        probe(self.gameObject(), "same-object");
        probe(scene.createObject("new-root"), "new-root");
        probe(self.gameObject().createChild("new-child"), "new-child");
    };
    EXPECT_EQ(frame(), (Log{"a:Start", "a:Update"}));
    // The order follows the tree, not creation: new-child was made last but lies under a, so it
    // runs before the separate root new-root.
    EXPECT_EQ(frame(), (Log{"same-object:Start", "new-child:Start", "new-root:Start", "a:Update",
                            "same-object:Update", "new-child:Update", "new-root:Update"}));
}

TEST_F(SceneTest, SwitchedOnLateInAFrameWaitsForTheNextOne) {
    // Created first to be first among the roots, although its probe is added last.
    GameObject& b = scene.createObject("b");
    auto& a = probe(scene.createObject("a"), "a");
    auto& c = probe(scene.createObject("c"), "c");
    probe(b, "b");
    b.setActive(false);
    c.enabled = false;
    // "b" comes before "a" and was inactive when the frame began; "c" comes after "a" but
    // has missed Start: neither may see Update before Start.
    a.onUpdate = [&](Probe&) {
        b.setActive(true);
        c.enabled = true;
    };
    EXPECT_EQ(frame(), (Log{"a:Start", "a:Update"}));
    EXPECT_EQ(frame(), (Log{"b:Start", "c:Start", "b:Update", "a:Update", "c:Update"}));
}

TEST_F(SceneTest, DeactivatedEarlierInAFrameIsSkipped) {
    auto& a = probe(scene.createObject("a"), "a");
    GameObject& b = scene.createObject("b");
    probe(b.createChild("b1"), "b1");
    frame();
    // b1 is still due in this frame when its parent goes inactive, so activity has to be checked
    // again as each component is reached.
    a.onUpdate = [&](Probe&) { b.setActive(false); };
    EXPECT_EQ(frame(), (Log{"a:Update"}));
}

// ---- Order ----

TEST_F(SceneTest, ClockThenManagerThenTreeOrder) {
    GameObject& ui = scene.createObject("ui");
    probe(ui, "ui");
    probe(ui.createChild("button"), "button");
    probe(ui.createChild("label"), "label");
    GameObject& app = scene.createObject("app");
    // This probe and app-late share an object but run far apart, because execution order is
    // compared first and tree position only settles ties.
    probe(app, "manager", Component::ExecutionOrderManager);
    probe(app, "app-late");
    GameObject& time = app.createChild("time");
    probe(time, "clock", Component::ExecutionOrderClock);
    probe(time, "time-late");
    probe(scene.createObject("sky"), "sky");

    // The clock sits deepest in the app branch yet runs first, then the manager. The rest all have
    // order 0 and follow the tree depth first: ui with its children, then app, time and sky.
    const Log updates = {"clock:Update", "manager:Update",  "ui:Update",        "button:Update",
                         "label:Update", "app-late:Update", "time-late:Update", "sky:Update"};
    Log expected;
    // Starts must come in the same order as updates, so the list is derived: "clock:Update" is cut
    // at the colon and becomes "clock:Start".
    for (const auto& u : updates) expected.push_back(u.substr(0, u.find(':')) + ":Start");
    expected.insert(expected.end(), updates.begin(), updates.end());
    EXPECT_EQ(frame(), expected);
    EXPECT_EQ(frame(), updates);
}

TEST_F(SceneTest, InactiveParentSkipsItsWholeBranch) {
    GameObject& a = scene.createObject("a");
    probe(a, "a");
    GameObject& b = a.createChild("b");
    probe(b, "b");
    probe(b.createChild("b1").createChild("b2"), "b2");
    probe(a.createChild("c"), "c");
    frame();
    b.setActive(false);
    EXPECT_EQ(frame(), (Log{"a:Update", "c:Update"}));
}

// ---- destroy ----

TEST_F(SceneTest, DestroyOutsideAFrameIsImmediate) {
    GameObject& a = scene.createObject("a");
    scene.createObject("b");
    a.createChild("a1");
    // The reference a is dead after this call, so the checks below ask the scene alone.
    scene.destroy(a);
    ASSERT_EQ(scene.rootCount(), 1u);
    EXPECT_EQ(scene.root(0)->name, "b");
    EXPECT_EQ(scene.find("a1"), nullptr);
}

TEST_F(SceneTest, DestroyDuringAFrameRemovesAfterUpdates) {
    GameObject& a = scene.createObject("a");
    auto& pa = probe(a, "a");
    GameObject& b = scene.createObject("b");
    probe(b, "b");
    probe(b.createChild("b1"), "b1");
    frame();
    // "a" destroys "b" (later in the order) and itself: both still finish the frame.
    pa.onUpdate = [&](Probe& self) {
        scene.destroy(b);
        scene.destroy(self.gameObject());
        scene.destroy(self.gameObject());  // twice is harmless
        // Queued objects stay in the tree until the updates are done, so both roots are still
        // counted here.
        EXPECT_EQ(scene.rootCount(), 2u);
    };
    EXPECT_EQ(frame(), (Log{"a:Update", "b:Update", "b1:Update"}));
    EXPECT_EQ(scene.rootCount(), 0u);
    EXPECT_EQ(frame(), Log{});
}

TEST_F(SceneTest, DestroyingAnObjectAndItsDescendantsInOneFrame) {
    // Every order of queueing an ancestor and its descendants must free each exactly once.
    const std::vector<std::vector<const char*>> orders = {
        {"a", "a1", "a11"}, {"a11", "a1", "a"}, {"a1", "a", "a11"}, {"a11", "a"}};
    for (const auto& order : orders) {
        Scene s;
        GameObject& a = s.createObject("a");
        a.createChild("a1").createChild("a11");
        s.createObject("keep");
        auto& killer = s.createObject("killer").addComponent<Probe>(&log, "k");
        killer.onUpdate = [&](Probe&) {
            // Dereferencing the result of find relies on queued objects staying in the tree: "a11"
            // can still be found after its ancestor "a" was queued.
            for (const char* n : order) s.destroy(*s.find(n));
        };
        s.update();
        // Of the three roots a, keep and killer, only a and its branch go.
        ASSERT_EQ(s.rootCount(), 2u);
        EXPECT_EQ(s.root(0)->name, "keep");
        EXPECT_EQ(s.find("a11"), nullptr);
    }
}

TEST_F(SceneTest, QueuedObjectMovedAwayStillGoesAndTheRestStays) {
    GameObject& a = scene.createObject("a");
    GameObject& a1 = a.createChild("a1");
    GameObject& b = scene.createObject("b");
    auto& k = probe(scene.createObject("k"), "k");
    k.onUpdate = [&](Probe&) {
        // Queued under a, then moved under b before the frame ends: the removal must follow the
        // object itself, not the place it had when it was queued.
        scene.destroy(a1);
        a1.transform().setParent(&b.transform());
    };
    frame();
    EXPECT_EQ(a.transform().childCount(), 0u);
    EXPECT_EQ(b.transform().childCount(), 0u);
    EXPECT_EQ(scene.rootCount(), 3u);
}

TEST_F(SceneTest, DestroyImmediateDuringAFrameSkipsTheRemovedComponents) {
    auto& a = probe(scene.createObject("a"), "a");
    GameObject& b = scene.createObject("b");
    probe(b, "b");
    probe(b.createChild("b1"), "b1");
    probe(scene.createObject("c"), "c");
    frame();
    // Frees b while its probes are still due in the running frame, so the loop must drop them
    // rather than call into freed memory. The action may run only once, since b is a dead
    // reference afterwards.
    a.onUpdate = [&](Probe&) { scene.destroyImmediate(b); };
    EXPECT_EQ(frame(), (Log{"a:Update", "c:Update"}));
    EXPECT_EQ(scene.rootCount(), 2u);
    EXPECT_EQ(scene.find("b1"), nullptr);
}

TEST_F(SceneTest, DestroyImmediateByChildIndexReexaminesTheSameIndex) {
    // The pattern of deleting matching children in place while walking them by index.
    GameObject& model = scene.createObject("model");
    for (const char* n : {"ship", "ship", "cloud", "ship", "ring"}) model.createChild(n);
    auto& k = probe(scene.createObject("k"), "k");
    k.onStart = [&](Probe&) {
        // The count is read again on each pass because removal shifts later children down. Index 0
        // loses two ships and then holds cloud; index 1 loses a ship and then holds ring, leaving
        // two children.
        for (std::size_t i = 0; i < model.transform().childCount();) {
            GameObject& c = model.transform().child(i)->gameObject();
            if (c.name == "ship")
                scene.destroyImmediate(c);
            else
                ++i;
        }
    };
    frame();
    ASSERT_EQ(model.transform().childCount(), 2u);
    EXPECT_EQ(model.transform().child(0)->gameObject().name, "cloud");
    EXPECT_EQ(model.transform().child(1)->gameObject().name, "ring");
}

// ---- instantiate ----

TEST_F(SceneTest, InstantiateCopiesDeepWithUnstartedComponents) {
    Scene templates;
    GameObject& t = templates.createObject("rocket");
    t.transform().setLocalPosition({0, 5, 0});
    auto& tp = t.addComponent<Probe>(&log, "rocket", 3);
    GameObject& stage = t.createChild("stage");
    // Disabled so that the copy must carry the flag over; it also keeps the stage out of the logs
    // below.
    stage.addComponent<Probe>(&log, "stage").enabled = false;
    templates.update();  // the template's own components have started
    ASSERT_TRUE(tp.started());

    GameObject& pad = scene.createObject("pad");
    pad.transform().setLocalPosition({100, 0, 0});
    GameObject& copy = scene.instantiate(t, &pad.transform());
    EXPECT_EQ(copy.scene(), &scene);
    EXPECT_EQ(copy.transform().parent(), &pad.transform());
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(0, 5, 0));  // local placement kept
    // The pad's position (100, 0, 0) plus the kept local offset (0, 5, 0).
    EXPECT_EQ(copy.transform().position(), glm::vec3(100, 5, 0));

    Probe* cp = copy.getComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_NE(cp, &tp);
    EXPECT_FALSE(cp->started());
    EXPECT_EQ(cp->order, 3);
    EXPECT_EQ(cp->tag, "rocket");
    EXPECT_EQ(&cp->gameObject(), &copy);
    Probe* sp = copy.transform().child(0)->gameObject().getComponent<Probe>();
    ASSERT_NE(sp, nullptr);
    EXPECT_FALSE(sp->enabled);

    // The copy runs in its new scene; the template is untouched.
    cp->tag = "copy";
    EXPECT_EQ(frame(), (Log{"copy:Start", "copy:Update"}));
    EXPECT_EQ(tp.tag, "rocket");
    // The single update is the one run on templates above; frame() only advances the fixture's
    // scene.
    EXPECT_EQ(tp.updates, 1);
    EXPECT_EQ(t.transform().childCount(), 1u);
}

TEST_F(SceneTest, InstantiateDuringAFrameStartsNextFrame) {
    GameObject& templ = scene.createObject("template");
    probe(templ, "t");
    // The template lives in the running scene, so it is switched off to keep its own probe silent;
    // the copy takes over that flag and has to be switched on.
    templ.setActive(false);
    auto& spawner = probe(scene.createObject("spawner"), "s");
    spawner.onUpdate = [&](Probe& self) {
        if (self.updates != 1) return;
        GameObject& c = scene.instantiate(templ);
        c.setActive(true);
        c.getComponent<Probe>()->tag = "copy";
    };
    EXPECT_EQ(frame(), (Log{"s:Start", "s:Update"}));
    // The copy became the last root, so its Update follows the spawner's, but its Start still
    // comes ahead of all updates.
    EXPECT_EQ(frame(), (Log{"copy:Start", "s:Update", "copy:Update"}));
}

// ---- Robustness of the loop ----

TEST_F(SceneTest, ThrowingHookDoesNotStopTheFrame) {
    auto& bad = probe(scene.createObject("bad"), "bad");
    probe(scene.createObject("good"), "good");
    // The probe logs before calling the action, so bad:Update appears although the hook throws. It
    // appears again in the second frame, which shows that a throw does not disable the component.
    bad.onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    EXPECT_EQ(frame(), (Log{"bad:Start", "good:Start", "bad:Update", "good:Update"}));
    EXPECT_EQ(frame(), (Log{"bad:Update", "good:Update"}));
}

TEST_F(SceneTest, UpdateFromInsideAFrameIsIgnored) {
    auto& a = probe(scene.createObject("a"), "a");
    a.onUpdate = [&](Probe&) { scene.update(); };
    EXPECT_EQ(frame(), (Log{"a:Start", "a:Update"}));
    // The nested call neither runs hooks nor counts as a frame; if it did, the action would call
    // itself without end.
    EXPECT_EQ(scene.frameCount(), 1);
}

TEST_F(SceneTest, FindSearchesDepthFirstOverRoots) {
    GameObject& a = scene.createObject("a");
    GameObject& target = a.createChild("x").createChild("target");
    scene.createObject("target");
    // The match two levels below the first root wins over the later root of the same name, since a
    // branch is searched to its end before the next root.
    EXPECT_EQ(scene.find("target"), &target);
    EXPECT_EQ(scene.find("nothing"), nullptr);
    EXPECT_EQ(scene.root(5), nullptr);
}

}  // namespace

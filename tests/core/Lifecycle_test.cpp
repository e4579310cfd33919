/*
 * Checks when components receive their hooks, by comparing the shared recorder log with an exact
 * expected sequence after each action. Tests usually act, advance some frames and then take the
 * log, so a forgotten take() would carry old entries into the next comparison. The later tests
 * cover what rests on the same object life: copying a subtree, calls by name or after a delay, and
 * references to destroyed components.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "CoreFixture.h"

using namespace hl;
using namespace hl::test;

TEST(Lifecycle, SceneObjectsWakeBeforeAnyStartAndRespectExecutionOrder) {
    CoreFixture f;
    // Without this, b would have no reason to come before a, which is listed first in the scene.
    f.engine->registry().setExecutionOrder({{"EarlyRecorder", -10}});
    f.write("scenes/A.json", R"({"objects": [
        {"name": "a", "components": [{"type": "Recorder"}]},
        {"name": "b", "components": [{"type": "EarlyRecorder"}]},
        {"name": "off", "active": false, "components": [{"type": "Recorder"}]}]})");
    f.engine->scenes().loadNow("A");
    EXPECT_EQ(f.take(), (std::vector<std::string>{"b.awake", "b.onEnable", "a.awake", "a.onEnable"}));
    f.frames(1);
    // 1/60 s is less than one physics step: no fixedUpdate in the first frame.
    EXPECT_EQ(f.take(), (std::vector<std::string>{"b.start", "a.start", "b.update", "a.update", "b.lateUpdate",
                                                  "a.lateUpdate"}));
    // The inactive object wakes only when switched on, and starts before its first update.
    f.engine->scene().find("off", true)->setActive(true);
    EXPECT_EQ(f.take(), (std::vector<std::string>{"off.awake", "off.onEnable"}));
    f.frames(1);
    auto e = f.take();
    // A missing entry gives e.size(), so the first check below would pass if only the update were
    // absent; the second proves that the start was really logged.
    auto pos = [&](const std::string& s) { return std::find(e.begin(), e.end(), s) - e.begin(); };
    EXPECT_LT(pos("off.start"), pos("off.update"));
    EXPECT_LT(pos("off.start"), static_cast<long>(e.size()));
}

TEST(Lifecycle, ObjectCreatedDuringPlayStartsNextFlushAndDestroyIsDeferred) {
    CoreFixture f;
    f.engine->scenes().loadNow("Empty");  // unknown scene: stays in the blank one
    GameObject* o = f.engine->scene().createObject("late");
    o->addComponent<Recorder>();
    EXPECT_EQ(f.take(), (std::vector<std::string>{"late.awake", "late.onEnable"}));
    f.frames(1);
    // No fixedUpdate yet: one frame is 1/60 s, about 0.017 s, and a physics step takes 0.02 s.
    EXPECT_EQ(f.take(), (std::vector<std::string>{"late.start", "late.update", "late.lateUpdate"}));

    Ref<GameObject> ref(o);
    f.engine->destroy(o);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    f.frames(1);
    EXPECT_FALSE(ref);
    // The second frame brings the clock to about 0.033 s, so one physics step is due. The object
    // still gets its whole last frame before it is disabled and destroyed.
    EXPECT_EQ(f.take(), (std::vector<std::string>{"late.fixedUpdate", "late.update", "late.lateUpdate", "late.onDisable",
                                                  "late.onDestroy"}));
}

TEST(Lifecycle, DisableAndDeactivateHooks) {
    CoreFixture f;
    GameObject* parent = f.engine->scene().createObject("p");
    GameObject* child = f.engine->scene().createObject("c", parent);
    auto* r = child->addComponent<Recorder>();
    f.frames(1);
    // Drops the wake and start entries, so that the final comparison holds only the switching.
    f.take();
    r->setEnabled(false);
    r->setEnabled(true);
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    f.frames(1);  // no update while inactive
    parent->setActive(true);
    // The first pair comes from the component's own switch, the second from the parent's. A
    // physics step fell due in the frame between them, yet no fixedUpdate or update was logged.
    EXPECT_EQ(f.take(), (std::vector<std::string>{"c.onDisable", "c.onEnable", "c.onDisable", "c.onEnable"}));
}

TEST(Lifecycle, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
    CoreFixture f;
    GameObject* outside = f.engine->scene().createObject("outside");
    GameObject* root = f.engine->scene().createObject("root");
    GameObject* inner = f.engine->scene().createObject("inner", root);
    auto* r = root->addComponent<Recorder>();
    // This reference points inside the copied subtree and must lead to the new inner object; the
    // one set on inner below points outside it and must stay as it is.
    r->other = inner;
    r->value = 7;
    auto* ri = inner->addComponent<Recorder>();
    ri->other = outside;

    GameObject* copy = f.engine->instantiate(*root, {5, 0});
    auto* rc = copy->getComponent<Recorder>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->value, 7);
    ASSERT_TRUE(rc->other);
    EXPECT_NE(rc->other.get(), inner);
    EXPECT_EQ(rc->other.get(), copy->findChild("inner"));
    EXPECT_EQ(copy->findChild("inner")->getComponent<Recorder>()->other.get(), outside);
    EXPECT_FLOAT_EQ(copy->position().x, 5.0f);
}

TEST(Lifecycle, OperationsByNameAndDelayedCalls) {
    CoreFixture f;
    GameObject* o = f.engine->scene().createObject("o");
    auto* r = o->addComponent<Recorder>();
    f.frames(1);
    f.take();
    EXPECT_TRUE(r->callOperation("Poke"));
    EXPECT_FALSE(r->callOperation("Nope"));
    r->invoke("Poke", 0.5);
    EXPECT_TRUE(r->isInvoking("Poke"));
    // 29 frames are about 0.483 s, just short of the 0.5 s delay; the two further frames below
    // reach about 0.517 s.
    f.frames(29);
    auto e = f.take();
    EXPECT_EQ(std::count(e.begin(), e.end(), "o.Poke"), 1);  // the direct call only
    f.frames(2);
    e = f.take();
    EXPECT_EQ(std::count(e.begin(), e.end(), "o.Poke"), 1);
    EXPECT_FALSE(r->isInvoking("Poke"));

    // Repeating calls stop when the object is switched off.
    r->invokeRepeating("Poke", 0.0, 0.1);
    // 13 frames are about 0.217 s, room for calls near 0, 0.1 and 0.2 s; asking for at least two
    // leaves slack for rounding at the edges.
    f.frames(13);
    e = f.take();
    EXPECT_GE(std::count(e.begin(), e.end(), "o.Poke"), 2);
    o->setActive(false);
    o->setActive(true);
    // Half a second would hold about five more calls, so a count of zero shows that switching the
    // object back on does not revive the repetition.
    f.frames(30);
    e = f.take();
    EXPECT_EQ(std::count(e.begin(), e.end(), "o.Poke"), 0);
}

TEST(Lifecycle, RefTurnsNullWhenComponentIsDestroyed) {
    CoreFixture f;
    GameObject* o = f.engine->scene().createObject("o");
    Ref<Recorder> ref(o->addComponent<Recorder>());
    // As with whole objects, removal is complete once the frame has run, so the checks come after
    // it.
    f.engine->destroy(ref.get());
    f.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
}

// getComponent<T> and activeInHierarchy answer from memory: these cases
// change the object under a remembered answer and check the answer follows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "CoreFixture.h"

using namespace hl;
using namespace hl::test;

namespace {

// A second, unrelated interface, reached by cast from a component.
class Marker {
public:
    virtual ~Marker() = default;
};
class MarkedRecorder : public Recorder, public Marker {};

}  // namespace

TEST(LookupCache, ComponentAnswerFollowsAddDestroyAndRemove) {
    CoreFixture f;
    GameObject* o = f.engine->scene().createObject("o");
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);  // "none" is remembered too
    EXPECT_EQ(o->getComponent<Marker>(), nullptr);

    auto* first = o->addComponent<Recorder>();
    EXPECT_EQ(o->getComponent<Recorder>(), first);
    EXPECT_EQ(o->getComponent<Marker>(), nullptr);

    auto* marked = o->addComponent<MarkedRecorder>();
    EXPECT_EQ(o->getComponent<Recorder>(), first);  // still the first in the list
    EXPECT_EQ(o->getComponent<Marker>(), static_cast<Marker*>(marked));
    EXPECT_EQ(o->getComponent<MarkedRecorder>(), marked);

    // Destruction waits for the end of the frame; then the next match answers.
    f.engine->destroy(first);
    EXPECT_EQ(o->getComponent<Recorder>(), first);
    f.frames(1);
    EXPECT_EQ(o->getComponent<Recorder>(), marked);

    o->removeComponent(marked);
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(o->getComponent<Marker>(), nullptr);
}

TEST(LookupCache, HierarchyActivityFollowsSwitchesAndReparenting) {
    CoreFixture f;
    Scene& s = f.engine->scene();
    GameObject* a = s.createObject("a");
    GameObject* b = s.createObject("b", a);
    GameObject* c = s.createObject("c", b);
    GameObject* off = s.createObject("off");
    off->setActive(false);

    struct Step {
        const char* what;
        std::function<void()> act;
        bool a, b, c;
    };
    const Step steps[] = {
        {"all on", [] {}, true, true, true},
        {"middle off", [&] { b->setActive(false); }, true, false, false},
        {"top off too", [&] { a->setActive(false); }, false, false, false},
        {"middle on under an off top", [&] { b->setActive(true); }, false, false, false},
        {"top on", [&] { a->setActive(true); }, true, true, true},
        {"leaf under an off root", [&] { c->setParent(off); }, true, true, false},
        {"leaf back to a root", [&] { c->setParent(nullptr); }, true, true, true},
        {"leaf back under the middle", [&] { c->setParent(b); }, true, true, true},
        {"middle and leaf under an off root", [&] { b->setParent(off); }, true, false, false},
        {"off root on", [&] { off->setActive(true); }, true, true, true},
    };
    for (const Step& st : steps) {
        st.act();
        EXPECT_EQ(a->activeInHierarchy(), st.a) << st.what;
        EXPECT_EQ(b->activeInHierarchy(), st.b) << st.what;
        EXPECT_EQ(c->activeInHierarchy(), st.c) << st.what;
    }
    // A copy of a switched-off subtree comes in switched off.
    b->setActive(false);
    GameObject* copy = f.engine->instantiate(*b, {0, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeInHierarchy());
}

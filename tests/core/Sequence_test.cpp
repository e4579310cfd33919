/*
 * Checks when a component's coroutine sequences resume from each kind of wait, and what ends them
 * early. The Runner coroutines append a word to steps as they pass each point, so a test starts
 * some, advances frames through the fixture and compares the log. A body runs inside startSequence
 * up to its first wait; whatever follows that wait needs further frames. GoogleTest builds a new
 * fixture for each test, so the log starts empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "CoreFixture.h"

using namespace hl;
using namespace hl::test;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> steps;
    Task waitGame(double s) {
        steps.push_back("begin");
        co_await WaitSeconds{s};
        steps.push_back("game");
    }
    Task waitReal(double s) {
        co_await WaitRealSeconds{s};
        steps.push_back("real");
    }
    Task nested() {
        steps.push_back("outer");
        co_await inner();
        steps.push_back("outer-after");
    }
    Task inner() {
        co_await NextFrame{};
        steps.push_back("inner");
        co_await WaitFrames{2};
        steps.push_back("inner-done");
    }
    Task fixedSteps(int n) {
        for (int i = 0; i < n; ++i) {
            co_await WaitFixedStep{};
            steps.push_back("step");
        }
    }
    Task until(const bool* flag) {
        // The lambda copies the pointer, not the bool, so a change made by the test after the
        // start is seen. The bool must outlive the wait.
        co_await WaitUntil{[flag] { return *flag; }};
        steps.push_back("until");
    }
    Task stopsItself() {
        steps.push_back("a");
        // Stopping does not cut the running body short: it goes on to the next co_await and is not
        // resumed from there.
        stopAllSequences();
        co_await NextFrame{};
        steps.push_back("never");
    }
};

struct SequenceTest : ::testing::Test {
    CoreFixture f;
    GameObject* o = nullptr;
    Runner* r = nullptr;
    void SetUp() override {
        f.engine->registry().add<Runner>("Runner");
        o = f.engine->scene().createObject("o");
        r = o->addComponent<Runner>();
    }
};

}  // namespace

TEST_F(SequenceTest, GameTimeWaitsStandStillAtScaleZeroWhileRealTimeWaitsRun) {
    f.engine->clock().setTimeScale(0.0f);
    r->startSequence(r->waitGame(0.5));
    r->startSequence(r->waitReal(0.5));
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));  // ran at once up to its wait
    f.frames(120);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin", "real"}));
    f.engine->clock().setTimeScale(1.0f);
    // The game wait must still need its full 0.5 s here, as the 120 frames at scale zero added
    // nothing to it.
    f.frames(31);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin", "real", "game"}));
}

TEST_F(SequenceTest, NestedSequencesRunInOrder) {
    r->startSequence(r->nested());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"outer"}));
    f.frames(1);
    EXPECT_EQ(r->steps.back(), "inner");
    // WaitFrames{2} began in the first frame, so the second logs nothing and the third ends it.
    // The outer body then continues in that same third frame.
    f.frames(1);
    EXPECT_EQ(r->steps.back(), "inner");
    f.frames(1);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"outer", "inner", "inner-done", "outer-after"}));
    EXPECT_EQ(f.engine->sequences().countFor(r), 0u);
}

TEST_F(SequenceTest, DeactivationAndDestructionStopSequences) {
    r->startSequence(r->waitGame(0.1));
    r->startSequence(r->nested());
    // Two, not three: the inner task awaited by nested() is not counted as a sequence of its own.
    EXPECT_EQ(f.engine->sequences().countFor(r), 2u);
    o->setActive(false);
    EXPECT_EQ(f.engine->sequences().countFor(r), 0u);
    o->setActive(true);
    // Reactivating the object does not bring back the dropped sequences, so the log keeps only
    // what ran before their first waits.
    f.frames(30);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin", "outer"}));

    // An inactive component cannot start one at all.
    o->setActive(false);
    EXPECT_FALSE(r->startSequence(r->waitGame(0.1)));
    o->setActive(true);

    r->startSequence(r->waitGame(0.1));
    f.engine->destroy(o);
    f.frames(1);
    EXPECT_EQ(f.engine->sequences().count(), 0u);
}

TEST_F(SequenceTest, StopOneStopAllAndSelfStop) {
    auto a = r->startSequence(r->waitGame(0.1));
    r->startSequence(r->waitReal(0.1));
    r->stopSequence(a);
    EXPECT_FALSE(f.engine->sequences().isRunning(a));
    f.frames(10);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin", "real"}));
    r->steps.clear();
    r->startSequence(r->stopsItself());
    f.frames(3);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"a"}));
}

TEST_F(SequenceTest, FixedStepAndConditionWaits) {
    r->startSequence(r->fixedSteps(3));
    f.frames(1, 0.02);
    f.frames(1, 0.02);
    // Each 0.02 s frame yields one fixed step, so two of the three waits are over and the third is
    // left pending.
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "step"), 2);
    f.engine->clock().setTimeScale(0.0f);
    f.frames(10, 0.02);
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "step"), 2);
    f.engine->clock().setTimeScale(1.0f);

    bool flag = false;
    r->startSequence(r->until(&flag));
    f.frames(5);
    // Counted by word because the pending third "step" may be logged during these frames too.
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "until"), 0);
    flag = true;
    f.frames(1);
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "until"), 1);
}

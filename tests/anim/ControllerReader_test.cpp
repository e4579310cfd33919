/*
 * Feeds small JSON documents to the controller and timeline readers and checks both what comes out
 * and what the log says when nothing does. A good document must yield resolved data: state names
 * turned into indexes, frame numbers into seconds, events into time order. A bad one must give an
 * empty result and a single log line holding the path of the wrong field, such as states[0].clip.
 * Because lines are counted, logStart is moved forward before a failing read that follows other
 * reads in the same test.
 */
#include <gtest/gtest.h>

#include "anim/AnimFixture.h"
#include "platform/anim/AnimatorControllerReader.h"
#include "platform/anim/TimelineAssetReader.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

using json = nlohmann::json;

class ControllerReaderTest : public AnimTest {};

// The expected numbers all come from this one document, so a change to it moves several of them.
// Clip "idle" has plain sprite names and a frameRate, so a frame lasts 1/8 s; "land" gives each
// frame its duration, 0.25 + 0.5 = 0.75 s. Keys and events may be placed by time or by frame, a
// frame meaning the second at which it starts.
TEST_F(ControllerReaderTest, ReadsFramesCurvesEventsAndTransitions) {
    auto c = AnimatorControllerReader::read(json::parse(R"({
        "sheet": "chicken",
        "parameters": [{"name": "jump", "type": "trigger"}, {"name": "lives", "type": "int", "default": 3},
                       {"name": "speed", "type": "float", "default": 0.5}, {"name": "land", "type": "bool", "default": true}],
        "clips": [{"name": "idle", "frameRate": 8, "frames": ["chicken/idle_0", "chicken/idle_1"]},
                  {"name": "land", "frames": [{"sprite": "a", "duration": 0.25}, {"sprite": "b", "duration": 0.5}],
                   "curves": {"position": [{"frame": 1, "value": [0, 1]}, {"time": 0, "value": [0, 0]}]},
                   "events": [{"frame": 1, "operation": "Ping"}, {"time": 0.1, "operation": "Count", "int": 2}]}],
        "states": [{"name": "Idle", "clip": "idle"}, {"name": "Land", "clip": "land", "loop": false, "speed": 2}],
        "defaultState": "Land",
        "transitions": [{"from": "Any State", "to": "Idle", "conditions": [{"parameter": "jump", "mode": "If"}]},
                        {"from": "Land", "to": "Idle", "hasExitTime": true, "exitTime": 0.5}]})"),
                                            "test.json");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->defaultState, 1);
    EXPECT_EQ(c->parameters[1].defaultInt, 3);
    EXPECT_FLOAT_EQ(c->parameters[2].defaultFloat, 0.5f);
    EXPECT_TRUE(c->parameters[3].defaultBool);
    const AnimationClip& idle = c->clips[0];
    EXPECT_DOUBLE_EQ(idle.length, 0.25);
    // A frame covers the span from its start up to, but not including, the next start: 0.124 s is
    // still frame 0, and 0.125 s is already frame 1.
    EXPECT_EQ(idle.frameAt(0.124), 0);
    EXPECT_EQ(idle.frameAt(0.125), 1);
    EXPECT_EQ(idle.frameAt(0.25), 1);  // the end still shows the last frame
    const AnimationClip& land = c->clips[1];
    EXPECT_DOUBLE_EQ(land.length, 0.75);
    // Keys sort by time; frame 1 starts at 0.25 s.
    EXPECT_FLOAT_EQ(land.position.sample(0.125).y, 0.5f);
    ASSERT_EQ(land.events.size(), 2u);
    EXPECT_EQ(land.events[0].operation, "Count");  // by time, not file order
    EXPECT_EQ(land.events[0].argument.intValue, 2);
    EXPECT_DOUBLE_EQ(land.events[1].time, 0.25);
    // Transitions from "Any State" are kept in a list of their own, while the one that leaves Land
    // is found under that state.
    EXPECT_EQ(c->anyStateTransitions.size(), 1u);
    EXPECT_EQ(c->states[1].transitions.size(), 1u);
    EXPECT_TRUE(c->animatesPosition);
    EXPECT_FALSE(c->animatesColor);
}

// Letter case and the hyphen make no difference to a choice word: "INT" reads as Int, "ifNot" as
// IfNot and "not-equal" as NotEqual.
TEST_F(ControllerReaderTest, ChoiceWordsReadInAnySpellingAndAWrongOneListsTheWords) {
    auto c = AnimatorControllerReader::read(json::parse(R"({
        "parameters": [{"name": "hit", "type": "Trigger"}, {"name": "lives", "type": "INT"}],
        "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "hit", "mode": "ifNot"},
                                                                {"parameter": "lives", "mode": "not-equal", "value": 2}]}]})"),
                                            "spelling.json");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->parameters[0].type, ParameterType::Trigger);
    EXPECT_EQ(c->parameters[1].type, ParameterType::Int);
    ASSERT_EQ(c->transitions.size(), 1u);
    ASSERT_EQ(c->transitions[0].conditions.size(), 2u);
    EXPECT_EQ(c->transitions[0].conditions[0].mode, ConditionMode::IfNot);
    EXPECT_EQ(c->transitions[0].conditions[1].mode, ConditionMode::NotEqual);

    auto t = TimelineAssetReader::read(
        json::parse(R"({"tracks": [{"type": "Activation", "object": "A", "start": 0, "end": 1, "after": "REVERT"}]})"),
        "cut.json");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tracks[0].kind, TimelineTrackKind::Activation);
    EXPECT_EQ(t->tracks[0].after, AfterPlayback::Revert);

    // Start the log window here, so that the count below sees only what the failing read writes.
    logStart = Log::nextIndex();
    EXPECT_FALSE(AnimatorControllerReader::read(
        json::parse(R"({"parameters": [{"name": "p", "type": "text"}], "states": [{"name": "A"}]})"), "bad.json"));
    auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find(R"(expected one of "trigger", "bool", "int", "float", not "text")"), std::string::npos)
        << lines[0].text;
}

struct BrokenCase {
    const char* doc;
    const char* name;  // the field the one log line must name
};

// WithParamInterface adds GetParam() to the shared fixture, so each row runs as its own test and
// still has logLines().
class BrokenControllerTest : public AnimTest, public ::testing::WithParamInterface<BrokenCase> {};

// The search is for a piece of text: the wording around the path may change, but not the path
// itself, whose indexes count from 0.
TEST_P(BrokenControllerTest, FailsWithOneLineNamingTheField) {
    auto doc = json::parse(GetParam().doc);
    EXPECT_FALSE(AnimatorControllerReader::read(doc, "anim/broken.json"));
    auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("anim/broken.json"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find(GetParam().name), std::string::npos) << lines[0].text;
}

// Some rows rest on less plain rules. One frame at 4 frames per second gives a clip with only
// frame 0 and a length of 0.25 s, so events at frame 1 or at 2 s fall outside it. Sprite names
// without a frameRate have no duration. A transition needs a condition or an exit time. The key
// hasExitTIme must keep its wrong capital, since the row shows that an unknown key is reported. A
// document that is no object has no field to name and is reported as (top).
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenControllerTest,
    ::testing::Values(
        BrokenCase{R"({"states": []})", "states"},
        BrokenCase{R"({"states": [{"name": "A", "clip": "nope"}]})", "states[0].clip"},
        BrokenCase{R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name"},
        BrokenCase{R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState"},
        BrokenCase{R"({"parameters": [{"name": "p", "type": "string"}], "states": [{"name": "A"}]})",
                   "parameters[0].type"},
        BrokenCase{R"({"parameters": [{"name": "p", "type": "int", "default": 1.5}], "states": [{"name": "A"}]})",
                   "parameters[0].default"},
        BrokenCase{R"({"clips": [{"name": "c", "frames": ["a"]}], "states": [{"name": "A"}]})", "clips[0].frames[0]"},
        BrokenCase{R"({"clips": [{"name": "c", "frameRate": 4, "frames": ["a"], "events": [{"frame": 1, "operation": "X"}]}],
                      "states": [{"name": "A"}]})",
                   "clips[0].events[0].frame"},
        BrokenCase{R"({"clips": [{"name": "c", "frameRate": 4, "frames": ["a"], "events": [{"time": 2, "operation": "X"}]}],
                      "states": [{"name": "A"}]})",
                   "clips[0].events[0].time"},
        BrokenCase{R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
                   "transitions[0].conditions"},
        BrokenCase{R"({"states": [{"name": "A"}, {"name": "B"}],
                      "transitions": [{"from": "A", "to": "B", "hasExitTIme": true}]})",
                   "transitions[0].hasExitTIme"},
        BrokenCase{R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "A"}, {"name": "B"}],
                      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "b", "mode": "Greater", "value": 1}]}]})",
                   "transitions[0].conditions[0].mode"},
        BrokenCase{R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}, {"name": "B"}],
                      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "n", "mode": "Equals"}]}]})",
                   "transitions[0].conditions[0].value"},
        BrokenCase{R"({"states": [{"name": "A"}], "transitions": [{"from": "Z", "to": "A", "hasExitTime": true}]})",
                   "transitions[0].from"},
        BrokenCase{R"([1, 2])", "(top)"}),
    NameOf{});

// The timeline reader follows the same rule of one line per failure. The last row gives a position
// key a single number where a pair is needed, and the second has a range that ends before it
// starts.
TEST_F(ControllerReaderTest, BrokenTimelineFieldsAreNamed) {
    struct Case {
        const char* doc;
        const char* field;
    } cases[] = {
        {R"({"tracks": [{"type": "wobble", "object": "A"}]})", "tracks[0].type"},
        {R"({"tracks": [{"type": "activation", "object": "A", "start": 2, "end": 1}]})", "tracks[0].end"},
        {R"({"tracks": [{"type": "signal", "keys": [{"time": 1, "signal": "X"}]}]})", "tracks[0].object"},
        {R"({"tracks": [{"type": "float", "object": "A", "keys": [{"time": 0, "value": 1}]}]})", "tracks[0].operation"},
        {R"({"tracks": [{"type": "position", "object": "A", "keys": [{"time": 0, "value": 1}]}]})",
         "tracks[0].keys[0].value"},
    };
    for (const auto& c : cases) {
        // Without this reset the second pass would also count the first one's line, and ASSERT_EQ
        // would end the test there.
        logStart = Log::nextIndex();
        EXPECT_FALSE(TimelineAssetReader::read(json::parse(c.doc), "cut.json")) << c.doc;
        auto lines = logLines();
        ASSERT_EQ(lines.size(), 1u) << c.doc;
        EXPECT_NE(lines[0].text.find(c.field), std::string::npos) << lines[0].text;
    }
}

}  // namespace
}  // namespace hl::test

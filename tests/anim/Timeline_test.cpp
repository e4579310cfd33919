/*
 * Plays one two-second cutscene through a TimelinePlayer in a running engine and checks on which
 * frame each track acts. The fixture writes the asset, builds the objects its tracks name and
 * records sounds, pings and probe calls; each test then sets the player up, calls play() and runs
 * frames. Because the first frame evaluates time 0, expected frame numbers are one more than
 * sixteen times the key's time.
 */
#include <gtest/gtest.h>

#include "anim/AnimFixture.h"

namespace hl::test {
namespace {

// Two seconds; at 1/16 s per frame, frame n (from 1) evaluates time (n - 1) / 16.
constexpr const char* kCutscene = R"({"duration": 2, "tracks": [
    {"type": "activation", "object": "Door", "start": 0.5, "end": 1.0, "after": "revert"},
    {"type": "activation", "object": "Gate", "start": 1.5, "end": 2},
    {"type": "signal", "object": "Hen", "keys": [{"time": 0.75, "signal": "Count", "int": 4}, {"time": 0, "signal": "Ping"}]},
    {"type": "sound", "keys": [{"time": 1.0, "clip": "cluck"}]},
    {"type": "animation", "object": "Hen", "keys": [{"time": 0.25, "state": "Hop"}]},
    {"type": "position", "object": "Hen/Shadow", "keys": [{"time": 0, "value": [0, 0]}, {"time": 2, "value": [4, 0]}]},
    {"type": "float", "object": "Hen", "operation": "Amount", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]})";

class TimelineTest : public AnimTest {
protected:
    // The files must be written before spawn() and play() read them. Door lies under Director,
    // Gate at the root and Shadow under the hen, so the track paths are looked up in different
    // places. Door starts active and Gate inactive, which lets the end of the timeline show what
    // was restored and what was left.
    TimelineTest() {
        write("anim/cut.json", kCutscene);
        write("anim/hen.json", R"({"states": [{"name": "Idle"}, {"name": "Hop"}]})");
        hen = spawn("anim/hen.json");
        shadow = engine->scene().createObject("Shadow", hen.object);
        gate = engine->scene().createObject("Gate");
        gate->setActive(false);
        director = engine->scene().createObject("Director");
        door = engine->scene().createObject("Door", director);
        player = director->addComponent<TimelinePlayer>();
        system->setSoundHandler([this](const std::string& clip) { sounds.push_back(frame() + ":" + clip); });
        hen.probe->onPing = [this] { pings.push_back(frame()); };
    }
    std::string frame() const { return std::to_string(engine->clock().frame()); }
    int count(const std::string& call) const { return hen.probe->count(call); }

    Animated hen;
    GameObject* shadow;
    GameObject* gate;
    GameObject* director;
    GameObject* door;
    TimelinePlayer* player;
    std::vector<std::string> sounds;
    std::vector<std::string> pings;
};

// By the frame rule, 0.25 s is frame 5, 0.5 s is 9, 0.75 s is 13, 1.0 s is 17 and 1.5 s is 25. A
// key acts on the frame that reaches its time, so the signal at 0 comes on frame 1. The shadow
// moves 4 units in 2 s and is at 2 on frame 17.
TEST_F(TimelineTest, TracksActAtTheirTimesAndStopAtTheEnd) {
    player->play("anim/cut.json");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->duration(), 2.0);
    std::vector<int> doorOpen;
    int countFrame = 0;
    for (int f = 1; f <= 32; ++f) {
        frames(1);
        if (door->activeSelf()) doorOpen.push_back(f);
        if (countFrame == 0 && count("Count:4") == 1) countFrame = f;
        if (f == 4) {
            EXPECT_TRUE(hen.animator->isInState("Idle"));
        }
        if (f == 5) {
            EXPECT_TRUE(hen.animator->isInState("Hop"));  // t = 0.25, shown the same frame
        }
        if (f == 17) {
            EXPECT_FLOAT_EQ(shadow->localPosition().x, 2.0f);
            EXPECT_FALSE(gate->activeSelf());
        }
        if (f == 25) {
            EXPECT_TRUE(gate->activeSelf());
        }
    }
    std::vector<int> expected;
    // The range's end is not part of it: frame 16 is 0.9375 s and still open, while frame 17 is
    // 1.0 s and closed.
    for (int f = 9; f <= 16; ++f) expected.push_back(f);
    EXPECT_EQ(doorOpen, expected);
    EXPECT_EQ(countFrame, 13);
    EXPECT_EQ(pings, (std::vector<std::string>{"1"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"17:cluck"}));
    EXPECT_EQ(count("Amount:0.5"), 1);  // the float track at t = 0.5
    frames(1);  // t = 2: the end
    // At the end: stopped, the door back as it was before play, the gate left on.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    EXPECT_TRUE(door->activeSelf());
    EXPECT_TRUE(gate->activeSelf());
    // More frames after the stop must not fire the signal again.
    frames(8);
    EXPECT_EQ(count("Count:4"), 1);
}

TEST_F(TimelineTest, HoldKeepsTheEndShowingAndLoopStartsOver) {
    player->wrapMode = "hold";
    player->play("anim/cut.json");
    frames(40);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 2.0);
    EXPECT_TRUE(gate->activeSelf());  // its range reaches the end
    // The door is past its range but not yet reverted, since a held timeline is still playing.
    EXPECT_FALSE(door->activeSelf());
    EXPECT_EQ(count("Count:4"), 1);
    EXPECT_EQ(sounds.size(), 1u);

    player->stop();
    player->wrapMode = "loop";
    player->play("anim/cut.json");
    // Frame 77 evaluates 76 / 16 = 4.75 s, which is 0.75 s into the third pass. The Count key is
    // met at 0.75, 2.75 and 4.75 s and the Ping key at 0, 2 and 4 s, three times each on top of
    // the one from the held run.
    frames(1 + 32 + 32 + 12);  // to 4.75 s: three passes begun, the third past 0.75
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(count("Count:4"), 1 + 3);
    EXPECT_EQ(pings.size(), 1u + 3u);
    EXPECT_DOUBLE_EQ(player->time(), 0.75);
}

TEST_F(TimelineTest, BindingsOverridePathsAndAMissingObjectSkipsOnlyItsTrack) {
    auto* other = engine->scene().createObject("OtherDoor");
    player->bind("Door", other);
    gate->setName("Renamed");
    player->setSoundCallback([this](const std::string& clip) { sounds.push_back("own:" + clip); });
    player->play("anim/cut.json");
    frames(10);
    EXPECT_TRUE(other->activeSelf());
    EXPECT_TRUE(door->activeSelf());  // bound away, so never driven
    // Frame 30 is at 1.8125 s, well past the gate's start at 1.5 s. The missing object is still
    // logged just once, not on each frame, and the other tracks have acted. The player's own sound
    // callback takes the place of the system's handler.
    frames(20);
    auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("'Gate'"), std::string::npos) << lines[0].text;
    EXPECT_EQ(sounds, (std::vector<std::string>{"own:cluck"}));
    EXPECT_EQ(count("Count:4"), 1);
}

// With updateUnscaled the player reaches 0.75 s on frame 13 although game time stands still; a
// player left at the default stays at 0 under the same clock.
TEST_F(TimelineTest, ARealTimePlayerMovesAtTimeScaleZero) {
    player->updateUnscaled = true;
    engine->clock().setTimeScale(0.0f);
    player->play("anim/cut.json");
    frames(13);
    EXPECT_EQ(count("Count:4"), 1);
    auto* still = engine->scene().createObject("Still")->addComponent<TimelinePlayer>();
    still->play("anim/cut.json");
    frames(13);
    EXPECT_DOUBLE_EQ(still->time(), 0.0);
}

TEST_F(TimelineTest, AMissingOrBrokenTimelineWritesOneLineAndDoesNotPlay) {
    write("anim/bad.json", R"({"tracks": [{"type": "signal", "object": "Hen", "keys": [{"time": -1, "signal": "Ping"}]}]})");
    // Each asset is tried twice but may log only once, so six calls give three lines, in the order
    // of the first round.
    for (int i = 0; i < 2; ++i) {
        player->play("anim/bad.json");
        player->play("anim/gone.json");
        player->play("../outside.json");
    }
    EXPECT_FALSE(player->isPlaying());
    auto lines = logLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].text.find("tracks[0].keys[0].time"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find("gone.json"), std::string::npos) << lines[1].text;
    EXPECT_NE(lines[2].text.find("outside.json"), std::string::npos) << lines[2].text;
}

TEST_F(TimelineTest, APlayerFromSceneDataStartsOnItsOwn) {
    write("scenes/intro.json", R"({"objects": [
        {"name": "Hen", "components": [{"type": "Probe"}]},
        {"name": "Intro", "components": [{"type": "TimelinePlayer", "asset": "anim/cut.json", "playOnAwake": true,
                                          "wrapMode": "hold"}]}]})");
    engine->scenes().loadNow("intro");
    auto* intro = engine->scene().find("Intro")->getComponent<TimelinePlayer>();
    ASSERT_TRUE(intro);
    // playOnAwake takes effect during the load, before a frame has run. The later 53 frames reach
    // 3.25 s, so only "hold" explains that it still plays.
    EXPECT_TRUE(intro->isPlaying());
    frames(13);
    EXPECT_EQ(engine->scene().find("Hen")->getComponent<Probe>()->count("Count:4"), 1);
    frames(40);
    EXPECT_TRUE(intro->isPlaying());  // held at the end
}

}  // namespace
}  // namespace hl::test

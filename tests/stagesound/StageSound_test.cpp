// What a stage sounds like, read through the driver: the audio section and
// the sound events, and the effects switch and the pause reaching the
// powers' sounds (their slots are switched off when the stage gathers its
// sources).
#include <gtest/gtest.h>

#include <string>

#include "../tutorialshots/DrivenGame.h"
#include "../app/RunGame.h"

namespace hl {
namespace {

using nlohmann::json;

// The tutorial's white chicken: play has begun by frame 300, and its first
// wink is refused until 3 s of play have passed.
constexpr int kPlaying = 300;
constexpr int kWinkReady = 200;  // frames after kPlaying until the wink is back

struct Stage {
    test::TempDir data;
    test::DrivenGame game;
    explicit Stage(bool effects = true)
        : game({"--headless", "--drive", "--scene", "Title", "--data-dir", data.path.string()}) {
        if (!effects) game.send({{"cmd", "set_pref"}, {"key", "inGame.SFX"}, {"bool", false}});
        game.send({{"cmd", "load"}, {"scene", "InGame"}});
        game.step(kPlaying);
    }
    void press(const std::string& key) {
        game.tap(key);
        game.step(2);
    }
    json source(const std::string& object) {
        const json state = game.state();
        for (const json& s : state["audio"]["sources"])
            if (s["object"] == object) return s;
        return nullptr;
    }
    json events(std::uint64_t since) { return game.send({{"cmd", "sounds"}, {"since", since}}); }
    // The kinds of the events of one source and clip, in order.
    std::string kindsOf(const json& answer, const std::string& object, const std::string& clip) {
        std::string kinds;
        for (const json& e : answer["events"])
            if (e["source"] == object && e["clip"] == clip) kinds += (kinds.empty() ? "" : " ") + e["kind"].get<std::string>();
        return kinds;
    }
    std::uint64_t next() { return game.state()["audio"]["nextEvent"].get<std::uint64_t>(); }
};

TEST(StageSound, AudioSectionShowsEverySourceAndEventsNameTheirSource) {
    Stage stage;
    ASSERT_TRUE(stage.game.running());
    json music = stage.source("BGM");
    ASSERT_TRUE(music.is_object());
    EXPECT_EQ(music["group"], "BGM");
    EXPECT_TRUE(music["loop"].get<bool>());
    EXPECT_TRUE(music["playing"].get<bool>());
    EXPECT_FALSE(music["clip"].get<std::string>().empty());
    // The slots of the other chickens are listed although they are switched off.
    json bomb = stage.source("Ability_TimeBomb");
    ASSERT_TRUE(bomb.is_object());
    EXPECT_FALSE(bomb["active"].get<bool>());

    const std::uint64_t before = stage.next();
    const json pressedAt = stage.game.state()["frame"];
    stage.press("K");  // too early: refused
    json answer = stage.events(before);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    ASSERT_FALSE(answer["events"].empty());
    const json& first = answer["events"][0];
    EXPECT_EQ(first["index"], before);
    EXPECT_EQ(first["source"], "Ability_Wink");
    EXPECT_EQ(first["kind"], "Started");
    EXPECT_EQ(first["frame"], pressedAt.get<int>() + 1);  // the key acts in the next frame
    json wink = stage.source("Ability_Wink");
    EXPECT_EQ(wink["clip"], first["clip"]);
    EXPECT_FLOAT_EQ(wink["volume"].get<float>(), 0.5f);
    EXPECT_TRUE(wink["playing"].get<bool>());

    // Asking again from `next` gives nothing new; a bad number is refused.
    EXPECT_TRUE(stage.events(answer["next"].get<std::uint64_t>())["events"].empty());
    for (const json& bad : {json(-1), json("3"), json(1.5)}) {
        json refused = stage.game.send({{"cmd", "sounds"}, {"since", bad}});
        EXPECT_FALSE(refused["ok"].get<bool>()) << bad.dump();
    }
}

TEST(StageSound, EffectsSwitchedOffSilenceThePowers) {
    Stage stage(false);
    EXPECT_TRUE(stage.source("Ability_Wink")["mute"].get<bool>());
    EXPECT_TRUE(stage.source("Ability_TimeBomb")["mute"].get<bool>());  // switched off, muted all the same
    EXPECT_FALSE(stage.source("BGM")["mute"].get<bool>());

    std::uint64_t from = stage.next();
    stage.press("K");
    stage.game.step(kWinkReady);
    stage.press("K");
    json answer = stage.events(from);
    // The wink's clip runs muted; the one-shot over it is not played at all.
    EXPECT_EQ(stage.kindsOf(answer, "Ability_Wink", "player_wink2"), "Dropped") << answer.dump();
    for (const json& e : answer["events"]) EXPECT_NE(e["kind"], "OneShot") << e.dump();
}

TEST(StageSound, PauseSilencesAPowerThatIsSounding) {
    Stage stage;
    stage.game.step(kWinkReady);
    std::uint64_t from = stage.next();
    stage.game.tap("K");  // the wink, and the pause while its sound still plays
    stage.press("Escape");
    stage.game.step(5);
    ASSERT_EQ(stage.game.state()["timeScale"], 0.0);
    EXPECT_EQ(stage.kindsOf(stage.events(from), "Ability_Wink", "player_wink"), "Started");
    json wink = stage.source("Ability_Wink");
    EXPECT_TRUE(wink["playing"].get<bool>()) << wink.dump();
    EXPECT_EQ(wink["volume"], 0.0) << "the pause silences every effect source of the stage";
}

}  // namespace
}  // namespace hl

// The wink in the real "InGame" scene (the tutorial), pressed with K through the driver.
#include <gtest/gtest.h>

#include "app/RunGame.h"

namespace hl::test {
namespace {

TEST(AbilityDriver, TheTutorialWinkCoolsDownForThreeSeconds) {
    TempDir data;
    const std::string state = R"({"cmd":"state"})";
    const std::string kDown = R"({"cmd":"key","key":"K","down":true})";
    const std::string kUp = R"({"cmd":"key","key":"K","down":false})";
    std::vector<std::string> input = {R"({"cmd":"step","frames":400})", state, kDown, R"({"cmd":"step","frames":2})",
                                      kUp, state, R"({"cmd":"step","frames":60})", kDown,
                                      R"({"cmd":"step","frames":2})", kUp, state, R"({"cmd":"quit"})"};
    RunResult r = runGame("--headless --drive --scene InGame --frame-step 0.02 --data-dir " + data.path.string(), input);
    ASSERT_EQ(r.exitCode, 0);
    std::vector<nlohmann::json> states;
    for (const auto& j : r.json())
        if (j.is_object() && j.contains("abilities")) states.push_back(j);
    ASSERT_EQ(states.size(), 3u);

    const auto& ready = states[0];
    ASSERT_TRUE(ready["abilities"].is_object()) << ready.dump();
    EXPECT_EQ(ready["abilities"]["slot"], 0);
    EXPECT_EQ(ready["abilities"]["object"], "Ability_Wink");
    EXPECT_EQ(ready["abilities"]["abilityCooldown"], 3.0);
    EXPECT_EQ(ready["abilities"]["isReady"], true) << "8 s of game time have passed: " << ready["time"];

    // The press started the cooldown.
    const auto& fired = states[1]["abilities"];
    EXPECT_GT(fired["abilityCurrentCoolDown"].get<double>(), 2.9);
    EXPECT_EQ(fired["isAbilityEnable"], false);

    // 1.2 s later the press is refused: the cooldown goes on from the first.
    const auto& refused = states[2]["abilities"];
    EXPECT_NEAR(refused["abilityCurrentCoolDown"].get<double>(), fired["abilityCurrentCoolDown"].get<double>() - 1.24,
                0.03);
}

}  // namespace
}  // namespace hl::test

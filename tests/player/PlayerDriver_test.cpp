// The chicken in the real "InGame" scene, steered through the driver.
#include <gtest/gtest.h>

#include "app/RunGame.h"

namespace hl::test {
namespace {

// Runs the game headless on the InGame scene with a new data folder, so no earlier save affects
// the result. It appends quit so the run ends by itself, then keeps the "player" value of each
// output object that has one, in output order. The test's indexes into the result rely on that
// order.
std::vector<nlohmann::json> drive(const std::vector<std::string>& commands) {
    TempDir data;
    std::vector<std::string> input = commands;
    input.push_back(R"({"cmd":"quit"})");
    RunResult r = runGame("--headless --drive --scene InGame --frame-step 0.02 --data-dir " + data.path.string(), input);
    EXPECT_EQ(r.exitCode, 0);
    std::vector<nlohmann::json> states;
    for (const auto& j : r.json())
        if (j.is_object() && j.contains("player")) states.push_back(j["player"]);
    return states;
}

TEST(PlayerDriver, WalksFacesAndJumpsInTheStage) {
    const std::string state = R"({"cmd":"state"})";
    // At 0.02 seconds a frame, the first 300 frames give the scene 6 seconds to start and the
    // chicken time to settle. Right goes up before Left goes down, so the two directions are never
    // held together.
    auto states = drive({R"({"cmd":"step","frames":300})", state,
                         R"({"cmd":"key","key":"Right","down":true})", R"({"cmd":"step","frames":11})", state,
                         R"({"cmd":"key","key":"Right","down":false})", R"({"cmd":"key","key":"Left","down":true})",
                         R"({"cmd":"step","frames":3})", state, R"({"cmd":"key","key":"Left","down":false})",
                         R"({"cmd":"key","key":"Jump","down":true})", R"({"cmd":"step","frames":3})", state});
    // Stops here on a wrong count, because the indexing below reaches states[3].
    ASSERT_EQ(states.size(), 4u);
    const auto& settled = states[0];
    ASSERT_TRUE(settled.is_object()) << settled.dump();
    EXPECT_EQ(settled["playerState"], "NORMAL");
    EXPECT_EQ(settled["isGround"], true);
    EXPECT_EQ(settled["abilityNumber"], 0);  // a new game's first map is the white chicken's
    EXPECT_EQ(settled["animation"], "Player_Idle");
    for (const char* key : {"x", "y", "vx", "vy", "speed", "isStun", "isSlide", "reverseKey", "facing"})
        EXPECT_TRUE(settled.contains(key)) << key;

    // Ten physics steps of walking at 0.1 each (the key acts from the frame after it).
    const auto& walked = states[1];
    EXPECT_NEAR(walked["x"].get<double>() - settled["x"].get<double>(), 1.0, 1e-3);
    EXPECT_EQ(walked["facing"], "right");
    EXPECT_EQ(walked["animation"], "Player_Walk");

    EXPECT_EQ(states[2]["facing"], "left");

    // Taken three frames after the jump key goes down, while the chicken is still rising.
    const auto& jumped = states[3];
    EXPECT_GT(jumped["vy"].get<double>(), 5.0);
    EXPECT_EQ(jumped["isGround"], false);
    EXPECT_EQ(jumped["animation"], "Player_Jump");
}

}  // namespace
}  // namespace hl::test

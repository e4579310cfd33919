// The on-screen buttons in the real "InGame" scene, pressed by fingers
// through the program's driver: the prefab is wired to the scene's input.
#include <gtest/gtest.h>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

TEST(InGameButtons, FingersWalkAndJumpTheChicken) {
    TempDir data;
    // 300 frames pass the start screen; then one finger walks right while a second taps jump.
    auto run = runGame("--headless --drive --scene InGame --data-dir " + data.path.string(),
                       {R"({"cmd":"step","frames":300})", R"({"cmd":"state"})",
                        R"({"cmd":"touch","finger":1,"x":370,"y":120,"down":true})", R"({"cmd":"step","frames":30})",
                        R"({"cmd":"touch","finger":2,"x":1770,"y":150,"down":true})", R"({"cmd":"step","frames":6})",
                        R"({"cmd":"state"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 7u);
    json before = json::parse(run.lines[1]);
    json after = json::parse(run.lines[6]);
    ASSERT_EQ(before["game"]["isGameStart"], true);
    EXPECT_GT(after["player"]["x"].get<double>(), before["player"]["x"].get<double>() + 2.0);
    EXPECT_GT(after["player"]["y"].get<double>(), before["player"]["y"].get<double>() + 0.2);
    EXPECT_EQ(after["player"]["facing"], "right");
}

}  // namespace
}  // namespace hl::test

// What a new player meets first: ./run without a display, and a start
// straight into a stage.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../app/RunGame.h"

namespace hl {
namespace {

using nlohmann::json;

struct DirectStart {
    std::string name;
    int storedMap;  // -1: nothing stored
    int playedMap;
    friend void PrintTo(const DirectStart& c, std::ostream* os) { *os << c.name; }
};

class DirectStartTest : public ::testing::TestWithParam<DirectStart> {};

// --scene InGame plays the stored map, as the loading screen would.
TEST_P(DirectStartTest, PlaysTheStoredMap) {
    const DirectStart& c = GetParam();
    test::TempDir data;
    const std::string dir = " --data-dir " + data.path.string();
    if (c.storedMap >= 0) {
        auto stored = test::runGame("--headless --drive --scene Title" + dir,
                                    {R"({"cmd":"set_pref","key":"inGame.saveMapid","int":)" +
                                         std::to_string(c.storedMap) + "}",
                                     R"({"cmd":"set_pref","key":"inGame.saveCurrentChickenIndex","int":0})",
                                     R"({"cmd":"quit"})"});
        ASSERT_EQ(stored.exitCode, 0);
    }
    auto r = test::runGame("--headless --drive --scene InGame" + dir,
                           {R"({"cmd":"step","frames":2})", R"({"cmd":"state"})", R"({"cmd":"quit"})"});
    auto j = r.json();
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[1]["statics"]["targetMapId"], c.playedMap) << j[1]["statics"].dump();
    EXPECT_EQ(j[1]["game"]["currentStage"], c.playedMap);
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectStartTest,
                         ::testing::Values(DirectStart{"fresh_save_plays_the_tutorial", -1, 0},
                                           DirectStart{"stored_map_1", 1, 1},
                                           DirectStart{"stored_map_4", 4, 4}),
                         [](const auto& info) { return info.param.name; });

// Without a display ./run says so at once, instead of building for minutes first.
TEST(FirstRun, RunWithoutADisplaySaysSoBeforeBuilding) {
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 " HENLOOP_SOURCE_DIR "/run 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    const int status = ::pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;  // 124 would be the timeout: it went on to build
    EXPECT_NE(out.find("no display found"), std::string::npos) << out;
    EXPECT_EQ(out.find("Building"), std::string::npos) << out;
}

}  // namespace
}  // namespace hl

// The player is told once when progress is not being saved, and the driver
// gets the store's reason, whether the saved progress could not be read at
// start or a save is refused by the disk.
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "savestore/GameProcess.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;
using hl::test::PrintTo;  // table cases print as their name

struct ScratchFolder {
    fs::path path = fs::temp_directory_path() / ("henloop-savefaults-" + std::to_string(::getpid()));
    ScratchFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }
};

struct SaveFault {
    const char* name;
    std::function<void(const fs::path& data)> prepare;
    const char* shellPrefix;
    const char* reason;   // in the driver's error
    const char* caption;  // in the banner's text
};

const SaveFault kFaults[] = {
    // A folder where the store should be reads as an error, whoever runs the test.
    {"StoreCannotBeRead", [](const fs::path& data) { fs::create_directories(data / "secure.store"); }, "",
     "cannot be read", "저장된 기록을 읽을 수 없어요"},
    // No file may grow: every save fails in the middle of writing, as on a full disk.
    {"DiskFull", [](const fs::path&) {}, "trap '' XFSZ; ulimit -f 0;", "writing failed", "저장하지 못했어요"},
};

class ProgressNotSaved : public ::testing::TestWithParam<SaveFault> {};

json ask(GameProcess& game, const std::string& line) {
    std::string answer = game.ask(line);
    json j = json::parse(answer, nullptr, false);
    EXPECT_TRUE(j.is_object()) << line << " answered '" << answer << "'";
    return j;
}

bool bannerShown(GameProcess& game) {
    json banner = ask(game, R"({"cmd":"find","name":"SaveFailedBanner"})");
    return banner.value("ok", false) && banner.value("active", false);
}

TEST_P(ProgressNotSaved, ThePlayerIsToldOnceAndTheDriverGetsTheReason) {
    std::signal(SIGPIPE, SIG_IGN);
    ScratchFolder scratch;
    const fs::path data = scratch.path / "data";
    fs::create_directories(data);
    GetParam().prepare(data);
    GameProcess game("--headless --drive --data-dir " + data.string(), GetParam().shellPrefix);
    ASSERT_TRUE(game.started());

    ask(game, R"({"cmd":"step","frames":2})");
    json set = ask(game, R"({"cmd":"set_pref","key":"inGame.saveMapid","int":4})");
    EXPECT_EQ(set.value("ok", true), false);
    EXPECT_THAT(set.value("error", ""), HasSubstr((data / "secure.").string()));
    EXPECT_THAT(set.value("error", ""), HasSubstr(GetParam().reason));
    json prefs = ask(game, R"({"cmd":"prefs"})");
    EXPECT_EQ(prefs["secure"].value("inGame.saveMapid", 0), 4) << "the run keeps the value in memory";

    ask(game, R"({"cmd":"step","frames":2})");
    EXPECT_TRUE(bannerShown(game));
    json caption = ask(game, R"({"cmd":"find","name":"SaveFailedCaption"})");
    EXPECT_THAT(caption["components"]["UiText"].value("text", ""), HasSubstr(GetParam().caption));

    // It leaves by itself, and the next failure does not bring it back.
    ask(game, R"({"cmd":"step","frames":600})");
    EXPECT_FALSE(bannerShown(game));
    EXPECT_EQ(ask(game, R"({"cmd":"set_pref","key":"inGame.tempLife","int":3})").value("ok", true), false);
    ask(game, R"({"cmd":"step","frames":2})");
    EXPECT_FALSE(bannerShown(game));
    ask(game, R"({"cmd":"quit"})");
    game.wait();
    if (GetParam().name == std::string("StoreCannotBeRead")) {
        EXPECT_TRUE(fs::is_directory(data / "secure.store")) << "what could not be read is left in place";
        EXPECT_FALSE(fs::exists(data / "secure.store.corrupt"));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ProgressNotSaved, ::testing::ValuesIn(kFaults), NameOf{});

TEST(ProgressSaved, ShowsNoBanner) {
    std::signal(SIGPIPE, SIG_IGN);
    ScratchFolder scratch;
    GameProcess game("--headless --drive --data-dir " + scratch.path.string());
    ASSERT_TRUE(game.started());
    EXPECT_EQ(ask(game, R"({"cmd":"set_pref","key":"inGame.saveMapid","int":4})").value("ok", false), true);
    ask(game, R"({"cmd":"step","frames":3})");
    EXPECT_FALSE(ask(game, R"({"cmd":"find","name":"SaveFailedBanner"})").value("ok", true)) << "no banner object at all";
    ask(game, R"({"cmd":"quit"})");
    game.wait();
}

}  // namespace
}  // namespace hl::test

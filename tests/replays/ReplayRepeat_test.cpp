// A recording ends on the same state hash however often it is played and
// wherever the game's files lie: once from the source assets and once more
// from a copy of them under a longer, different folder (a difference from
// run to run would show here too). The state hash may depend
// on the input, the seed and the content only, never on a path or on the
// heap's addresses. (The same across debug, release and sanitizer builds is
// scripts/replays-across-builds.sh; see docs/RELIABILITY.md.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RunGame.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> recordings() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(std::string(HENLOOP_SOURCE_DIR) + "/tests/replays"))
        if (entry.path().extension() == ".replay") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string endOf(const std::string& replay, const std::string& extra) {
    TempDir data;
    auto run = runGame("--headless --replay " + replay + " --data-dir " + data.path.string() + extra);
    return run.exitCode == 0 && !run.lines.empty() ? run.lines.back() : "exit " + std::to_string(run.exitCode);
}

class ReplayRepeat : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayRepeat, SameHashAgainFromAnotherAssetsFolder) {
    const std::string replay = std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/" + GetParam() + ".replay";
    const std::string first = endOf(replay, "");

    TempDir copy;
    const fs::path assets = copy.path / "another" / "place" / "for" / "the" / "assets";
    fs::create_directories(assets.parent_path());
    fs::copy(std::string(HENLOOP_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
    EXPECT_EQ(endOf(replay, " --assets " + assets.string()), first) << "a second run, from another assets folder, ends elsewhere";
}

INSTANTIATE_TEST_SUITE_P(Recorded, ReplayRepeat, ::testing::ValuesIn(recordings()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace hl::test

// `henloop --validate` as the build runs it: the shipped content is clean,
// and broken content is listed line by line with a failing exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RunGame.h"

namespace hl::test {
namespace {

// Runs on the assets of the source tree itself, so a mistake in shipped content fails the test
// run.
TEST(ValidateProgram, ShippedContentIsClean) {
    const RunResult r = runGame("--validate --assets " + std::string(HENLOOP_SOURCE_DIR) + "/assets");
    // The joined output is printed when a check fails, which shows the problems the program
    // listed.
    std::string all;
    for (const auto& l : r.lines) all += l + "\n";
    EXPECT_EQ(r.exitCode, 0) << all;
    // back() on an empty vector is undefined, so a run without output has to stop here.
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines.back(), "henloop: content is valid") << all;
}

TEST(ValidateProgram, BrokenContentIsListedAndFails) {
    namespace fs = std::filesystem;
    TempDir assets;
    // A copy of the real engine folder, because one of its files is overwritten below and the
    // source tree must stay as it is.
    fs::copy(std::string(HENLOOP_SOURCE_DIR) + "/assets/engine", assets.path / "engine", fs::copy_options::recursive);
    for (const char* d : {"maps", "art", "anim", "audio"}) fs::create_directories(assets.path / d);
    // Has a size in cells but no tile size, which gives the "tilewidth: missing" line.
    std::ofstream(assets.path / "maps/broken.tmj") << R"({"type": "map", "width": 4, "height": 2})";
    std::ofstream(assets.path / "art/bits.atlas.json") << R"({"name": "bits", "sprites": [{"name": "x", "svg": "x.svg"}]})";
    std::ofstream(assets.path / "audio/loud.sfx") << "volume 2\n";
    std::ofstream(assets.path / "engine/house_adverts.json")
        << R"({"pictures": [{"sprite": "nowhere/none"}], "line": {"fontSize": "big"}})";
    const RunResult r = runGame("--validate --assets " + assets.path.string());
    EXPECT_EQ(r.exitCode, 1);
    // Looks for the text anywhere in a line, so neither the order of the problems nor extra ones
    // matter.
    auto has = [&](const std::string& text) {
        for (const auto& l : r.lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("art/bits.atlas.json: sprites[0].svg: sprite 'x': no drawing 'x.svg'"));
    EXPECT_TRUE(has("maps/broken.tmj: tilewidth: missing"));
    EXPECT_TRUE(has("audio/loud.sfx: line 1: volume: 2 is outside 0..1"));
    EXPECT_TRUE(has("engine/house_adverts.json: pictures[0].sprite: no atlas has the sprite 'nowhere/none'"));
    EXPECT_TRUE(has("engine/house_adverts.json: line.fontSize: expected a number"));
    ASSERT_FALSE(r.lines.empty());
    // The number in front is left open, as one broken file may give several problems.
    EXPECT_TRUE(r.lines.back().ends_with("problem(s)")) << r.lines.back();
}

}  // namespace
}  // namespace hl::test

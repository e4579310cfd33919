// The house advert's look as data: the shipped file reads cleanly, a broken
// one names each bad field once and the card still opens, counts and closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdsFixture.h"
#include "platform/ads/HouseAdvertLook.h"
#include "platform/ui/UiText.h"

namespace hl::test {
namespace {

// Reads the file straight from the source tree, with no engine or client. The second argument is
// the name that problem lines begin with.
TEST(HouseAdvertLookFile, TheShippedLookReadsWithoutAProblem) {
    std::vector<std::string> problems;
    const HouseAdvertLook look = HouseAdvertLook::read(
        std::string(HENLOOP_SOURCE_DIR) + "/assets/engine/house_adverts.json", "house_adverts.json", problems);
    // The streamed part is evaluated only when the check fails, so front() is not called on the
    // empty list of a passing run.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(look.pictures.size(), 2u);
    // The seconds left are put in place of this marker; a countdown text without it would never
    // change.
    EXPECT_NE(look.rewarded.countdown.find("{seconds}"), std::string::npos);
    EXPECT_NE(look.interstitial.countdown.find("{seconds}"), std::string::npos);
}

// The fixture has already made a client from the shipped look, so the file is overwritten and a
// second client built to read the broken one. Each bad field must cost only itself: its neighbours
// still apply and the card still works.
TEST(HouseAdvertLookFile, BrokenFieldsAreNamedOnceAndTheCardStillOpensCountsAndCloses) {
    AdsFixture f;
    f.write("engine/house_adverts.json", R"json({
        "backdrop": "dark",
        "pictures": [{"name": "Kept Picture", "sprite": "ui/title_logo", "position": [960, 540], "size": [100, 50]},
                     {"name": "Bad Sprite", "sprite": 5},
                     {"name": "No Sprite"},
                     "oops"],
        "line": {"fontSize": -3, "colour": [1, 0, 0]},
        "countdown": 7,
        "close": {"size": [-1, 20], "anchor": [2, 0]},
        "rewarded": {"line": ["x"], "countdown": "남은 시간 {seconds}초 ({seconds})"},
        "sound": "ding"})json");
    const auto from = Log::nextIndex();
    f.client = std::make_unique<AdvertClient>(*f.engine, quickSettings());
    std::vector<std::string> lines;
    for (const auto& l : Log::since(from))
        if (l.level == LogLevel::Warning) lines.push_back(l.text);

    const std::vector<std::string> named = {"backdrop",      "pictures[1].sprite", "pictures[2].sprite",
                                            "pictures[3]",   "line.fontSize",      "line.colour",
                                            "countdown",     "close.size",         "close.anchor",
                                            "rewarded.line", "sound"};
    // This count and the exactly-once check below work together: eleven paths, eleven warnings, so
    // nothing else was reported.
    EXPECT_EQ(lines.size(), named.size());
    for (const auto& path : named) {
        const auto n = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            // The ": " after the path ends it, so a warning about a longer path that begins the
            // same way is not counted.
            return l.starts_with((f.root / "engine/house_adverts.json").string() + ": " + path + ": ");
        });
        EXPECT_EQ(n, 1) << path;
    }

    // The good fields apply; the broken ones fall back to the plain card's.
    const HouseAdvertLook plain;
    // Refers into the client, so it is taken only after the client has been replaced.
    const HouseAdvertLook& look = f.client->look();
    // One of the four entries survives; a bad entry is dropped without taking the list with it.
    ASSERT_EQ(look.pictures.size(), 1u);
    EXPECT_EQ(look.pictures[0].name, "Kept Picture");
    EXPECT_EQ(look.backdrop, plain.backdrop);
    EXPECT_EQ(look.line.fontSize, plain.line.fontSize);
    EXPECT_EQ(look.close.box.size, plain.close.box.size);
    EXPECT_EQ(look.close.box.anchor, plain.close.box.anchor);
    EXPECT_EQ(look.rewarded.line, "");

    auto ad = f.client->createRewarded("unit-r");
    ad->load(AdRequest{});
    f.frames(4);
    ad->show();
    f.frames(2);
    ASSERT_NE(f.card(), nullptr);
    EXPECT_NE(f.engine->scene().find("Kept Picture"), nullptr);
    // Two frames on screen leave 1.75 s of the 2 s, shown rounded up as 2. Both markers in the
    // text are filled in, not just the first.
    EXPECT_EQ(f.engine->scene().find("Advert Countdown")->getComponent<UiText>()->text, "남은 시간 2초 (2)");
    EXPECT_TRUE(f.clickClose());
    f.frames(1);
    EXPECT_EQ(f.card(), nullptr);
}

// Reads the look directly, so problems arrive in the list instead of the log. Whatever is wrong
// with the file as a whole, it yields one problem and a look that can still count down.
TEST(HouseAdvertLookFile, AnUnreadableFileIsOneLineAndAPlainCard) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* says;
    };
    for (const Case& c : {Case{"missing", nullptr, "missing"}, Case{"not JSON", "{ nope", "not a JSON object"},
                          Case{"a list", "[1, 2]", "not a JSON object"}}) {
        SCOPED_TRACE(c.name);
        AdsFixture f;
        // The fixture copies the shipped look into its folder, so the missing case has to delete
        // that copy.
        if (c.text) f.write("engine/house_adverts.json", c.text);
        else std::filesystem::remove(f.root / "engine/house_adverts.json");
        std::vector<std::string> problems;
        const HouseAdvertLook look =
            HouseAdvertLook::read((f.root / "engine/house_adverts.json").string(), "house_adverts.json", problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_TRUE(problems[0].starts_with("house_adverts.json: ")) << problems[0];
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
        EXPECT_TRUE(look.pictures.empty());
        // Part seconds round up: 2.5 s left reads 3.
        EXPECT_EQ(look.interstitial.countdownText(2.5f, false), "3");
        EXPECT_EQ(look.interstitial.countdownText(0.0f, true), "");
    }
}

}  // namespace
}  // namespace hl::test

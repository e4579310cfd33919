// The game's advert placements on a small "InGame": the interstitial after a
// stage clear and the rewarded advert of the life-over screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdsFixture.h"
#include "flow/ADs.h"
#include "flow/FlowFixture.h"
#include "flow/PoolManager.h"
#include "flow/SaveKeys.h"
#include "platform/ads/AdvertCard.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// A stage with a GameManager and an ADs whose life-over buttons are in the scene.
class AdsGame : public FlowFixture {
public:
    // The order matters: the component types are registered and the client exists before the scene
    // that names ADs is loaded. The watch button starts inactive and the go-back button active, so
    // a test can see CallRewardAD swap them. The lost life is stored after the load, and the log
    // mark comes last so that lines from the setup are not counted.
    explicit AdsGame(AdvertSettings settings = quickSettings()) {
        engine->registry().add<ADs>("ADs");
        AdvertClient::registerComponents(engine->registry());
        client = std::make_unique<AdvertClient>(*engine, settings);
        nlohmann::json scene = stageScene(4);
        scene["objects"].push_back({{"id", "watch"}, {"name", "Watch Button"}, {"active", false},
                                    {"components", nlohmann::json::array({{{"type", "Button"}}})}});
        scene["objects"].push_back({{"id", "back"}, {"name", "Go Back Button"},
                                    {"components", nlohmann::json::array({{{"type", "Button"}}})}});
        scene["objects"].push_back(
            {{"name", "ADs"},
             {"components", nlohmann::json::array({{{"type", "ADs"},
                                                    {"watchBtn", {{"ref", "watch"}}},
                                                    {"goBackBtn", {{"ref", "back"}}}}})}});
        writeScene("InGame", scene);
        load("InGame");
        step();
        secure->setInt(SaveKeys::tempLife, -1);  // what a life over leaves
        logFrom = Log::nextIndex();
    }
    // The client was built on the engine, so it goes while the engine of the base class is still
    // there. The pools are static and would otherwise carry over into the next test's poolCount.
    ~AdsGame() {
        client.reset();
        PoolManager::ResetPool();
    }

    // Looked up afresh each time, because loading a scene replaces the ADs object and an older
    // pointer no longer belongs to the stage.
    ADs* ads() { return engine->scene().findObjectOfType<ADs>(); }
    bool shown(const char* name) {
        GameObject* o = engine->scene().find(name);  // active objects only
        return o != nullptr;
    }
    GameObject* card() { return engine->scene().find(HouseAdvertView::kRootName); }
    // False when there is no card, no close button or the button does not take the click, so a
    // test can assert on the close itself.
    bool clickClose() {
        GameObject* o = engine->scene().find(HouseAdvertView::kCloseName);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        return b && b->click();
    }
    // Counts whole-line matches at the given level since the fixture was set up, which lets tests
    // tell one report from a repeated one.
    int logged(LogLevel level, const std::string& text) const {
        int n = 0;
        for (const auto& l : Log::since(logFrom)) n += l.level == level && l.text == text;
        return n;
    }
    // Enough frames for a load (4) and two seconds on the card.
    static constexpr int kLoad = 5;
    static constexpr int kReward = 130;

    std::unique_ptr<AdvertClient> client;
    std::uint64_t logFrom = 0;
};

TEST(ADsInterstitial, ShowsWhenLoadedAndLogsLoadAndClose) {
    AdsGame g;
    g.ads()->CallFUllSizeAD();
    g.step(AdsGame::kLoad);
    EXPECT_EQ(g.logged(LogLevel::Info, "광고가 로드됨"), 1);
    ASSERT_NE(g.card(), nullptr);
    EXPECT_EQ(g.card()->getComponent<AdvertCard>()->format, "interstitial");
    g.step(70);  // past its 1 s countdown
    EXPECT_TRUE(g.clickClose());
    g.step();
    EXPECT_EQ(g.logged(LogLevel::Info, "광고가 닫힘"), 1);
    EXPECT_EQ(g.card(), nullptr);
}

// The card has to outlive the scene it was opened over, and its close is still logged once
// although the stage that asked for it has been replaced.
TEST(ADsInterstitial, TheNextStageLoadingUnderTheCardIsHarmless) {
    AdsGame g;
    g.ads()->CallFUllSizeAD();
    g.step(AdsGame::kLoad);
    g.load("InGame");  // the stage clear moves on without waiting
    g.step(70);
    ASSERT_NE(g.card(), nullptr);
    EXPECT_TRUE(g.clickClose());
    g.step();
    EXPECT_EQ(g.logged(LogLevel::Info, "광고가 닫힘"), 1);
}

// The keys and the UI on top of the little stage, as the program has them.
struct Keys {
    Engine& engine;
    Input input;
    UiSystem ui;
    explicit Keys(Engine& e) : engine(e) {
        engine.addSystem(&input);
        engine.addSystem(&ui);
    }
    // The engine holds pointers to these two members, so they are taken out here, before the
    // members themselves are destroyed.
    ~Keys() {
        engine.removeSystem(&ui);
        engine.removeSystem(&input);
    }
};

TEST(ADsCover, AShownAdvertHoldsTheGameAndTheBackKeyUntilItMayClose) {
    AdsGame g;
    // Declared after the game, so it is destroyed first and its destructor still finds a live
    // engine.
    Keys keys(*g.engine);
    // Play is set running at normal speed first, so that the clock standing still below is the
    // advert's doing and not a stage that was paused anyway.
    g.engine->clock().setTimeScale(1.0f);
    g.ads()->CallFUllSizeAD();
    g.step(AdsGame::kLoad);
    ASSERT_NE(g.card(), nullptr);
    // Taken with the card already up. The later comparison is exact: not even one frame of game
    // time may pass, including across the scene load.
    const double held = g.engine->clock().time();
    g.load("InGame");  // the clear moves on to the next stage under the card
    g.step(10);
    EXPECT_EQ(g.engine->clock().time(), held) << "play stands still under the advert";
    // Escape on a card that may not close yet: the card keeps it, nothing behind sees it.
    keys.input.setKey(Key::Escape, true);
    g.step();
    EXPECT_FALSE(keys.input.getKeyDown(Key::Escape));
    // Released so that the next setKey counts as a new press and not as the same key still held.
    keys.input.setKey(Key::Escape, false);
    g.step(70);
    ASSERT_NE(g.card(), nullptr);
    keys.input.setKey(Key::Escape, true);
    g.step();
    // The press that closes the card is kept from the game as well, so one Escape does not also
    // act on the stage behind.
    EXPECT_FALSE(keys.input.getKeyDown(Key::Escape));
    keys.input.setKey(Key::Escape, false);
    g.step(2);
    EXPECT_EQ(g.card(), nullptr) << "once it may close, the back key closes it";
    EXPECT_EQ(g.logged(LogLevel::Info, "광고가 닫힘"), 1);
    EXPECT_GT(g.engine->clock().time(), held) << "and play goes on";
}

TEST(ADsCover, ARewardedAdvertAskedForUnderAnotherShowsOnceThatOneCloses) {
    AdsGame g;
    g.ads()->CallFUllSizeAD();
    g.step(AdsGame::kLoad);
    g.ads()->CallRewardAD();
    // 25 frames let the rewarded advert finish loading while the interstitial is still open, so it
    // has to wait its turn.
    g.step(AdsGame::kLoad + 20);
    ASSERT_NE(g.card(), nullptr);
    EXPECT_EQ(g.card()->getComponent<AdvertCard>()->format, "interstitial");
    g.step(70);
    EXPECT_TRUE(g.clickClose());
    g.step(2);
    ASSERT_NE(g.card(), nullptr);
    EXPECT_EQ(g.card()->getComponent<AdvertCard>()->format, "rewarded");
    // Waiting behind another card must not be reported as a failed show.
    EXPECT_EQ(g.logged(LogLevel::Warning, "failed to show AD"), 0);
}

TEST(ADsRewarded, WatchedToTheEndStoresZeroLivesAndSwapsTheButtons) {
    AdsGame g;
    g.ads()->CallRewardAD();
    EXPECT_TRUE(g.shown("Watch Button"));
    EXPECT_FALSE(g.shown("Go Back Button"));
    g.step(AdsGame::kLoad);
    // Logged by now, well before the reward is due, so this line does not tell how the advert
    // ended; the stored lives do.
    EXPECT_EQ(g.logged(LogLevel::Warning, "disconnect AD , no reward"), 1);
    g.step(AdsGame::kReward);
    // The fallback of 9 differs from both 0 and -1, so a missing key cannot pass for a stored
    // result.
    EXPECT_EQ(g.secure->getInt(SaveKeys::tempLife, 9), 0);
    EXPECT_FALSE(g.shown("Watch Button"));
    EXPECT_TRUE(g.shown("Go Back Button"));
    EXPECT_TRUE(g.clickClose());
    g.step();

    // Watched again from the life-over screen: a new advert, and 0 stored again.
    g.secure->setInt(SaveKeys::tempLife, -1);
    g.ads()->CallRewardAD();
    g.step(AdsGame::kLoad + AdsGame::kReward);
    EXPECT_EQ(g.secure->getInt(SaveKeys::tempLife, 9), 0);
    EXPECT_EQ(g.client->advertsCreated(), 2);
}

TEST(ADsRewarded, ClosedEarlyKeepsTheWatchButtonAndTheLostLives) {
    AdsGame g;
    g.ads()->CallRewardAD();
    g.step(AdsGame::kLoad + 30);
    EXPECT_TRUE(g.clickClose());
    // Runs on for as long as a full watch would take, to show that no reward arrives late after
    // the early close.
    g.step(AdsGame::kReward);
    EXPECT_EQ(g.secure->getInt(SaveKeys::tempLife, 9), -1);
    EXPECT_TRUE(g.shown("Watch Button"));
    EXPECT_FALSE(g.shown("Go Back Button"));
}

TEST(ADsRewarded, FailedLoadIsLoggedAndTheShowKeepsWaiting) {
    AdvertSettings s = quickSettings();
    s.failLoads = true;
    AdsGame g(s);
    g.ads()->CallRewardAD();
    // Waits 60 frames beyond a normal load: the failure is logged once, not once per frame, and no
    // card turns up.
    g.step(AdsGame::kLoad + 60);
    EXPECT_EQ(g.logged(LogLevel::Warning, "failed to load AD"), 1);
    EXPECT_EQ(g.card(), nullptr);
    EXPECT_TRUE(g.shown("Watch Button"));

    // Loads work again: pressing the watch button once more gets an advert.
    g.client->setFailLoads(false);
    g.ads()->CallRewardAD();
    g.step(AdsGame::kLoad);
    EXPECT_NE(g.card(), nullptr);
}

TEST(ADsRewarded, FailedShowIsLogged) {
    AdvertSettings s = quickSettings();
    s.failShows = true;
    AdsGame g(s);
    g.ads()->CallRewardAD();
    // One frame more than a load needs, since the show can fail just after the load has succeeded.
    g.step(AdsGame::kLoad + 1);
    EXPECT_EQ(g.logged(LogLevel::Warning, "failed to show AD"), 1);
    EXPECT_EQ(g.card(), nullptr);
}

// One build flavour and the unit ids that its two adverts are expected to use.
struct BuildCase {
    const char* name;
    bool development;
    const char* interstitial;
    const char* rewarded;
};

class ADsUnits : public ::testing::TestWithParam<BuildCase> {};

TEST_P(ADsUnits, TheBuildFlagPicksTheUnitsFromTheSettings) {
    const BuildCase c = GetParam();
    AdsFixture f(quickSettings(), c.development);
    f.engine->registry().add<ADs>("ADs");
    // Built by hand without a stage: the four ids must already be filled in from the settings once
    // the component is added, whichever build it is.
    ADs* ads = f.engine->scene().createObject("ADs")->addComponent<ADs>();
    EXPECT_EQ(ads->nomalFullunitID, "release-interstitial");
    EXPECT_EQ(ads->nomalFulltestUnitID, "test-interstitial");
    EXPECT_EQ(ads->rewardUnitID, "release-rewarded");
    EXPECT_EQ(ads->rewardTestUnitID, "test-rewarded");
    // The build flag takes effect here, when the adverts are made: a development build gets the
    // test ids and a release build the others.
    ads->NomalInitAD();
    ads->RewardInitAD();
    EXPECT_EQ(ads->screenAd->unitId(), c.interstitial);
    EXPECT_EQ(ads->rewardedAd->unitId(), c.rewarded);
}

INSTANTIATE_TEST_SUITE_P(Builds, ADsUnits,
                         ::testing::Values(BuildCase{"Development", true, "test-interstitial", "test-rewarded"},
                                           BuildCase{"Release", false, "release-interstitial", "release-rewarded"}),
                         NameOf{});

TEST(ADsGoBack, ClearsThePoolsReloadsTheStageAndSaysRestart) {
    AdsGame g;
    GameObject* original = g.engine->scene().createObject("Pooled");
    original->addComponent<Button>();
    PoolManager::CreatePool<Button>(*original, nullptr, 2);
    ASSERT_EQ(PoolManager::poolCount(), 1u);
    // Kept to compare addresses after the reload; it must not be used as an object once the frames
    // below have run.
    ADs* before = g.ads();
    before->GoBackToGame();
    // The pools are emptied within the call itself, while the new stage is given two frames to
    // come up.
    EXPECT_EQ(PoolManager::poolCount(), 0u);
    EXPECT_EQ(g.logged(LogLevel::Warning, "Restart"), 1);
    g.step(2);
    EXPECT_EQ(g.engine->scenes().activeName(), "InGame");
    ASSERT_NE(g.ads(), nullptr);
    // The active name is InGame before and after, so a different ADs is what proves that the stage
    // was really loaded again.
    EXPECT_NE(g.ads(), before);
}

}  // namespace
}  // namespace hl::test

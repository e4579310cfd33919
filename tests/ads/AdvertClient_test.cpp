// The house-advert client: loads take their frames, shows put the card up,
// events come in order from the client's step and never from inside a call.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "platform/ads/AdvertCard.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

using Events = std::vector<std::string>;

// Follows one interstitial from load to Closed in steps of 1/8 s: the load completes on frame 4
// and the close unlocks on the eighth frame after show(). The trail is compared as a whole at the
// main stages, so an extra, repeated or misplaced event fails there just as a missing one does.
TEST(Interstitial, LoadsAfterItsFramesShowsAndClosesOnceItsCountdownEnds) {
    AdsFixture f;
    EventTrail trail;
    auto ad = f.client->createInterstitial("unit-a");
    trail.watch(*ad);
    ad->load(AdRequest{});
    f.frames(3);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_TRUE(trail.events.empty());
    f.frames(1);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(trail.events, (Events{"loaded"}));

    ad->show();
    EXPECT_EQ(trail.events, (Events{"loaded"}));  // not from inside show()
    ASSERT_NE(f.card(), nullptr);
    EXPECT_EQ(f.card()->getComponent<AdvertCard>()->unitId, "unit-a");
    // show() uses up the load inside the call itself, although the matching event waits for the
    // next step.
    EXPECT_FALSE(ad->isLoaded());
    f.frames(1);
    EXPECT_EQ(trail.events, (Events{"loaded", "impression"}));

    // Not closable until the countdown has run (1 s = 8 frames, one already gone).
    f.frames(6);
    // Seven frames make 0.875 s, just short of the 1 s countdown. The card is known to be up, so
    // false here means the button refused the click, not that it was missing. The client's own
    // call has to respect the countdown too.
    EXPECT_FALSE(f.clickClose());
    EXPECT_FALSE(f.client->closeShowing());
    f.frames(1);
    EXPECT_TRUE(f.card()->getComponent<AdvertCard>()->closable);
    EXPECT_TRUE(f.clickClose());
    EXPECT_EQ(trail.events.back(), "impression");  // the close is reported at the step
    // One step after the accepted click both reports the close and takes the card down.
    f.frames(1);
    EXPECT_EQ(trail.events, (Events{"loaded", "impression", "closed"}));
    EXPECT_EQ(f.card(), nullptr);
    EXPECT_EQ(ad->state(), AdvertState::Closed);

    // Used once: a second show fails.
    ad->show();
    f.frames(1);
    EXPECT_EQ(trail.events.back(), "failed to show");
}

// Stops one frame short of the reward first: 15 steps are 1.875 s and earn nothing, the sixteenth
// reaches 2 s exactly. Steps of 1/8 s add up without rounding, so the boundary cannot drift by a
// frame.
TEST(Rewarded, WatchedToTheEndEarnsTheRewardOnce) {
    AdsFixture f;
    EventTrail trail;
    auto ad = f.client->createRewarded("unit-r");
    trail.watch(*ad);
    ad->load(AdRequest{});
    f.frames(4);
    ad->show();
    f.frames(15);  // 2 s on screen is 16 steps
    EXPECT_EQ(trail.events, (Events{"loaded", "impression"}));
    EXPECT_FALSE(f.card()->getComponent<AdvertCard>()->rewardEarned);
    f.frames(1);
    EXPECT_EQ(trail.events, (Events{"loaded", "impression", "reward"}));
    EXPECT_TRUE(ad->rewardEarned());
    f.frames(40);  // staying on the card earns nothing more
    EXPECT_TRUE(f.clickClose());
    f.frames(1);
    EXPECT_EQ(trail.events, (Events{"loaded", "impression", "reward", "closed"}));
}

TEST(Rewarded, ClosedEarlyEarnsNothing) {
    AdsFixture f;
    EventTrail trail;
    auto ad = f.client->createRewarded("unit-r");
    trail.watch(*ad);
    ad->load(AdRequest{});
    f.frames(4);
    ad->show();
    f.frames(10);
    EXPECT_TRUE(f.clickClose());  // closable at once, for nothing
    // The click came after 1.25 s. Thirty more frames take the total to 5 s, well past the 2 s
    // mark, so a reward count still running behind a closed card would show up in the trail.
    f.frames(30);
    EXPECT_EQ(trail.events, (Events{"loaded", "impression", "closed"}));
    EXPECT_FALSE(ad->rewardEarned());
}

// One way for an advert to fail. The two fail flags go to the client before the advert is created;
// showBeforeLoaded calls show() while the load is still running. The expected list is the full
// trail in order.
struct FailureCase {
    const char* name;
    bool failLoads;
    bool failShows;
    bool showBeforeLoaded;
    Events expected;
};

class AdvertFailures : public ::testing::TestWithParam<FailureCase> {};

// Runs the same script for each case: load, perhaps show early, wait out the 4 load frames,
// perhaps show, then 20 spare frames so a late event or card would still be caught.
TEST_P(AdvertFailures, AreReportedAsEventsAndPutNothingOnScreen) {
    const FailureCase c = GetParam();
    AdsFixture f;
    f.client->setFailLoads(c.failLoads);
    f.client->setFailShows(c.failShows);
    EventTrail trail;
    auto ad = f.client->createRewarded("unit-r");
    trail.watch(*ad);
    ad->load(AdRequest{});
    if (c.showBeforeLoaded) ad->show();
    f.frames(4);
    // A failed load skips this call, so that case expects the load failure alone. The early-show
    // case skips it too and ends on "loaded": the refused show did not cancel the load.
    if (!c.showBeforeLoaded && ad->isLoaded()) ad->show();
    f.frames(20);
    EXPECT_EQ(trail.events, c.expected);
    EXPECT_EQ(f.card(), nullptr);
    EXPECT_EQ(f.client->showing(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdvertFailures,
    ::testing::Values(FailureCase{"LoadFails", true, false, false, {"failed to load"}},
                      FailureCase{"ShowFails", false, true, false, {"loaded", "failed to show"}},
                      FailureCase{"ShownBeforeLoaded", false, false, true, {"failed to show", "loaded"}}),
    NameOf{});

// Calls back into the client from inside an event handler, then swaps the scene under the card.
// The handler captures by reference, so it does not own the advert that holds it, and the locals
// it uses have to live through the frames below.
TEST(AdvertClientEvents, HandlersMayStartTheNextAdvertAndACardOutlivesTheScene) {
    AdsFixture f;
    f.engine->scenes().loadNow("A");
    EventTrail second;
    std::shared_ptr<RewardedAdvert> next;
    auto first = f.client->createInterstitial("unit-a");
    first->onLoaded = [&] {
        first->show();  // shown from its own handler: reported at the next step
        next = f.client->createRewarded("unit-r");
        second.watch(*next);
        next->load(AdRequest{});
        next->show();  // another advert is on screen by then
    };
    first->load(AdRequest{});
    f.frames(4);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(f.client->showing(), first.get());
    f.frames(1);
    EXPECT_EQ(second.events, (Events{"failed to show"}));

    // The stage changes under the card; the card stays and still closes.
    f.engine->scenes().loadNow("B");
    ASSERT_NE(f.card(), nullptr);
    // Together with the frame before the scene change this makes 9 steps on screen, past the 8 the
    // countdown needs. The second advert's load finishes in the same stretch, which is why its
    // trail gains "loaded" after the failure.
    f.frames(8);
    EXPECT_TRUE(f.clickClose());
    f.frames(1);
    EXPECT_EQ(f.card(), nullptr);
    EXPECT_EQ(second.events, (Events{"failed to show", "loaded"}));
}

// The fixture sits on the heap so that its parts can be destroyed while the advert is still held.
// The client goes one frame into a four-frame load, and the advert then stays in Loading whatever
// is called on it.
TEST(AdvertClientLifetime, AdvertsOutlivingTheClientDoNothing) {
    auto f = std::make_unique<AdsFixture>();
    auto ad = f->client->createRewarded("unit-r");
    ad->load(AdRequest{});
    f->frames(1);
    f->client.reset();
    ad->load(AdRequest{});
    ad->show();
    EXPECT_EQ(ad->state(), AdvertState::Loading);
    // Destroys the engine before the advert. Left to the end of the scope, the advert would go
    // first, being declared later.
    f.reset();
}

struct UnitCase {
    const char* name;
    bool development;
    const char* interstitial;
    const char* rewarded;
};

class UnitChoice : public ::testing::TestWithParam<UnitCase> {};

// The development flag reaches the client through the engine's config, not through the settings,
// which are the same in both cases.
TEST_P(UnitChoice, DevelopmentBuildsUseTheTestUnits) {
    const UnitCase c = GetParam();
    AdsFixture f(quickSettings(), c.development);
    EXPECT_EQ(f.client->unitIdFor(AdvertFormat::Interstitial), c.interstitial);
    EXPECT_EQ(f.client->unitIdFor(AdvertFormat::Rewarded), c.rewarded);
}

INSTANTIATE_TEST_SUITE_P(Builds, UnitChoice,
                         ::testing::Values(UnitCase{"Development", true, "test-interstitial", "test-rewarded"},
                                           UnitCase{"Release", false, "release-interstitial", "release-rewarded"}),
                         NameOf{});

TEST(AdvertSettingsFile, TheShippedFileHasTheNetworkTestUnitsAndNoReleaseUnits) {
    const AdvertSettings s = AdvertSettings::load(std::string(HENLOOP_SOURCE_DIR) + "/assets/engine/adverts.json");
    EXPECT_EQ(s.interstitial.test, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(s.rewarded.test, "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(s.interstitial.release, "");
    EXPECT_EQ(s.rewarded.release, "");
    EXPECT_FLOAT_EQ(s.rewardSeconds, 5.0f);
}

// Five fields are wrong in different ways: text for an object, a number for text, a negative
// count, text for a number, and a number for a flag. Only the release unit is good, and it must
// survive beside its broken neighbour.
TEST(AdvertSettingsFile, BrokenFieldsAreNamedOnceAndKeepTheirDefaults) {
    AdsFixture f;
    f.write("engine/adverts.json", R"({"interstitial": "oops", "rewarded": {"test": 7, "release": "r"},
                                       "loadFrames": -2, "rewardSeconds": "five", "failLoads": 1})");
    // Taken after the fixture is built, so lines logged during set-up are not counted.
    const auto from = Log::nextIndex();
    const AdvertSettings s = AdvertSettings::load((f.root / "engine/adverts.json").string());
    std::vector<std::string> lines;
    for (const auto& l : Log::since(from)) lines.push_back(l.text);
    // Five lines for five bad fields, with each field found below, leaves no room for a repeated
    // or unrelated line.
    ASSERT_EQ(lines.size(), 5u);
    for (const char* field : {"'interstitial'", "'rewarded.test'", "'loadFrames'", "'rewardSeconds'", "'failLoads'"}) {
        const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(field) != std::string::npos && l.find("adverts.json") != std::string::npos;
        });
        EXPECT_TRUE(named) << field;
    }
    EXPECT_EQ(s.rewarded.release, "r");
    EXPECT_EQ(s.rewarded.test, "");
    EXPECT_EQ(s.loadFrames, AdvertSettings{}.loadFrames);
    EXPECT_FLOAT_EQ(s.rewardSeconds, 5.0f);
    EXPECT_FALSE(s.failLoads);

    // Replaces the earlier file. Text that does not parse still has to give back usable settings.
    f.write("engine/adverts.json", "{ not json");
    EXPECT_EQ(AdvertSettings::load((f.root / "engine/adverts.json").string()).interstitial.test, "");
}

}  // namespace
}  // namespace hl::test

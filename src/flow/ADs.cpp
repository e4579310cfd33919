/*
 * Makes, loads and shows interstitial and rewarded adverts on request. Each request has two steps:
 * an init method creates the advert and starts its load, then a coroutine looks once a frame until
 * the advert is loaded and no other is showing, and shows it. The steps meet only in screenAd and
 * rewardedAd, so the init has to run first. A reward comes back through a callback that tells the
 * GameManager and swaps the two buttons; the way back empties the pools and reloads the active
 * scene.
 */
#include "flow/ADs.h"

#include "flow/GameManager.h"
#include "flow/PoolManager.h"
#include "platform/ads/AdvertClient.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "player/PlayerController.h"

namespace hl {

void ADs::describe(TypeBuilder<ADs>& t) {
    t.field("nomalFullunitID", &ADs::nomalFullunitID)
        .field("nomalFulltestUnitID", &ADs::nomalFulltestUnitID)
        .field("rewardUnitID", &ADs::rewardUnitID)
        .field("rewardTestUnitID", &ADs::rewardTestUnitID)
        .field("isFullSizeAdloaded", &ADs::isFullSizeAdloaded)
        .field("PlayerController", &ADs::PlayerController)
        .field("watchBtn", &ADs::watchBtn)
        .field("goBackBtn", &ADs::goBackBtn)
        .operation("CallFUllSizeAD", &ADs::CallFUllSizeAD)
        .operation("CallRewardAD", &ADs::CallRewardAD)
        .operation("GoBackToGame", &ADs::GoBackToGame)
        .operation("NomalInitAD", &ADs::NomalInitAD)
        .operation("RewardInitAD", &ADs::RewardInitAD);
}

void ADs::awake() {
    // Identifiers the scene leaves empty come from the build's advert settings.
    AdvertClient* client = AdvertClient::instance();
    // Without a client the identifiers stay as the scene gave them; both init methods test for the
    // client again before they use one.
    if (!client) return;
    const AdvertSettings& s = client->settings();
    // Each identifier is filled on its own: a scene that sets only the release unit keeps it and
    // still takes the test unit from the settings.
    if (nomalFullunitID.empty()) nomalFullunitID = s.interstitial.release;
    if (nomalFulltestUnitID.empty()) nomalFulltestUnitID = s.interstitial.test;
    if (rewardUnitID.empty()) rewardUnitID = s.rewarded.release;
    if (rewardTestUnitID.empty()) rewardTestUnitID = s.rewarded.test;
}

void ADs::CallFUllSizeAD() {
    // The init comes first because the coroutine shows whatever screenAd holds; the other way
    // round it could pick up the advert of an earlier request.
    NomalInitAD();
    startSequence(ScreenAdShow());
}

void ADs::CallRewardAD() {
    RewardInitAD();
    startSequence(RewardADShow());
}

void ADs::GoBackToGame() {
    clearPools();
    Engine& e = engine();
    e.scenes().loadScene(e.scenes().activeName());
    Log::warning("Restart");
}

void ADs::NomalInitAD() {
    AdvertClient* client = AdvertClient::instance();
    if (!client) {
        Log::warning("ADs on '{}': no advert client; no interstitial", gameObject().name());
        return;
    }
    const std::string& unit = engine().config().developmentBuild ? nomalFulltestUnitID : nomalFullunitID;
    // Replaces the component's hold on an earlier interstitial. A coroutine still waiting reads
    // the member anew each frame, so it goes on with this one.
    screenAd = client->createInterstitial(unit);
    // The handlers are set before load(), so even a load that ends at once finds them in place.
    screenAd->onClosed = [] { Log::info("광고가 닫힘"); };
    screenAd->onLoaded = [] { Log::info("광고가 로드됨"); };
    screenAd->load(AdRequest{});
}

void ADs::RewardInitAD() {
    // The buttons are reset before the client is looked up, so the watch button is back after an
    // earlier reward, with or without a client.
    setShown(watchBtn.get(), true);
    setShown(goBackBtn.get(), false);
    AdvertClient* client = AdvertClient::instance();
    if (!client) {
        Log::warning("ADs on '{}': no advert client; no rewarded advert", gameObject().name());
        return;
    }
    const std::string& unit = engine().config().developmentBuild ? rewardTestUnitID : rewardUnitID;
    rewardedAd = client->createRewarded(unit);
    rewardedAd->onFailedToLoad = [](const AdError&) { Log::warning("failed to load AD"); };
    rewardedAd->onFailedToShow = [](const AdError&) { Log::warning("failed to show AD"); };
    rewardedAd->onImpressionRecorded = [] { Log::warning("disconnect AD , no reward"); };
    // An advert may outlive the stage (the next scene can load while it shows),
    // so no handler holds this component directly: the log lines need nothing,
    // and the reward reaches the buttons through a reference that knows when
    // the component is gone, and the stored lives through the scene's GameManager.
    Ref<ADs> self(this);
    rewardedAd->onUserEarnedReward = [self](const AdReward&) {
        // Stands outside the check below: the reward counts even when the component is gone, and
        // only the button swap is skipped.
        grantReward();
        if (ADs* ads = self.get()) {
            setShown(ads->watchBtn.get(), false);
            setShown(ads->goBackBtn.get(), true);
        }
    };
    rewardedAd->load(AdRequest{});
}

Task ADs::ScreenAdShow() {
    while (true) {
        // Tested before the first wait, so an advert that is already loaded shows without losing a
        // frame.
        if (screenAd && screenAd->isLoaded() && !otherAdvertShowing()) {
            screenAd->show();
            co_return;
        }
        co_await NextFrame{};
    }
}

Task ADs::RewardADShow() {
    while (true) {
        // The same wait for the rewarded advert: if an interstitial is on screen, this one holds
        // back frame by frame until it closes.
        if (rewardedAd && rewardedAd->isLoaded() && !otherAdvertShowing()) {
            rewardedAd->show();
            co_return;
        }
        co_await NextFrame{};
    }
}

bool ADs::otherAdvertShowing() {
    // One advert is on screen at a time: one asked for meanwhile waits for it to close.
    const AdvertClient* client = AdvertClient::instance();
    return client && client->showing() != nullptr;
}

void ADs::setShown(Button* button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}

void ADs::grantReward() {
    if (GameManager* gm = GameManager::Instance) gm->UserEarnedRewardFromaAD();
    else Log::warning("ADs: a reward came with no GameManager in the scene; nothing stored");
}

void ADs::clearPools() { PoolManager::ResetPool(); }

}  // namespace hl

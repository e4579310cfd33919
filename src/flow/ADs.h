#pragma once
// The game's two advert placements: an interstitial after every stage
// clear (the stage does not wait for it) and a rewarded advert on the
// life-over screen, whose reward lets the player go back into the stage
// with 0 spare lives instead of restarting the chapter. One per "InGame".
//
// The unit identifiers are build settings from assets/engine/adverts.json
// (release units, and the network's test units that development builds
// use); scene data may set them too. Every call makes and loads a new
// advert: nothing is preloaded, cached or retried, and a failure is only logged.
// An advert asked for while another is on screen shows once that one closes.
#include <memory>
#include <string>

#include "platform/core/ComponentDecl.h"
#include "platform/core/Task.h"

namespace hl {

class Button;
class InterstitialAdvert;
class PlayerController;
class RewardedAdvert;

class ADs : public Component {
public:
    std::string nomalFullunitID;
    std::string nomalFulltestUnitID;
    std::string rewardUnitID;
    std::string rewardTestUnitID;
    std::shared_ptr<RewardedAdvert> rewardedAd;
    std::shared_ptr<InterstitialAdvert> screenAd;
    bool isFullSizeAdloaded = false;
    Ref<hl::PlayerController> PlayerController;
    Ref<Button> watchBtn;
    Ref<Button> goBackBtn;

    static void describe(TypeBuilder<ADs>& t);

    void awake() override;

    void CallFUllSizeAD();
    void CallRewardAD();
    void GoBackToGame();
    void NomalInitAD();
    void RewardInitAD();

    Task ScreenAdShow();
    Task RewardADShow();

private:
    static void setShown(Button* button, bool shown);
    static bool otherAdvertShowing();
    // What the reward and the way back reach outside the adverts.
    static void grantReward();
    static void clearPools();
};

}  // namespace hl

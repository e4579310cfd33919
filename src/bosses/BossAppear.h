#pragma once
// The trigger area of a boss run. Before the first frame it marks the stage
// as a boss stage, closes the way back (the camera limit wall) and gives the
// brown chicken its barrier instead of the foresight; when the chicken first
// walks in it plays the boss's appearance (chicken stunned, controls hidden
// and locked, camera held) and starts the encounter. Later entries do
// nothing: one appearance per run.
#include "bosses/BossType.h"
#include "platform/core/ComponentDecl.h"

namespace hl {

class Boss;
class CanvasGroup;

class BossAppear : public Component {
public:
    // Appearance timings of the chasing bosses (weasel, eagle).
    static constexpr float kMusicFadeSeconds = 2.0f;
    static constexpr float kWeaselStunSeconds = 10.0f;
    static constexpr float kEagleStunSeconds = 11.0f;
    static constexpr float kControlsFadeSeconds = 1.0f;
    static constexpr float kCameraRaise = 2.5f;
    static constexpr float kCameraRaiseSeconds = 0.5f;
    // The bat: the chicken is carried into its arena behind a black screen.
    static constexpr float kBatFirstStunSeconds = 5.5f;
    static constexpr float kBatFadeIn = 2.5f;
    static constexpr float kBatFadeOut = 2.0f;
    static constexpr float kBatFadeWait = 1.0f;
    static constexpr float kBatStunSeconds = 10.0f;
    static constexpr float kBatRise = 13.0f;
    static constexpr float kBatRiseSeconds = 2.0f;
    static constexpr float kBossMusicVolume = 0.6f;

    BossType bossType = BossType::JOKJEBI;
    Ref<CanvasGroup> mobileControllerGroup;  // the on-screen controls (the scene's "MobileControls" when unset)
    Ref<Boss> currentBoss;                   // inactive until the appearance shows it
    bool isTrigger = false;                  // the appearance has begun
    int appearances = 0;                     // how many appearances this run started (the driver shows it)

    static void describe(TypeBuilder<BossAppear>& t);

    void start() override;
    void onTriggerEnter(const ContactReport& report) override;

    // The appearance of the weasel or the eagle; the bat's goes on in BatBossStart.
    Task BossStart();
    Task BatBossStart();

private:
    Task setUp();
    void hideControls();
    void encounterStart();
    void lookBack(bool back);
    void cameraShake();
};

}  // namespace hl

#pragma once
// What every boss has in common. A boss is never hurt: its run is survived.
// The base keeps the boss bar (how far the chicken has come), the tip shown
// the first time a boss run is met, the camera and background events the
// bosses' clips call, the time bomb's request to skip the next attack, and
// the boss clear that ends the chapter.
//
// The chasing bosses (weasel, eagle) fill the bar with the chicken's x over
// the run's end x and clear when it is reached; the bat replaces the bar step
// with its own clock (BatBoss::update).
#include "abilities/BossPatternSkip.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class Boss : public Component, public BossPatternSkip {
public:
    // The tip under the bar shows this long and then fades out.
    static constexpr double kTipDelaySeconds = 10.0;
    static constexpr float kTipFadeSeconds = 3.0f;
    // The map on which a player meets the first boss run.
    static constexpr int kFirstBossMap = 6;
    // The end of a won run: the music and the screen go out on real time.
    static constexpr float kClearMusicFade = 1.5f;
    static constexpr float kClearFadeIn = 1.5f;
    static constexpr float kClearFadeWait = 2.0f;

    Vec2 startAndEnd{0.0f, 100.0f};  // y: the end x of a chase, in world units
    Ref<GameObject> spawnPoint;      // places the boss at its appearance
    bool cameraStop = true;          // the chase camera is held
    Vec2 bossBarRectStartAndEnd{0.0f, 1000.0f};  // where the bar's chicken icon travels, canvas units
    bool nextPatternCancel = false;  // the next attack is skipped
    bool isCleared = false;          // the boss clear has begun (it begins once)
    float barFill = 0.0f;            // the bar as shown, 0..1

    static void describe(TypeBuilder<Boss>& t);

    // The encounter begins (the end of the appearance). Each boss starts its
    // pattern cycle here.
    virtual void BossStart() {}
    void BossHitBoom() override { nextPatternCancel = true; }

    void Event_CameraForce();
    void Event_CameraBigForce();
    void Event_CameraStop();
    void Event_CameraResume();

    void start() override;
    void update() override;

    // The run is won: time stops, the music and the screen fade, the chicken
    // leaves the party and the chapter's cutscene follows. Once per run.
    void BossClear();

protected:
    // The boss bar at fill r (0..1): the fill's width and the chicken icon.
    void showBar(float r, bool withChickenSprite);
    // Each boss's place in the driver's state.
    virtual int patternIndex() const { return 0; }
    virtual int cycleIndex() const { return 0; }

    friend class BossesDriver;
};

}  // namespace hl

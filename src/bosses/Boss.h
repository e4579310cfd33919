#pragma once
// What every boss has in common. A boss is never hurt: its run is survived.
// The base keeps the boss bar (how far the chicken has come), the tip shown
// the first time a boss run is met, the camera and background events the
// bosses' clips call, the time bomb's request to skip the next attack, and
// the boss clear that ends the chapter.
//
// The chasing bosses also scroll the camera on their own (chaseCamera): the
// stage's camera limit wall keeps the chicken from falling behind the view's
// left edge and the run's front wall from running out of its right edge. The
// run's background layers drift at their run speeds, stop with the camera and
// shake with its big jolts.
//
// The chasing bosses (weasel, eagle) fill the bar with the chicken's x over
// the run's end x and clear when it is reached; the bat replaces the bar step
// with its own clock (BatBoss::update).
#include <vector>

#include "abilities/BossPatternSkip.h"
#include "bosses/BackgroundSpeed.h"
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
    // The chase keeps the chicken between two walls at the edges of a 16:9
    // view of the stage camera's height (fixed, so every screen plays alike).
    static constexpr float kChaseViewHalfWidth = 9.0f;
    static constexpr float kChaseWallHalfWidth = 0.5f;  // the walls are one unit thick
    // Background shakes of the camera events, in world units.
    static constexpr float kLayerShake = 0.1f;
    static constexpr float kLayerBigShake = 0.3f;
    static constexpr int kLayerShakeVibrato = 10;
    static constexpr float kLayerShakeRandomness = 90.0f;

    Vec2 startAndEnd{0.0f, 100.0f};  // y: the end x of a chase, in world units
    Ref<GameObject> spawnPoint;      // places the boss at its appearance
    std::vector<BackgroundSpeed> backgroundMoves;  // the layers the run drives, with their run drift
    // With no layers listed (a boss placed from a map, whose layers cannot be
    // pointed at), the boss drives every background layer of its own map at this drift.
    float runBackgroundSpeed = 1.0f;
    Ref<GameObject> frontWall;       // a chase's right-hand wall, shown once the encounter begins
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
    // One frame of a chase: unless held, the chicken dead or the end x
    // reached, the stage camera moves right at cameraSpeed; the walls keep to
    // the view's edges.
    void chaseCamera(float cameraSpeed);
    // The run's layers take their run drift; followPlayer false leaves them
    // drifting on their own.
    void driveBackgrounds(bool followPlayer);
    // Where the stage's follow camera looks (the boss's own place when the stage has none).
    Vec2 followCameraPosition() const;
    // Each boss's place in the driver's state.
    virtual int patternIndex() const { return 0; }
    virtual int cycleIndex() const { return 0; }

    friend class BossesDriver;

private:
    void gatherBackgrounds();
    void shakeBackgrounds(float seconds, float strength);
    void setBackgroundDrift(bool running);
};

}  // namespace hl

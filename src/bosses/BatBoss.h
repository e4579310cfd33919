#pragma once
// The bat boss: it shuts the chicken in a cave arena and the run is won by
// staying alive for defaultTimer seconds; the boss bar fills with the time
// survived. Meanwhile it repeats five attacks, each announced by blinking
// warning boxes: swings over half of the screen, a rain of stalactites,
// bites where the chicken stands, a scream that swaps left and right (with
// the screen glitch) for a while, and dives in three columns. From the
// second cycle on the swings and the bites bring the swapped controls too.
//
// The swings are led by the "Bat_Pattern1" clip, whose events call
// LeftMove/RightMove, RemoveSwingCount, the warning events (the one called
// when the count is spent ends the attack) and Bat_WingSound.
#include <vector>

#include "bosses/Boss.h"
#include "bosses/PatternCycle.h"

namespace hl {

class Animator;
class BoxCollider2D;

class BatBoss : public Boss {
public:
    static constexpr int kPatterns = 5;
    static constexpr double kPatternPause = 3.0;
    static constexpr int kSwings = 4;
    static constexpr float kSwingSeconds = 0.35f;
    static constexpr int kStalactiteWaves = 3;
    static constexpr int kStalactitesPerWave = 12;
    static constexpr float kStalactiteSpread = 7.0f;  // either side of the camera
    static constexpr float kStalactiteHeight = 5.0f;  // above the camera
    static constexpr int kBites = 5;
    static constexpr float kFollowRate = 10.0f;
    static constexpr double kReverseSeconds = 25.0;
    static constexpr float kDiveColumn = 8.0f;
    static constexpr float kRestHeight = 13.0f;  // above the spawn point while it waits
    static constexpr float kDiveTop = 19.0f;

    Ref<Animator> animator;
    Ref<Animator> soundEffectAnimator;
    int currentPattern = 0;  // the next pattern of the cycle (0 to 4)
    Ref<GameObject> playerTeleportPoint;
    Ref<GameObject> cameraTeleportPoint;
    Ref<BoxCollider2D> WallLeft;
    Ref<BoxCollider2D> WallRight;
    Ref<GameObject> beforeBG;
    Ref<GameObject> afterBG;
    float defaultTimer = 120.0f;  // seconds to survive
    float currentTimer = 0.0f;    // seconds survived
    bool patternReady = true;     // the running attack is over; the cycle waits for it
    Ref<GameObject> batBody;
    float swingReach = 260.95f;   // how far the body lunges to either side, in its parent's units
    Ref<GameObject> stalactiteTrapTemplate;
    std::vector<Ref<GameObject>> bats;
    int completedCycles = 0;
    int reversals = 0;            // screams still swapping the controls
    int playing = -1;             // the attack under way (0 to 4), -1 between attacks
    int bitesAimed = 0;           // bites aimed in this encounter
    Vec2 biteAim{};               // where the last one was aimed

    static void describe(TypeBuilder<BatBoss>& t);

    void awake() override;
    void update() override;
    void BossStart() override;

    void LeftMove();
    void RightMove();
    void RemoveSwingCount();
    void Warning_Default_Event();
    void Warning_Reverse_Event();
    void Bat_WingSound();

protected:
    int patternIndex() const override { return currentPattern; }
    int cycleIndex() const override { return completedCycles; }

private:
    Task cycle();
    Task swings();
    Task stalactiteRain();
    Task bites();
    Task follow();
    Task reverseControls();
    Task dives();
    void swingWarning(float x);
    Vec2 cameraPosition() const;
    Vec2 spawn() const;

    PatternCycle cycle_{kPatterns};
    int swingCount_ = 0;
};

}  // namespace hl

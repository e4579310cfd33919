#pragma once
// The weasel boss: it runs after the chicken through the forest while the
// camera scrolls right on its own; the chicken must keep ahead until it
// reaches the run's end x. Every 5 s it attacks, in a cycle of three:
//   1. the ground smash: the ground warning and "JUMP!" blink seven times,
//      then the slam (the "JokJeBi_Pattern1" clip calls
//      JokJeBI_HitGroundedPlayer at its impact): a chicken on the ground dies;
//   2. the energy strike: the strike moves under the chicken behind a
//      blinking warning box and bursts out of the ground a second later;
//   3. the shout: three weasels drop from above behind the chicken and chase
//      it, faster than the chicken runs.
// The boss keeps its distance behind the camera's centre, so it runs with
// the view; breakable ground pieces shatter as it passes (JokJeBi_BreakGorund).
#include "bosses/Boss.h"
#include "bosses/PatternCycle.h"

namespace hl {

class Animator;

class JokJeBiBoss : public Boss {
public:
    static constexpr int kPatterns = 3;
    static constexpr double kPatternPause = 5.0;
    // The smash: a short beat, then seven blinks of 0.1 s on, 0.1 s off.
    static constexpr double kSmashLead = 0.1;
    static constexpr int kSmashBlinks = 7;
    static constexpr double kBlinkSeconds = 0.1;
    // The strike's warning box, in canvas units, and how it blinks.
    static constexpr Vec2 kStrikeWarningSize{920.0f, 226.0f};
    static constexpr float kStrikeWarningSeconds = 1.0f;
    static constexpr float kStrikeBlinkSeconds = 0.1f;
    static constexpr float kStrikeSignSize = 150.0f;
    // The weasel drop: the shout 2 s in, the first weasel 1 s after it, then one each 0.6 s,
    // from height 9 between 7 and 5 units behind the camera's centre.
    static constexpr double kDropLead = 2.0;
    static constexpr double kDropAfterShout = 1.0;
    static constexpr double kDropGap = 0.6;
    static constexpr float kDropHeight = 9.0f;
    static constexpr float kDropBehindFar = 7.0f;
    static constexpr float kDropBehindNear = 5.0f;
    static constexpr float kDroppedWeaselSpeed = 6.0f;
    static constexpr float kDroppedWeaselJump = 10.0f;
    static constexpr float kDroppedWeaselJumpNode = 0.8f;

    Ref<Animator> animator;
    float cameraSpeed = 5.0f;
    Ref<GameObject> warningGround;
    Ref<GameObject> warningJumpTxt;
    Ref<GameObject> energyGroundObj;
    Ref<GameObject> weaselTemplate;
    int weaselSpawnCount = 3;
    int currentPattern = 0;  // the pattern the cycle came to last (1 to 3); 0 once the drop has begun
    // The strike bursts out once its warning has gone and stays deadly this long.
    float energyStrikeSeconds = 0.5f;
    int playing = 0;          // the attack under way (1 to 3), 0 between attacks
    bool isStriking = false;  // the energy strike is out of the ground
    int weaselsReleased = 0;

    static void describe(TypeBuilder<JokJeBiBoss>& t);

    void awake() override;
    void start() override;
    void update() override;
    void BossStart() override;

    void Pattern1();
    void Pattern2();
    void Pattern3();

    // Clip events.
    void JokJeBI_HitGroundedPlayer();
    void JokJeBI_ShoutingSound();
    void JokJeBI_SmallSmashSound();

protected:
    int patternIndex() const override { return currentPattern; }
    int cycleIndex() const override { return cycle_.completedCycles(); }

private:
    Task cycle();
    Task smash();
    Task strike();
    Task weaselDrop();
    void keepBehindCamera();
    static void showWarning(GameObject* o, bool on);

    PatternCycle cycle_{kPatterns};
    float behindCamera_ = 0.0f;  // x from the camera's centre, taken when the boss first shows
    bool placed_ = false;
};

}  // namespace hl

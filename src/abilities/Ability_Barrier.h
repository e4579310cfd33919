#pragma once
// The brown chicken's power in boss runs, in place of the future foresight:
// 15 s of altered time under the clock overlay with the shield mark, the
// chicken glowing cyan and the timer running 1.5 times as fast. The first
// deadly hit ends the barrier instead of the chicken, and 1.5 s of
// invincibility follow. A use costs 10 timer seconds.
#include <string>

#include "abilities/TimedAbility.h"

namespace hl {

class PlayerController;
class PlayerAnimation;
class TimerMinusEffect;

class Ability_Barrier : public TimedAbility {
public:
    static constexpr int kTimerCost = 10;
    static constexpr float kShieldedTimerScale = 0.6666667f;
    static constexpr float kOverlayAlpha = 0.6f;
    static constexpr float kFutureTuneRestart = 22.0f;

    Ref<GameObject> clockUIShield;
    std::string Audio_futureBGM;
    std::string Audio_futureBGM2;
    Ref<PlayerController> playerRb;
    Ref<PlayerAnimation> playerAn;
    Ref<TimerMinusEffect> timerMinusEffect;
    float invincibleTime = 1.5f;
    bool isInvincible = false;
    Ref<GameObject> effect;

    static void describe(TypeBuilder<Ability_Barrier>& t);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void OnAbility() override;
    // While the shield is up the hit ends it; during the invincibility after, the hit does nothing.
    bool absorbDeadlyHit() override;
    // Ends the shield: by the countdown, or by the first deadly hit.
    void ResetPlayer() override;

private:
    Task countdown();
    Task invincibility();
    void findPlayer();
    void setChickenColor(Color c);
    void tweenChickenColor(Color c, float seconds);

    SequenceHandle countdown_{};
    SequenceHandle invincibility_{};
};

}  // namespace hl

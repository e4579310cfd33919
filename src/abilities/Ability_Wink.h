#pragma once
// The white chicken's power: a wink with a sound and a little burst of
// sparkles. It changes nothing in play; it only has the 30 s cooldown.
#include <string>

#include "abilities/Ability.h"

namespace hl {

class ParticleSystem;
class Animator;

class Ability_Wink : public Ability {
public:
    static constexpr const char* kWinkTrigger = "WinkT";

    Ref<ParticleSystem> effect;
    std::string Audio_playerWink;
    std::string Audio_playerWink2;
    Ref<Animator> playerAnimation;
    // The wink drawn over the chicken's face (the chicken's own sheets have no
    // wink frames); it takes the same trigger.
    Ref<Animator> winkFace;

    static void describe(TypeBuilder<Ability_Wink>& t);

    void start() override;
    void onEnable() override;
    void update() override;
    void OnAbility() override;
};

}  // namespace hl

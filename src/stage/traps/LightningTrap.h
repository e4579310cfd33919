#pragma once
// A storm cloud that strikes once each time the chicken comes near: it
// darkens, the bolt comes down (the thunder is heard at that moment, from an
// event of the animation) and the cloud calms again. The strike itself is the
// animated object's (LightningBolt); this only decides when it plays.
#include "platform/core/ComponentDecl.h"

namespace hl {

class Animator;

class LightningTrap : public Component {
public:
    static constexpr const char* kPlayState = "Lightning_Play";
    static constexpr const char* kIdleState = "Lightning_Idle";
    static constexpr float kThunderVolume = 1.0f;

    Ref<Animator> ani;
    bool isPlaying = false;  // struck for the chicken that is near now

    static void describe(TypeBuilder<LightningTrap>& t);

    // Animation event at the moment of the strike.
    void Event_Thundering();

    void awake() override;
    void update() override;
};

}  // namespace hl

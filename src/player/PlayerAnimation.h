#pragma once
// On the chicken's animated sprite: turns the animation's events into state of
// the player and the game manager. The end of the death animation is where a
// death costs a spare life and the stage reloads or the life-over screen shows.
// Every event does nothing without a GameManager, so the same animations play
// in scenes that have none.
#include "platform/core/ComponentDecl.h"
#include "platform/core/Ref.h"

namespace hl {

class Animator;
class PlayerController;

class PlayerAnimation : public Component {
public:
    Ref<GameObject> playerRigid;
    Ref<Animator> animator;
    Ref<PlayerController> playerController;

    static void describe(TypeBuilder<PlayerAnimation>& t);

    void ReadyToJump();
    void InGround();
    void PlayerStunEventStart();
    void PlayerStunEventEnd();
    void PlayerDeadAnimEnd();

    void awake() override;
};

}  // namespace hl

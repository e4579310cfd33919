/*
 * Compares the player's x with the cloud's each frame and turns the result into one animation
 * start per approach. isPlaying blocks a restart while the player stays near, and leaving the
 * range clears it for the next strike.
 */
#include "stage/traps/LightningTrap.h"

#include "flow/Game.h"
#include "flow/SoundDatas.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "stage/traps/TrapNearness.h"

namespace hl {

void LightningTrap::describe(TypeBuilder<LightningTrap>& t) {
    t.runtimeField("ani", &LightningTrap::ani).runtimeField("isPlaying", &LightningTrap::isPlaying);
    t.operation("Event_Thundering", &LightningTrap::Event_Thundering);
}

void LightningTrap::awake() { ani.reset(gameObject().getComponent<Animator>()); }

void LightningTrap::update() {
    PlayerController* player = Game::player();
    if (!player) return;
    Animator* a = ani.get();
    // The comparison is strict: with the default distance of 8, a cloud at x 20 strikes for a
    // player at 12.5 but not at 12.
    if (isPlayerNear(player->gameObject().position().x, gameObject().position().x)) {
        if (isPlaying) return;
        isPlaying = true;
        if (a) a->play(kPlayState);
        return;
    }
    // Played while already idling it would start the calm cloud over each frame.
    if (a && !a->isInState(kIdleState)) a->play(kIdleState);
    isPlaying = false;
}

void LightningTrap::Event_Thundering() { Game::playSound(Game::sounds().Audio_Thunder, kThunderVolume); }

}  // namespace hl

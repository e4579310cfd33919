/*
 * Each physics step probes the ground under the cat first, dead or not, and then moves it only
 * while it lives and walks.
 */
#include "enemies/CatEnemy.h"

#include "flow/Game.h"
#include "flow/SoundDatas.h"
#include "platform/core/ComponentRegistry.h"

namespace hl {

void CatEnemy::describe(TypeBuilder<CatEnemy>&) {}

void CatEnemy::fixedUpdate() {
    isGround = groundInCircle(gameObject().position() - Vec2{0.0f, kProbeBelow}, kProbeRadius);
    if (isDie || isAppearing) return;
    if (state == EnemyState::Walk) Move();
}

const std::string& CatEnemy::deathSound() const { return Game::sounds().Audio_Cat_Die; }

}  // namespace hl

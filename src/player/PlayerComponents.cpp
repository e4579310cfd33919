/*
 * Registers the chicken's components by name and builds a JSON snapshot of the live
 * PlayerController for the driver, reading its state without changing it.
 */
#include "player/PlayerComponents.h"

#include "flow/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/view/SpriteRenderer.h"
#include "player/FeatherParticleSet.h"
#include "player/LifeOverPlayer.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerController.h"
#include "player/PlayerSprites.h"
#include "player/SleepingPlayer.h"

namespace hl {

void registerPlayerComponents(ComponentRegistry& r) {
    r.add<PlayerController>("PlayerController");
    r.add<PlayerAnimation>("PlayerAnimation");
    // Re-dresses the frame the animation chose, so it runs after the animators.
    r.add<PlayerSprites>("PlayerSprites");
    r.add<SleepingPlayer>("SleepingPlayer");
    r.add<LifeOverPlayer>("LifeOverPlayer");
    r.add<FeatherParticleSet>("FeatherParticleSet");
}

nlohmann::json playerDriverState(Engine& engine) {
    PlayerController* p = nullptr;
    // The manager's player is preferred; the scene search covers a missing manager or one whose
    // player is not set.
    if (GameManager* gm = GameManager::Instance) p = gm->player.get();
    if (!p) p = engine.scene().findObjectOfType<PlayerController>();
    if (!p) return nullptr;
    Vec2 pos = p->gameObject().position();
    // Missing parts fall back instead of failing: no body reads as zero velocity, no sprite as
    // facing right, no animator as an empty state name.
    Vec2 v = p->rb ? p->rb->velocity() : Vec2{};
    bool left = p->sr && p->sr->flipX;
    std::string state = p->an ? p->an->currentStateName() : std::string();
    // Each inner pair starts with a string, which is what makes nlohmann::json build an object
    // from these braces and not an array.
    return {{"x", pos.x},
            {"y", pos.y},
            {"vx", v.x},
            {"vy", v.y},
            {"playerState", p->playerState == PlayerState::DEAD ? "DEAD" : "NORMAL"},
            {"abilityNumber", p->abilityNumber},
            {"isGround", p->isGround},
            {"speed", p->speed},
            {"isStun", p->isStun},
            {"isSlide", p->isSlide},
            {"reverseKey", p->reverseKey},
            {"facing", left ? "left" : "right"},
            {"animation", state}};
}

}  // namespace hl

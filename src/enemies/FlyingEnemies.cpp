/*
 * Registers the flying enemies as components and writes their current state into a JSON entry.
 * describeFlyingEnemy chooses a writer by the enemy's run-time type. Each writer sets "doing" only
 * for a living enemy that has finished appearing, and adds its remaining fields in either case.
 */
#include "enemies/FlyingEnemies.h"

#include <nlohmann/json.hpp>

#include "enemies/BatEnemy.h"
#include "enemies/EagleEnemy.h"
#include "enemies/EaglesRock.h"
#include "enemies/StarSpiritEnemy.h"
#include "platform/core/ComponentRegistry.h"

namespace hl {

void registerFlyingEnemyComponents(ComponentRegistry& r) {
    // The bat's name stands for the whole group, so a second call adds nothing.
    if (r.find("BatEnemy")) return;
    r.add<BatEnemy, Enemy>("BatEnemy");
    r.add<StarSpiritEnemy, Enemy>("StarSpiritEnemy");
    r.add<EagleEnemy, Enemy>("EagleEnemy");
    r.add<EaglesRock>("EaglesRock");
}

namespace {

nlohmann::json point(Vec2 p) { return {p.x, p.y}; }

void describeBat(const BatEnemy& b, nlohmann::json& j) {
    // For a dead or appearing bat "doing" is not touched, so whatever the caller has put there
    // stays.
    if (!b.isDead() && !b.isAppearing) {
        switch (b.state) {
            case EnemyState::Chase: j["doing"] = "chasing"; break;
            case EnemyState::Walk: j["doing"] = "flying home"; break;
            default: j["doing"] = "home"; break;
        }
    }
    j["home"] = point(b.waitPosition);
    j["isGround"] = b.isGround;
    j["pathLength"] = b.path.length();
    j["currentWaupoint"] = b.path.currentWaupoint;
}

void describeStarSpirit(const StarSpiritEnemy& s, nlohmann::json& j) {
    if (!s.isDead() && !s.isAppearing) {
        // The order matters only for the last case: hovering is what remains when it is neither
        // dashing, winding up nor resting, which means canAttack is true.
        if (s.isAttacking)
            j["doing"] = "dashing";
        else if (s.isWindingUp())
            j["doing"] = "winding up";
        else if (s.isResting())
            j["doing"] = "resting";
        else
            j["doing"] = "hovering";
    }
    j["canAttack"] = s.canAttack;
    j["isAttacking"] = s.isAttacking;
    j["attackDirection"] = point(s.attackDirection);
}

void describeEagle(const EagleEnemy& e, nlohmann::json& j) {
    if (!e.isDead() && !e.isAppearing) {
        // The dive is tested before state, so a diving eagle reads as diving whatever its state
        // says.
        if (e.isDiving())
            j["doing"] = "diving";
        else if (e.state == EnemyState::Walk)
            j["doing"] = "flying";
        else
            j["doing"] = "hovering";
    }
    j["targetX"] = e.targetX;
    j["havingRock"] = e.havingRock;
    j["firstRock"] = e.firstRock;
    const GameObject* rockObject = e.rockObj.get();
    const EaglesRock* rock = rockObject ? rockObject->getComponent<EaglesRock>() : nullptr;
    // Without a rock object, or with one that carries no EaglesRock, the entry has no "rock" key
    // at all; readers must allow for that.
    if (!rock) return;
    const Vec2 at = rockObject->position();
    j["rock"] = {{"x", at.x},
                 {"y", at.y},
                 {"shown", rockObject->activeInHierarchy()},
                 {"falling", rock->isFalling()}};
}

}  // namespace

void describeFlyingEnemy(const Enemy& enemy, nlohmann::json& j) {
    if (const auto* b = dynamic_cast<const BatEnemy*>(&enemy)) describeBat(*b, j);
    if (const auto* s = dynamic_cast<const StarSpiritEnemy*>(&enemy)) describeStarSpirit(*s, j);
    if (const auto* e = dynamic_cast<const EagleEnemy*>(&enemy)) describeEagle(*e, j);
}

}  // namespace hl

/*
 * Registers the enemy components and reports the scene's enemies to the driver as JSON.
 * installEnemies hooks in both: one installer fills the registry, and a late one adds the
 * "enemies" section if the app has a driver. The section calls enemiesDriverState anew at each
 * request, which gathers the shared fields of every enemy found and then adds those of its kind.
 */
#include "enemies/EnemiesInstall.h"

#include <nlohmann/json.hpp>

#include "enemies/CatEnemy.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAI.h"
#include "enemies/FlyingEnemies.h"
#include "platform/view/SpriteRenderer.h"
#include "enemies/GroundEnemy.h"
#include "enemies/WeaselEnemy.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "stage/ResetAbleTrap.h"

namespace hl {

void registerEnemyComponents(ComponentRegistry& r) {
    // A program that installs the enemies twice registers them once.
    if (r.find("Enemy")) return;
    // Bases first: the kinds borrow their fields and operations.
    if (!r.find("ResetAbleTrap")) r.add<ResetAbleTrap>("ResetAbleTrap");
    // The second type names the base, which has to be in the registry by then: ResetAbleTrap,
    // Enemy, GroundEnemy, then the cat and the weasel.
    r.add<Enemy, ResetAbleTrap>("Enemy");
    r.add<GroundEnemy, Enemy>("GroundEnemy");
    r.add<CatEnemy, GroundEnemy>("CatEnemy");
    r.add<WeaselEnemy, GroundEnemy>("WeaselEnemy");
    r.add<EnemyAI>("EnemyAI");
    registerFlyingEnemyComponents(r);
}

namespace {

// What the enemy is up to, in a word a test or a person reads at a glance.
const char* doing(const Enemy& e) {
    // Death is asked first and appearing second, because both overrule the state: an enemy still
    // in its block is Idle, yet must not read as standing.
    if (e.isDead()) return "dead";
    if (e.isAppearing) return "appearing";
    switch (e.state) {
        case EnemyState::Walk: return "wandering";
        case EnemyState::Chase: return "chasing";
        default: return "standing";
    }
}

nlohmann::json pathState(const EnemyPath& path) {
    // Pairs that start with a string become a JSON object, so callers can merge the result into
    // their own entry with update.
    return {{"pathLength", path.length()}, {"currentWaupoint", path.currentWaupoint}};
}

}  // namespace

nlohmann::json enemiesDriverState(Engine& engine) {
    nlohmann::json list = nlohmann::json::array();
    for (Enemy* e : engine.scene().findObjectsOfType<Enemy>()) {
        const Vec2 at = e->gameObject().position();
        nlohmann::json j = {{"name", e->gameObject().name()},
                            {"kind", e->typeName()},
                            {"x", at.x},
                            {"y", at.y},
                            {"state", toString(e->state)},
                            {"doing", doing(*e)},
                            {"isDie", e->isDie},
                            {"isFutureDead", e->isFutureDead},
                            {"facingLeft", e->spriteRenderer && e->spriteRenderer->flipX}};
        // The casts are not exclusive: a weasel is a GroundEnemy too and gets both sets of fields.
        if (auto* g = dynamic_cast<GroundEnemy*>(e)) {
            j["targetX"] = g->targetX;
            j["isGround"] = g->isGround;
            // Two bare numbers become an array, start marker first, such as [2.0, 9.0].
            j["range"] = {g->startPosVec.x, g->endPosVec.x};
        }
        if (auto* w = dynamic_cast<WeaselEnemy*>(e)) {
            j.update(pathState(w->path));
            j["canAnything"] = w->canAnything;
            j["isAttacking"] = w->isAttacking;
        }
        describeFlyingEnemy(*e, j);
        list.push_back(std::move(j));
    }
    nlohmann::json followers = nlohmann::json::array();
    for (EnemyAI* ai : engine.scene().findObjectsOfType<EnemyAI>()) {
        const Vec2 at = ai->gameObject().position();
        nlohmann::json j = {{"name", ai->gameObject().name()}, {"x", at.x}, {"y", at.y}, {"isGrounded", ai->isGrounded}};
        j.update(pathState(ai->path));
        followers.push_back(std::move(j));
    }
    // A scene with neither enemies nor followers gives JSON null instead of two empty lists.
    if (list.empty() && followers.empty()) return nullptr;
    return {{"enemies", list}, {"followers", followers}};
}

void installEnemies(GameApp& app) {
    app.addInstaller([](GameApp& a) { registerEnemyComponents(a.engine().registry()); });
    app.addLateInstaller([](GameApp& a) {
        Engine& engine = a.engine();
        // The section holds a reference to the engine, so the engine must outlive the driver's use
        // of it.
        if (Driver* driver = a.driver())
            driver->addStateSection("enemies", [&engine] { return enemiesDriverState(engine); });
    });
}

}  // namespace hl

#pragma once
// The flying enemies on the enemies' small stage (tests/enemies/EnemyFixture.h:
// the real chicken prefab, a long floor whose top is at y = -0.5, sounds and
// the path finder), with the stage's effect pools (stone chips, feathers) and
// a path grid over the middle of the stage.
#include <string>

#include <nlohmann/json.hpp>

#include "enemies/BatEnemy.h"
#include "enemies/EagleEnemy.h"
#include "enemies/EaglesRock.h"
#include "enemies/EnemyFixture.h"
#include "enemies/StarSpiritEnemy.h"
#include "flow/Effect_EagleFeather.h"
#include "flow/Effect_StoneFrag.h"
#include "flow/ParticleManager.h"
#include "flow/PoolManager.h"
#include "flow/ServicesInstall.h"
#include "platform/body/Collider2D.h"

namespace hl::test {

// The grid the bats search: x from -30 to 30, y from -2 to 10.
inline const std::string kFlyerGrid =
    R"({"name": "Grid", "position": [0, 4], "components": [{"type": "PathGridArea", "size": [60, 12]}]})";

class FlyerStage : public EnemyStage {
public:
    explicit FlyerStage(int chicken = 0) : EnemyStage(chicken) {
        PoolManager::ResetPool();
        ParticleManager::Instance = nullptr;
        registerServiceComponents(engine->registry());
    }
    ~FlyerStage() {
        engine->clearScenes();
        PoolManager::ResetPool();
    }

    // The stage with the chicken at x, the effect pools, the grid and the given objects.
    void loadFlyers(const std::string& objects, float playerX = 0.0f, int frames = 10) {
        load(R"({"prefab": "ParticleManager"},)" "\n" + kFlyerGrid + (objects.empty() ? "" : ",\n" + objects), playerX,
             frames);
    }

    // Steps until done() holds; false (and a failure) if it never does within `limit` steps.
    template <class Done>
    bool until(Done done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            steps(1);
        }
        ADD_FAILURE() << "did not happen within " << limit << " steps";
        return false;
    }

    // Pooled effects of kind T showing now.
    template <class T>
    int showing() {
        int n = 0;
        for (T* e : engine->scene().findObjectsOfType<T>()) n += e->gameObject().activeInHierarchy();
        return n;
    }

    // The driver's entry of the named enemy.
    nlohmann::json seen(const std::string& name) {
        const nlohmann::json all = enemiesDriverState(*engine);
        if (all.is_object())
            for (const nlohmann::json& e : all["enemies"])
                if (e["name"] == name) return e;
        ADD_FAILURE() << name << " is not in the driver's enemies";
        return nlohmann::json::object();
    }
};

// A still point the enemies may take for the chicken (their `target`).
inline std::string marker(const std::string& id, Vec2 at) {
    return R"({"name": ")" + id + R"(", "id": ")" + id + R"(", "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + "]}";
}

}  // namespace hl::test

/*
 * Registers the boss components with the engine and describes the current boss run as JSON for the
 * driver. installBosses sets up both: the registration as an installer, the driver's section as a
 * late installer. Each request for the section goes through bossesDriverState to
 * BossesDriver::state, which searches the scene anew and keeps nothing between calls. The result
 * holds common values first and then a block for the kind of boss found.
 */
#include "bosses/BossesInstall.h"

#include <nlohmann/json.hpp>

#include "bosses/BatBoss.h"
#include "bosses/Boss.h"
#include "bosses/BossAppear.h"
#include "bosses/BossEagleRock.h"
#include "bosses/DokSuRiBoss.h"
#include "bosses/JokJeBiBoss.h"
#include "bosses/JokJeBi_BreakGorund.h"
#include "flow/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/camera/FollowCamera.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "stage/traps/StalactiteTrap.h"

namespace hl {

void registerBossComponents(ComponentRegistry& r) {
    // A registered "Boss" stands for the whole set, which makes a repeated call harmless. A type
    // added to this list is therefore skipped if "Boss" was registered elsewhere first.
    if (r.find("Boss")) return;
    r.add<Boss>("Boss");
    r.add<BatBoss, Boss>("BatBoss");
    r.add<JokJeBiBoss, Boss>("JokJeBiBoss");
    r.add<JokJeBi_BreakGorund>("JokJeBi_BreakGorund");
    r.add<BossAppear>("BossAppear");
    r.add<DokSuRiBoss, Boss>("DokSuRiBoss");
    r.add<BossEagleRock>("BossEagleRock");
}

// Reads the protected pattern counts of a boss for the driver.
class BossesDriver {
public:
    static nlohmann::json state(Engine& engine) {
        BossAppear* appear = nullptr;
        // With several triggers in the scene, the last one found is used.
        for (BossAppear* a : engine.scene().findObjectsOfType<BossAppear>(true)) appear = a;
        Boss* boss = appear ? appear->currentBoss.get() : nullptr;
        // The trigger's own boss comes first; the scene is searched when there is no trigger or it
        // has no boss set.
        if (!boss)
            for (Boss* b : engine.scene().findObjectsOfType<Boss>(true)) boss = b;
        // Becomes a JSON null, which tells a scene without a boss run from one whose run has not
        // started.
        if (!appear && !boss) return nullptr;
        nlohmann::json j;
        // The trigger's keys are left out when there is no trigger, so a reader has to test for
        // them; the same goes for the boss's keys below.
        if (appear) {
            j["type"] = toString(appear->bossType);
            j["isTrigger"] = appear->isTrigger;
            j["appearances"] = appear->appearances;
        }
        const GameManager* gm = GameManager::Instance;
        j["started"] = gm && gm->isBossStart;
        if (boss) {
            j["kind"] = boss->typeName();
            j["active"] = boss->gameObject().activeInHierarchy();
            j["pattern"] = boss->patternIndex();
            j["cycle"] = boss->cycleIndex();
            j["barFill"] = boss->barFill;
            j["cleared"] = boss->isCleared;
            j["pendingSkip"] = boss->nextPatternCancel;
            const Vec2 at = boss->gameObject().position();
            j["x"] = at.x;
            j["y"] = at.y;
        }
        // The cast gives null for another kind of boss and also for a null boss, so this block and
        // the two like it need no check of their own.
        if (auto* weasel = dynamic_cast<JokJeBiBoss*>(boss)) {
            j["playing"] = weasel->playing;
            j["animation"] = weasel->animator ? weasel->animator->currentStateName() : std::string();
            j["warningShown"] = weasel->warningGround && weasel->warningGround->activeSelf();
            j["isStriking"] = weasel->isStriking;
            // Left out, not null, when the weasel has no strike object.
            if (const GameObject* strike = weasel->energyGroundObj.get()) j["strikeX"] = strike->position().x;
            j["weaselsReleased"] = weasel->weaselsReleased;
            j["cameraStop"] = weasel->cameraStop;
        }
        if (boss) {
            // The view the chase scrolls.
            const GameManager* m = GameManager::Instance;
            if (const FollowCamera* cam = m ? m->currentCamera() : nullptr) j["cameraX"] = cam->gameObject().position().x;
            // The chase's walls: the stage's limit wall behind the view, the run's front wall ahead of it.
            const GameObject* left = m ? m->cameraLimitWall.get() : nullptr;
            const GameObject* front = boss->frontWall.get();
            // A missing or inactive wall is reported as null, so the key is there whenever a boss
            // is. In a running chase with the camera at x 20, the limit wall reads 10.5 and the
            // front wall 29.5.
            j["limitWall"] = left && left->activeInHierarchy() ? nlohmann::json(left->position().x) : nlohmann::json();
            j["frontWall"] = front && front->activeInHierarchy() ? nlohmann::json(front->position().x) : nlohmann::json();
        }
        if (auto* bat = dynamic_cast<BatBoss*>(boss)) {
            j["playing"] = bat->playing;
            j["patternReady"] = bat->patternReady;
            j["currentTimer"] = bat->currentTimer;
            j["defaultTimer"] = bat->defaultTimer;
            j["reversals"] = bat->reversals;
            j["bitesAimed"] = bat->bitesAimed;
            j["biteAim"] = {bat->biteAim.x, bat->biteAim.y};
            // The stalactites it dropped that are still coming down.
            nlohmann::json falling = nlohmann::json::array();
            for (StalactiteTrap* t : engine.scene().findObjectsOfType<StalactiteTrap>())
                if (t->isTrigger && t->pieceState() == "falling")
                    if (const GameObject* piece = t->child.get())
                        falling.push_back({{"x", piece->position().x}, {"y", piece->position().y}});
            j["falling"] = falling;
        }
        if (auto* eagle = dynamic_cast<DokSuRiBoss*>(boss)) {
            j["playing"] = eagle->playing;
            j["cameraStop"] = eagle->cameraStop;
            j["pattern2Idx"] = eagle->pattern2Idx;
            j["isPattern2"] = eagle->isPattern2;
            j["isPattern2Playing"] = eagle->isPattern2Playing;
            j["flightOffset"] = {eagle->flightOffset.x, eagle->flightOffset.y};
            // Stays null when the eagle has no rock assigned. A rock that is merely put away is
            // still reported, with active false and its last position.
            nlohmann::json rock = nullptr;
            if (const GameObject* r = eagle->rock.get()) {
                const auto* lying = r->getComponent<BossEagleRock>();
                rock = {{"active", r->activeSelf()}, {"x", r->position().x}, {"y", r->position().y},
                        {"landed", lying && lying->landed}};
            }
            j["rock"] = rock;
            // The ground pieces still whole.
            nlohmann::json pieces = nlohmann::json::array();
            for (const Ref<GameObject>& m : eagle->pattern2Poss)
                if (const GameObject* piece = m.get()) pieces.push_back(piece->activeSelf());
            j["groundPieces"] = pieces;
        }
        return j;
    }
};

nlohmann::json bossesDriverState(Engine& engine) { return BossesDriver::state(engine); }

void installBosses(GameApp& app) {
    app.addInstaller([](GameApp& a) { registerBossComponents(a.engine().registry()); });
    app.addLateInstaller([](GameApp& a) {
        Engine& engine = a.engine();
        // The app may run without a driver, and then no section is added. The callback holds the
        // engine by reference, so the engine has to outlive the driver's use of it.
        if (Driver* driver = a.driver())
            driver->addStateSection("boss", [&engine] { return bossesDriverState(engine); });
    });
}

}  // namespace hl

/*
 * Fills the stage's effect pools at start and hands out effects through static calls that need no
 * reference to the manager. awake publishes the component as Instance, and start builds seven
 * pools in PoolManager, one per effect type. The two warning-box calls take their box from there,
 * so they depend on the pool and not on Instance. Block debris goes another way: each call
 * instantiates a new copy under the manager, dresses it for the block type and starts a sequence
 * that destroys it later.
 */
#include "flow/ParticleManager.h"

#include "flow/Effect_EagleFeather.h"
#include "flow/Effect_Heart.h"
#include "flow/Effect_PortalDirt.h"
#include "flow/Effect_PortalMoving.h"
#include "flow/Effect_StoneFrag.h"
#include "flow/Effect_Tooth.h"
#include "flow/Effect_WarningBox.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"

namespace hl {

ParticleManager* ParticleManager::Instance = nullptr;

namespace {

// Keeps the debris copy alive for its time, then removes it; dies with the copy.
Task destroyLater(Ref<GameObject> copy, double seconds) {
    // The reference is resolved only after this wait, so a copy that has gone in the meantime is
    // skipped instead of being destroyed through an old pointer.
    co_await WaitSeconds{seconds};
    if (GameObject* o = copy.get()) Engine::current().destroy(o);
}

}  // namespace

void ParticleManager::describe(TypeBuilder<ParticleManager>& t) {
    t.field("boxFrag", &ParticleManager::boxFrag)
        .field("BrickFrag", &ParticleManager::BrickFrag)
        .field("darkBrickFrag", &ParticleManager::darkBrickFrag)
        .field("effect_StoneFragment", &ParticleManager::effect_StoneFragment)
        .field("effect_PortalMoving", &ParticleManager::effect_PortalMoving)
        .field("effect_PortalDirt", &ParticleManager::effect_PortalDirt)
        .field("effect_EagleFeather", &ParticleManager::effect_EagleFeather)
        .field("effect_Tooth", &ParticleManager::effect_Tooth)
        .field("effect_heart", &ParticleManager::effect_heart)
        .field("PatternWarningBox", &ParticleManager::PatternWarningBox)
        .field("WarningBox_Box", &ParticleManager::WarningBox_Box)
        .field("blockParticle", &ParticleManager::blockParticle);
}

// With two managers alive, the last one to wake is the one the static calls use.
void ParticleManager::awake() { Instance = this; }

void ParticleManager::onDestroy() {
    // The test matters when a newer manager has already taken over Instance: an older one being
    // destroyed must not clear the newer one's pointer.
    if (Instance == this) Instance = nullptr;
}

void ParticleManager::start() {
    GameObject* own = &gameObject();
    // Pools are keyed by component type, not by template name. If start runs while a pool of that
    // type still stands, PoolManager keeps the old pool, and the template and parent given here
    // are ignored.
    PoolManager::CreatePool<Effect_StoneFrag>(effect_StoneFragment, own, kPoolSize);
    PoolManager::CreatePool<Effect_PortalMoving>(effect_PortalMoving, own, kPoolSize);
    PoolManager::CreatePool<Effect_PortalDirt>(effect_PortalDirt, own, kPoolSize);
    PoolManager::CreatePool<Effect_EagleFeather>(effect_EagleFeather, own, kPoolSize);
    // The fallback to the manager still creates the pool, so callers of the warning-box functions
    // can get a box even when no canvas was set.
    GameObject* canvas = WarningBox_Box.get();
    if (!canvas) {
        Log::warning("ParticleManager: WarningBox_Box is not set; warning boxes go under the manager and are not drawn");
        canvas = own;
    }
    PoolManager::CreatePool<Effect_WarningBox>(PatternWarningBox, canvas, kPoolSize);
    PoolManager::CreatePool<Effect_Tooth>(effect_Tooth, own, kPoolSize);
    PoolManager::CreatePool<Effect_Heart>(effect_heart, own, kPoolSize);
}

// Returns nullptr when no manager is alive or the template cannot be instantiated. A template
// without a particle system only logs a warning: the copy is still returned and still removed on
// time.
GameObject* ParticleManager::CreateBlockParticle(BlockParticleType type, Vec2 pos, float destroyTime) {
    ParticleManager* self = Instance;
    if (!self) return nullptr;
    GameObject* copy = self->engine().instantiate(self->blockParticle, pos, &self->gameObject());
    if (!copy) return nullptr;
    copy->setPosition(pos);
    ParticleSystem* ps = copy->getComponentInChildren<ParticleSystem>(true);
    if (ps) {
        // Texture and row count must change together, because the sheets are cut differently: BOX
        // uses boxFrag with 4 rows, BRICK uses BrickFrag with 3. A block type without a case here
        // would keep whatever the template carries.
        switch (type) {
            case BlockParticleType::BOX:
                ps->setTexture(self->boxFrag);
                ps->setSheetRows(kBoxRows);
                break;
            case BlockParticleType::BRICK:
                ps->setTexture(self->BrickFrag);
                ps->setSheetRows(kBrickRows);
                break;
            case BlockParticleType::DARKBRICK:
                ps->setTexture(self->darkBrickFrag);
                ps->setSheetRows(kDarkBrickRows);
                break;
        }
    } else {
        Log::warning("ParticleManager: template '{}' has no ParticleSystem", self->blockParticle);
    }
    // Owned by the manager so the removal survives the copy being switched off.
    self->startSequence(destroyLater(copy, destroyTime));
    // The pointer is for immediate use; after destroyTime seconds the sequence destroys the object
    // behind it.
    return copy;
}

// Differs from CreateWarningPosBox only in placing the box through CreateAnchor instead of
// CreatePosition. Returns nullptr when the pool gives no box, for example after ResetPool.
Effect_WarningBox* ParticleManager::CreateWarningAnchorBox(Vec2 position, Vec2 size, float waitTime,
                                                           Color startColor, Color endColor, float colorInterval,
                                                           float signSize) {
    Effect_WarningBox* box = PoolManager::GetItem<Effect_WarningBox>();
    if (box) box->CreateAnchor(position, size, waitTime, startColor, endColor, colorInterval, signSize);
    return box;
}

Effect_WarningBox* ParticleManager::CreateWarningPosBox(Vec2 position, Vec2 size, float waitTime, Color startColor,
                                                        Color endColor, float colorInterval, float signSize) {
    Effect_WarningBox* box = PoolManager::GetItem<Effect_WarningBox>();
    if (box) box->CreatePosition(position, size, waitTime, startColor, endColor, colorInterval, signSize);
    return box;
}

}  // namespace hl

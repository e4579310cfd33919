/*
 * Takes a block from the chicken's hit to the release of its prefab and, after a rehearsal, back
 * again. The trigger callbacks enter and clear the block in the player's collisionBlock,
 * JumpDetect lets one hit through, and BreakEvent does the work: bounce, release, then the used
 * look, the hiding or the destruction. Reset undoes a hit unless isRealTrigger is set. Blocks
 * share the tally of destroyed bricks and ObjectManager's list of things made in a future.
 */
#include "stage/items/ItemBlock.h"

#include "flow/Game.h"
#include "flow/GameManager.h"
#include "flow/GameTags.h"
#include "flow/ObjectManager.h"
#include "platform/anim/Animator.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "stage/IItemAble.h"
#include "stage/items/ItemCodecs.h"

namespace hl {

namespace {

// Bricks broken for good, counted per stage attempt: a new attempt has a new
// game manager, and the count starts again with it.
struct DestroyedTally {
    Ref<GameManager> stage;
    int count = 0;
    // Compares the remembered manager with the current one before handing out the count. With no
    // manager at all the test holds at each call, so nothing adds up: an increment gives 1 and the
    // next call starts from 0 again.
    int& forThisStage() {
        if (stage.get() != Game::manager() || !stage) {
            stage = Game::manager();
            count = 0;
        }
        return count;
    }
};

DestroyedTally& destroyedTally() {
    static DestroyedTally tally;
    return tally;
}

}  // namespace

void ItemBlock::describe(TypeBuilder<ItemBlock>& t) {
    t.field("blockType", &ItemBlock::blockType)
        .field("particleType", &ItemBlock::particleType)
        .field("item", &ItemBlock::item)
        .field("Spr_blockDefault", &ItemBlock::Spr_blockDefault)
        .field("Spr_blockTriggered", &ItemBlock::Spr_blockTriggered)
        .runtimeField("isTrigger", &ItemBlock::isTrigger)
        .runtimeField("isRealTrigger", &ItemBlock::isRealTrigger);
    t.operation("JumpDetect", &ItemBlock::JumpDetect)
        .operation("BreakEvent", &ItemBlock::BreakEvent)
        .operation("Reset", &ItemBlock::Reset);
}

void ItemBlock::start() {
    pc = Game::player();
    sr = gameObject().getComponent<SpriteRenderer>();
    rb = gameObject().getComponent<Rigidbody2D>();
    // A brick keeps the sprite it was placed with; only a question block takes its look from here.
    if (blockType == ItemBlockType::BLOCK && sr && !defaultSprite().empty()) sr->setSprite(defaultSprite());
}

// Looks the player up again whenever the stored reference is empty, for example when there was no
// player yet at start.
PlayerController* ItemBlock::player() {
    if (!pc) pc = Game::player();
    return pc.get();
}

void ItemBlock::onTriggerEnter(const ContactReport& report) {
    if (report.otherTag() != tag::Player) return;
    if (PlayerController* p = player()) p->collisionBlock = this;
}

void ItemBlock::onTriggerExit(const ContactReport& report) {
    if (report.otherTag() != tag::Player) return;
    PlayerController* p = player();
    // Clears only this block's own entry. Where two zones overlap, the chicken can enter the
    // second before it leaves the first, and that late exit must not drop the second block.
    if (p && p->collisionBlock.get() == this) p->collisionBlock.reset();
}

void ItemBlock::JumpDetect() {
    // The chicken calls this on successive frames of one rise, so without the flag a single bump
    // would release several items.
    if (isTrigger) return;
    isTrigger = true;
    BreakEvent();
    // Only a rehearsal inside the future may be undone. A hit outside it is
    // kept whoever made it: a chicken swapped for the brown one at a sleeping
    // chicken must not get back the blocks it emptied before the swap.
    if (!isInFuture()) isRealTrigger = true;
}

void ItemBlock::BreakEvent() {
    if (PlayerController* p = player())
        if (Rigidbody2D* body = p->rb.get()) {
            Vec2 v = body->velocity();
            // A rise at speed 10 becomes a fall at 6; the sideways speed is kept.
            body->setVelocity({v.x, v.y * kBounce});
        }
    // The release comes before the brick is destroyed below, because it reads this block's item
    // and position.
    release();

    if (blockType == ItemBlockType::BLOCK) {
        if (sr && !triggeredSprite().empty()) sr->setSprite(triggeredSprite());
        if (auto* an = gameObject().getComponent<Animator>()) an->setTrigger(kHitTrigger);
        Game::playSound(Game::sounds().Audio_BlockHit, kSoundVolume);
        return;
    }
    Game::blockDebris(particleType, gameObject().position(), kDebrisSeconds);
    Game::playSound(Game::sounds().Audio_BrickBreak, kSoundVolume);
    // While the brown chicken plays, a future may yet undo the break: the
    // brick only hides, so Reset can bring it back.
    PlayerController* p = player();
    if (p && p->isSlotActive(PlayerController::kFutureSlot)) {
        // Takes the brick out of sight and out of the physics while its object lives on. A brick
        // hit while the brown chicken plays but no future runs is hidden too; JumpDetect then sets
        // isRealTrigger, so Reset leaves it hidden.
        if (sr) sr->color = {1.0f, 1.0f, 1.0f, 0.0f};
        if (rb) rb->setSimulated(false);
        return;
    }
    // Once the object is gone, this count is the only trace of the brick. Hidden bricks are not
    // counted here.
    ++destroyedTally().forThisStage();
    engine().destroy(&gameObject());
}

void ItemBlock::release() {
    if (item.empty()) return;
    GameObject* copy = engine().instantiate(item, gameObject().position(), Game::spawnContainer());
    if (!copy) {
        Log::warning("ItemBlock '{}': item: no prefab '{}'; the block releases nothing", gameObject().name(), item);
        return;
    }
    releasedObject = copy;
    // Only what is noted here can be taken back by Reset; an item released outside the future
    // stays.
    if (isInFuture()) Game::noteCreatedWhileFuture(copy);
    Game::playSound(Game::sounds().Audio_BlockItem, kSoundVolume);
    if (auto* appearing = componentOf<IItemAble>(copy)) appearing->CreateReset(blockType);
}

void ItemBlock::Reset() {
    // A block with a real hit returns before it reaches the shared list, so the clearing below is
    // left to blocks without one, whether they were hit or not.
    if (isRealTrigger) return;
    isTrigger = false;
    if (blockType == ItemBlockType::BLOCK) {
        if (sr && !defaultSprite().empty()) sr->setSprite(defaultSprite());
    } else {
        if (sr) sr->color = Color::white();
        if (rb) rb->setSimulated(true);
    }
    if (ObjectManager* om = ObjectManager::Instance) {
        // The list is not split by block: the first Reset to get here also destroys what other
        // blocks released, and later ones find it empty. Entries whose object is already gone are
        // skipped.
        for (const Ref<GameObject>& made : om->createdObjectWhileFutureList)
            if (GameObject* o = made.get()) engine().destroy(o);
        om->createdObjectWhileFutureList.clear();
    }
}

int ItemBlock::destroyedBricks() { return destroyedTally().forThisStage(); }

// Needs the body to tell: a brick without a Rigidbody2D is never reported as hidden.
bool ItemBlock::isHidden() const { return blockType == ItemBlockType::BRICK && isTrigger && rb && !rb->simulated; }

// The block's own sprite name wins over the shared one. With no ObjectManager the empty name
// itself comes back, which is why callers test for empty before setting a sprite.
const std::string& ItemBlock::defaultSprite() const {
    if (!Spr_blockDefault.empty() || !ObjectManager::Instance) return Spr_blockDefault;
    return ObjectManager::Instance->Spr_questionBlockDefault;
}

const std::string& ItemBlock::triggeredSprite() const {
    if (!Spr_blockTriggered.empty() || !ObjectManager::Instance) return Spr_blockTriggered;
    return ObjectManager::Instance->Spr_questionBlockTriggered;
}

}  // namespace hl

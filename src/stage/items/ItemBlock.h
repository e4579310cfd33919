#pragma once
// A block hanging in the stage for the chicken to hit from below. A brick
// breaks into fragments; a question block turns into a used block. Either may
// release a copy of a prefab (an extra life, extra time, an enemy: anything
// whose IItemAble plays its way out of the block).
//
// The zone under the block is a trigger: while the chicken is in it the block
// is the chicken's collisionBlock, and the chicken calls JumpDetect each frame
// it rises there. The first hit counts; later ones do nothing.
//
// The brown chicken's foresight: a hit inside the future is a rehearsal. The
// brick is then only hidden (not destroyed), what came out is listed with the
// stage, and Reset puts the block back and destroys the list. A hit outside
// the future is real and Reset leaves it as it is.
#include <string>

#include "flow/BlockParticleType.h"
#include "platform/core/ComponentDecl.h"
#include "player/HeadBumpable.h"
#include "stage/ItemBlockType.h"
#include "stage/ResetAbleTrap.h"

namespace hl {

class PlayerController;
class Rigidbody2D;
class SpriteRenderer;

class ItemBlock : public ResetAbleTrap, public HeadBumpable {
public:
    // The chicken's rise turns into a fall at this share of its speed.
    static constexpr float kBounce = -0.6f;
    // Fragments of a broken brick stay this long.
    static constexpr float kDebrisSeconds = 1.5f;
    static constexpr float kSoundVolume = 1.0f;
    // The animator trigger of the question block's little jump when hit.
    static constexpr const char* kHitTrigger = "Hit";

    ItemBlockType blockType = ItemBlockType::BRICK;
    BlockParticleType particleType = BlockParticleType::BRICK;
    std::string item;  // prefab released by the hit; empty releases nothing
    // The question block's two looks in this block's theme; empty takes the
    // stage's shared ones (ObjectManager's Spr_questionBlockDefault/Triggered).
    std::string Spr_blockDefault;
    std::string Spr_blockTriggered;

    bool isTrigger = false;      // hit
    bool isRealTrigger = false;  // hit outside the future: kept through Reset
    Ref<GameObject> releasedObject;  // what the last hit released

    Ref<PlayerController> pc;
    Ref<SpriteRenderer> sr;
    Ref<Rigidbody2D> rb;

    static void describe(TypeBuilder<ItemBlock>& t);

    void start() override;
    void onTriggerEnter(const ContactReport& report) override;
    void onTriggerExit(const ContactReport& report) override;

    void JumpDetect() override;
    void BreakEvent();
    void Reset() override;

    // A broken brick that stays hidden (while the brown chicken plays).
    bool isHidden() const;
    // Bricks broken and gone for good in this stage attempt.
    static int destroyedBricks();

private:
    void release();
    PlayerController* player();
    const std::string& defaultSprite() const;
    const std::string& triggeredSprite() const;
};

}  // namespace hl

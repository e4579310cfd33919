/*
 * Passes its sprite to the shared appearance when a block releases it, and adds plusTime to the
 * game manager's timer at a touch that takerOf accepts.
 */
#include "stage/items/Item_timeUp.h"

#include "flow/GameManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/view/SpriteRenderer.h"
#include "stage/items/ItemAppearance.h"
#include "stage/items/ItemPickup.h"

namespace hl {

void Item_timeUp::describe(TypeBuilder<Item_timeUp>& t) { t.field("plusTime", &Item_timeUp::plusTime); }

void Item_timeUp::awake() { spriteRenderer = gameObject().getComponent<SpriteRenderer>(); }

void Item_timeUp::CreateReset(ItemBlockType type) { item_appearance::play(gameObject(), spriteRenderer.get(), type); }

void Item_timeUp::onTriggerEnter(const ContactReport& report) {
    PlayerController* p = item_pickup::takerOf(report);
    if (!p) return;
    Game::playSound(p->Audio_playerHeartEat, kSoundVolume);
    Game::playSound(p->Audio_playerTimeEat, kSoundVolume);
    p->EffectShow_TimerUp(plusTime);
    // With the default of 10, a timer at 45 goes to 55; no upper limit is applied here. Without a
    // game manager the clock is used up and no time is added.
    if (GameManager* gm = Game::manager()) gm->timer += plusTime;
    gameObject().setActive(false);
}

}  // namespace hl

/*
 * Passes its sprite to the shared appearance when a block releases it, and gives one life at the
 * first touch that takerOf accepts. The heart is then switched off, not destroyed, so it can still
 * be found among the inactive objects.
 */
#include "stage/items/Item_1up.h"

#include "flow/Effect_Heart.h"
#include "flow/GameManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/view/SpriteRenderer.h"
#include "stage/items/ItemAppearance.h"
#include "stage/items/ItemPickup.h"

namespace hl {

void Item_1up::describe(TypeBuilder<Item_1up>&) {}

void Item_1up::awake() { spriteRenderer = gameObject().getComponent<SpriteRenderer>(); }

void Item_1up::CreateReset(ItemBlockType type) { item_appearance::play(gameObject(), spriteRenderer.get(), type); }

void Item_1up::onTriggerEnter(const ContactReport& report) {
    PlayerController* p = item_pickup::takerOf(report);
    if (!p) return;
    Game::playSound(p->Audio_playerHeartEat, kSoundVolume);
    Game::effect<Effect_Heart>(gameObject().position());
    p->EffectShow_1up();
    // Without a game manager the heart is still used up, but no life is added.
    if (GameManager* gm = Game::manager()) {
        gm->tempLife += 1;
        Preferences::secure().setInt(gm->tempLifekey, gm->tempLife);
    }
    gameObject().setActive(false);
}

}  // namespace hl

/*
 * Shows the waiting party beside the goal at start, then watches the trigger until the player
 * qualifies and calls GameClear on it. The game manager supplies both the party list and the
 * player, so without one the goal does nothing.
 */
#include "flow/FinishFlag.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "flow/GameTags.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace hl {

void FinishFlag::describe(TypeBuilder<FinishFlag>& t) {
    t.field("isNeedChicken", &FinishFlag::isNeedChicken)
        .field("chickens", &FinishFlag::chickens)
        .field("chickensIdle", &FinishFlag::chickensIdle)
        .field("boxCollider", &FinishFlag::boxCollider);
}

void FinishFlag::awake() { boxCollider.reset(gameObject().getComponent<BoxCollider2D>()); }

void FinishFlag::start() {
    if (!isNeedChicken) return;
    // Runs after the game manager's own start (execution order), so the party list is already read.
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // This is a reference: the erase below shortens the manager's own list, which
    // SaveRemainChicken writes out. A party of {0, 2, 4} played with chicken 2 becomes {0, 4}, so
    // slots 0 and 1 show chickens 0 and 4 and further slots stay hidden.
    std::vector<int>& party = gm->remainChickenIndex;
    if (const PlayerController* player = gm->player.get()) {
        auto it = std::find(party.begin(), party.end(), player->abilityNumber);
        if (it != party.end()) party.erase(it);
    }
    for (std::size_t i = 0; i < chickens.size(); ++i) {
        GameObject* slot = chickens[i].get();
        if (!slot) continue;
        slot->setActive(false);
        if (i >= party.size()) continue;
        slot->setActive(true);
        const int chicken = party[i];
        auto* sr = slot->getComponent<SpriteRenderer>();
        // An index without a picture leaves the slot visible with the sprite it already had.
        if (chicken < 0 || static_cast<std::size_t>(chicken) >= chickensIdle.size()) {
            Log::warning("FinishFlag '{}': chickensIdle has no picture for chicken {}", gameObject().name(), chicken);
        } else if (sr) {
            sr->setSprite(chickensIdle[static_cast<std::size_t>(chicken)]);
        }
    }
}

void FinishFlag::onTriggerStay(const ContactReport& other) {
    // Testing on stay rather than on entry lets a chicken that jumped in count as soon as it lands
    // inside.
    if (fired_ || other.otherTag() != tag::Player) return;
    GameManager* gm = GameManager::Instance;
    PlayerController* player = gm ? gm->player.get() : nullptr;
    if (!player || player->isFutureVision() || !player->isGround) return;
    fired_ = true;
    if (BoxCollider2D* box = boxCollider.get()) box->setEnabled(false);
    player->GameClear();
}

}  // namespace hl

#include "stage/items/ChickenObject.h"

#include <algorithm>

#include "flow/Game.h"
#include "flow/GameTags.h"
#include "flow/InteractionManager.h"
#include "flow/SaveKeys.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "player/PlayerSprites.h"
#include "player/SlotPower.h"

namespace hl {

void ChickenObject::describe(TypeBuilder<ChickenObject>& t) {
    describeBase(t);
    t.field("chickenId", &ChickenObject::chickenId)
        .field("pC", &ChickenObject::pC)
        .field("playerSleepSpr", &ChickenObject::playerSleepSpr)
        .runtimeField("tempChickenId", &ChickenObject::tempChickenId);
}

void ChickenObject::awake() {
    InteractionObject::awake();
    collider2D = gameObject().getComponent<BoxCollider2D>();
    if (chickenId >= 0 && chickenId < SaveKeys::chickenCount) showChicken(chickenId);
}

bool ChickenObject::knowsItsChicken() {
    if (chickenId >= 0 && chickenId < SaveKeys::chickenCount) return true;
    if (!warned_)
        Log::warning("ChickenObject '{}': chickenId: {} is no chicken (0 to {}); it sleeps on and offers no swap",
                     gameObject().name(), chickenId, SaveKeys::chickenCount - 1);
    warned_ = true;
    return false;
}

void ChickenObject::start() {
    // Placed by the map, out of reach of the scene's references: the chicken
    // puts itself on the stage's interaction list, after those already there.
    auto* manager = engine().scene().findObjectOfType<InteractionManager>();
    if (!manager) return;
    auto& list = manager->objects;
    const bool listed = std::any_of(list.begin(), list.end(), [this](const auto& o) { return o.get() == this; });
    if (!listed) list.emplace_back(this);
}

PlayerController* ChickenObject::player() {
    if (!pC) pC = Game::player();
    return pC.get();
}

void ChickenObject::onTriggerEnter(const ContactReport& report) {
    if (report.otherTag() != tag::Player || !knowsItsChicken()) return;
    PlayerController* p = player();
    if (!p) return;
    // Inside the future the touch only brings the brown chicken back; the
    // chicken here stays asleep and can be met again in the present.
    if (SlotPower* future = p->slotPower(PlayerController::kFutureSlot); future && future->isRunning()) {
        future->ResetPlayer();
        return;
    }
    if (SlotPower* faster = p->slotPower(PlayerController::kTimeFasterSlot); faster && faster->isRunning())
        faster->ResetPlayer();
    isAlreadyChange = false;
    p->speed = 0.0f;
    if (collider2D) collider2D->setEnabled(false);
}

bool ChickenObject::OnInteraction() {
    PlayerController* p = player();
    if (!p || !knowsItsChicken()) return false;
    if (SlotPower* live = p->livePower(); live && live->isRunning()) return false;
    tempChickenId = p->abilityNumber;
    showChicken(tempChickenId);
    p->PlayerAbilitySet(chickenId);
    chickenId = tempChickenId;
    return true;
}

void ChickenObject::showChicken(int chicken) {
    if (chicken < 0 || chicken >= static_cast<int>(playerSleepSpr.size())) {
        Log::warning("ChickenObject '{}': playerSleepSpr: no picture of chicken {}", gameObject().name(), chicken);
        return;
    }
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>())
        sprite->setSprite(playerSleepSpr[static_cast<std::size_t>(chicken)]);
    // The breathing animation is drawn from the first sheet; this keeps it
    // showing the chicken that sleeps here now.
    if (auto* sheets = gameObject().getComponent<PlayerSprites>()) {
        sheets->targetSheet = chicken;
        sheets->applySheet();
    }
}

}  // namespace hl

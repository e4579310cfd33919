#include "flow/GameUI.h"

#include <fmt/format.h>

#include "flow/GameManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiText.h"
#include "player/PlayerController.h"

namespace hl {

void GameUI::describe(TypeBuilder<GameUI>& t) {
    t.field("uiType", &GameUI::type)  // "type" names the component itself in data
     .field("text", &GameUI::text);
    t.operation("TimerUpdate", &GameUI::TimerUpdate);
}

void GameUI::awake() {
    if (!text) text = gameObject().getComponent<UiText>();
}

void GameUI::update() {
    if (type == UIType::TIMERTEXT) TimerUpdate();
}

std::string GameUI::timerText(int timer) { return fmt::format("TIME\n{:03d}", timer); }

void GameUI::TimerUpdate() {
    const GameManager* gm = GameManager::Instance;
    UiText* caption = text.get();
    if (!gm || !caption) return;
    // The timer runs on below zero after time over; the caption keeps its last 000.
    if (gm->timer < 0) return;
    const PlayerController* player = gm->player.get();
    const bool abilityRuns = player && player->isSlotAbilityRunning(player->abilityNumber);
    caption->setColor(gm->timer < kHurryBelow || abilityRuns ? kHurryColor : gm->timerDefaultColor);
    caption->setText(timerText(gm->timer));
}

}  // namespace hl

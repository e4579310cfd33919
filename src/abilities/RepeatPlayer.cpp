/*
 * Matches the chicken's frame to this object's own list by sprite name, so the list must hold the
 * names the chicken shows. start() finds the two renderers, and lateUpdate() copies frame and
 * mirroring once the frame's updates are done.
 */
#include "abilities/RepeatPlayer.h"

#include "flow/GameManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerController.h"

namespace hl {

void RepeatPlayer::describe(TypeBuilder<RepeatPlayer>& t) {
    t.field("spriteSheet", &RepeatPlayer::spriteSheet)
        .runtimeField("currentSheet", &RepeatPlayer::currentSheet)
        .field("spriteRenderer", &RepeatPlayer::spriteRenderer)
        .field("playerSR", &RepeatPlayer::playerSR);
}

void RepeatPlayer::start() {
    if (!spriteRenderer) spriteRenderer = gameObject().getComponent<SpriteRenderer>();
    if (playerSR) return;
    // The chicken's visible sprite is the one its PlayerAnimation animates.
    PlayerController* player = gameObject().getComponentInParent<PlayerController>();
    // Outside the player's hierarchy the game manager's player is used.
    if (!player)
        if (GameManager* gm = GameManager::Instance) player = gm->player.get();
    if (player)
        if (auto* anim = player->gameObject().getComponentInChildren<PlayerAnimation>(true))
            playerSR = anim->gameObject().getComponent<SpriteRenderer>();
}

void RepeatPlayer::lateUpdate() {
    SpriteRenderer* own = spriteRenderer.get();
    SpriteRenderer* chicken = playerSR.get();
    if (!own || !chicken || spriteSheet.empty()) return;
    const std::string& shown = chicken->spriteName();
    // currentSheet changes only on a match, which is how an unknown frame keeps the last one.
    for (std::size_t i = 0; i < spriteSheet.size(); ++i)
        if (spriteSheet[i] == shown) currentSheet = static_cast<int>(i);  // the last match wins
    // Keeps the index valid if the list is shorter than the stored number.
    if (currentSheet < 0 || currentSheet >= static_cast<int>(spriteSheet.size())) currentSheet = 0;
    const std::string& wanted = spriteSheet[static_cast<std::size_t>(currentSheet)];
    // Comparing names first avoids setting the same sprite again every frame.
    if (own->spriteName() != wanted) own->setSprite(wanted);
    own->flipX = chicken->flipX;
}

}  // namespace hl

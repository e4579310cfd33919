#include "flow/StartPos.h"

#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/GameObject.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace hl {

void StartPos::awake() {
    if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->color = {1.0f, 1.0f, 1.0f, 0.0f};
}

void StartPos::start() {
    // With a save point touched, the player already stands there from its own creation.
    if (!SceneController::isSavePointChecked) startSequence(placePlayer());
}

Task StartPos::placePlayer() {
    // One frame late, so the player has finished its own set-up.
    co_await NextFrame{};
    GameManager* gm = GameManager::Instance;
    if (PlayerController* player = gm ? gm->player.get() : nullptr)
        player->gameObject().setPosition(gameObject().position());
}

}  // namespace hl

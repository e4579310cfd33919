/*
 * Moves a background layer by adding to one axis of offset each frame, then writing that offset
 * into the picture's texture or the layer's position. In update(), AbilityMove() first picks the
 * drift factor from the power in use; a MAIN layer adds that drift and the chicken's step, while a
 * SUB layer takes the step alone. A front layer is put back at its fixed height last.
 */
#include "abilities/BackgroundMove.h"

#include <algorithm>

#include "abilities/BackgroundTypeField.h"
#include "flow/Game.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/level/MapParallax.h"
#include "platform/ui/RawImage.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"
#include "player/PlayerState.h"

namespace hl {

void BackgroundMove::describe(TypeBuilder<BackgroundMove>& t) {
    t.field("type", &BackgroundMove::type)
        .field("BGImg", &BackgroundMove::BGImg)
        .field("offset", &BackgroundMove::offset)
        .field("speed", &BackgroundMove::speed)
        .field("isPlayerFollow", &BackgroundMove::isPlayerFollow)
        .field("isX", &BackgroundMove::isX)
        .field("autoMoveDefault", &BackgroundMove::autoMoveDefault)
        .runtimeField("autoMoveCurrent", &BackgroundMove::autoMoveCurrent)
        .field("clampOffect", &BackgroundMove::clampOffect)
        .field("isNeedClamp", &BackgroundMove::isNeedClamp)
        .field("isFront", &BackgroundMove::isFront)
        .field("fixYPos", &BackgroundMove::fixYPos);
}

void BackgroundMove::start() {
    autoMoveCurrent = autoMoveDefault;
    GameObject& o = gameObject();
    // A map's image layer draws on a child of the layer's object.
    if (!BGImg) BGImg = o.getComponentInChildren<SpriteRenderer>(true);
    if (!BGImg) rawImage_ = o.getComponentInChildren<RawImage>(true);
    parallax_ = o.getComponent<MapParallax>();
    // Panning begins from where the layer was placed. With a parallax that is its base, because
    // the object's own position also holds the camera's lag.
    if (type == BackgroundType::SUB) offset.x = parallax_ ? parallax_->base.x : o.localPosition().x;
}

// Both values are needed: AbilityMove() works from the default and would overwrite a change to the
// current value alone. With 0 it returns early, so the layer stays still.
void BackgroundMove::SpeedChange(float value) {
    autoMoveDefault = value;
    autoMoveCurrent = value;
}

void BackgroundMove::PlayerFollow(bool value) { isPlayerFollow = value; }

void BackgroundMove::AbilityMove() {
    PlayerController* p = Game::player();
    if (!p || !Game::input()) return;
    // These returns leave autoMoveCurrent as it was; they do not reset it.
    if (p->playerState == PlayerState::DEAD || p->isAnimationStun || autoMoveDefault == 0.0f) return;
    // A default of 0.5 becomes -2.5 during the foresight and 1.0 during acceleration, and returns
    // to 0.5 when the power ends.
    if (p->isSlotActive(PlayerController::kFutureSlot))
        autoMoveCurrent = Game::isFutureVision() ? autoMoveDefault * kFutureDrift : autoMoveDefault;
    else if (p->isSlotActive(PlayerController::kTimeFasterSlot))
        autoMoveCurrent = Game::isTimeFaster() ? autoMoveDefault * kFasterDrift : autoMoveDefault;
}

float BackgroundMove::followStep(float dt) const {
    const PlayerInput* input = Game::input();
    const PlayerController* p = Game::player();
    if (!input || !p) return 0.0f;
    // The chicken's own step, not the held key: a chicken against a wall moves nothing.
    return speed * dt * input->KeyHorizontal * p->currentMoveS * kFollowFactor;
}

void BackgroundMove::update() {
    const float dt = static_cast<float>(engine().clock().delta());
    AbilityMove();
    const bool inStage = Game::manager() && Game::input();
    if (type == BackgroundType::MAIN) {
        if (!inStage) axis() += speed * dt;
        else if (isPlayerFollow) axis() += followStep(dt);
        // With speed 0.1 and factor 0.5 a still chicken's layer scrolls 0.05 a second; outside a
        // stage the line above adds 0.1 more.
        axis() += speed * autoMoveCurrent * dt;
        if (isNeedClamp) axis() = std::clamp(axis(), kClampLow, kClampHigh);
        applyTextureOffset();
    } else {
        // The sign is opposite to the MAIN branch: a larger texture offset shifts the picture
        // back, while a larger position shifts it forward.
        axis() -= inStage ? followStep(dt) : speed * dt;
        // The two limits may be given in either order, since std::clamp needs the lower one first.
        axis() = std::clamp(axis(), std::min(clampOffect.x, clampOffect.y), std::max(clampOffect.x, clampOffect.y));
        applyPan();
    }
    if (isFront) {
        GameObject& o = gameObject();
        Vec2 p = o.position();
        if (parallax_) {
            // The parallax places the layer from its base each frame: hold the height there.
            const Vec2 local = o.parent() ? o.parent()->inverseTransformPoint({p.x, fixYPos}) : Vec2{p.x, fixYPos};
            // The base moves by the height still missing, in the parent's coordinates: a layer at
            // 3 that belongs at 5 raises its base by 2.
            parallax_->base.y += local.y - o.localPosition().y;
        }
        o.setPosition({p.x, fixYPos});
    }
}

void BackgroundMove::applyTextureOffset() {
    if (SpriteRenderer* sprite = BGImg.get()) sprite->materialOffset = offset;
    else if (rawImage_) rawImage_->setUvRect({offset.x, offset.y, rawImage_->uvRect.w, rawImage_->uvRect.h});
}

void BackgroundMove::applyPan() {
    GameObject& o = gameObject();
    Vec2 local = o.localPosition();
    if (isX) local.x = offset.x;
    else local.y = offset.y;
    if (parallax_) parallax_->base = local;  // the camera's lag comes on top
    o.setLocalPosition(local);
}

}  // namespace hl

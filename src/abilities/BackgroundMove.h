#pragma once
// One background layer that drifts by itself, follows the chicken's running
// and answers the powers over time: while the foresight runs it drifts back
// five times as fast, while acceleration runs twice as fast. A MAIN layer
// scrolls the texture of its picture (the sprite's material offset, or a raw
// image's window); a SUB layer pans its own position between two limits.
// Without a game manager (a menu) a layer simply scrolls.
//
// On a map's image layer it is set from the layer's properties
// ("BackgroundMove.type", "BackgroundMove.speed", ...). The camera's parallax
// (MapParallax) already moves such a layer with the view, so stage layers
// leave isPlayerFollow off and only drift; a SUB layer pans the parallax's
// base, so both add up.
#include "abilities/BackgroundType.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class SpriteRenderer;
class RawImage;
class MapParallax;

class BackgroundMove : public Component {
public:
    // The foresight drifts a layer backwards five times as fast, acceleration twice as fast.
    static constexpr float kFutureDrift = -5.0f;
    static constexpr float kFasterDrift = 2.0f;
    // How much the chicken's step (units per physics step) moves a following layer.
    static constexpr float kFollowFactor = 7.0f;
    // A clamped texture scroll stays within these offsets.
    static constexpr float kClampLow = 0.0f;
    static constexpr float kClampHigh = 10.0f;

    BackgroundType type = BackgroundType::MAIN;
    Ref<SpriteRenderer> BGImg;
    Vec2 offset{};
    float speed = 0.1f;
    bool isPlayerFollow = true;
    bool isX = true;
    float autoMoveDefault = 0.5f;
    float autoMoveCurrent = 0.5f;
    Vec2 clampOffect{};
    bool isNeedClamp = true;
    bool isFront = false;
    float fixYPos = 0.0f;

    static void describe(TypeBuilder<BackgroundMove>& t);

    void start() override;
    void update() override;

    // A boss sets the layer's drift when it starts; 0 stops it for good.
    void SpeedChange(float value);
    void PlayerFollow(bool value);

    // The drift factor from the powers, for this frame.
    void AbilityMove();

private:
    float& axis() { return isX ? offset.x : offset.y; }
    // The chicken's running as a following layer takes it (0 outside a stage).
    float followStep(float dt) const;
    void applyTextureOffset();
    void applyPan();

    RawImage* rawImage_ = nullptr;
    MapParallax* parallax_ = nullptr;
};

}  // namespace hl

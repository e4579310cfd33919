#pragma once
// What the sky-blue chicken's two teleports share. On the press time slows
// to a quarter and the stage timer drains ten seconds per real second; a
// destination marker, joined to the chicken by a line, moves within the
// stage's allowed area and never into ground; on release the chicken shrinks
// away, reappears at the marker and time comes back. Ability_Teleport aims
// like a joystick from the held ability button, Ability_TeleportRemaked with
// the pointer; both also take the arrows (or the stick) so a keyboard or a
// gamepad alone can aim.
#include <string>
#include <vector>

#include "abilities/TimedAbility.h"

namespace hl {

class BoxCollider2D;
class LineRenderer;
class SpriteRenderer;
class PlayerController;
struct Touch;

class TeleportAbility : public TimedAbility {
public:
    static constexpr float kOverlayAlpha = 0.75f;
    // A destination whose circle of this radius touches "Ground" is refused.
    static constexpr float kGroundTestRadius = 0.25f;
    static constexpr float kAreaFadeSeconds = 0.2f;
    // The chicken shrinks away and grows back in this long each (game seconds).
    static constexpr float kJumpSeconds = 0.25f;
    // The chicken's own sounds drop to this pitch while it aims.
    static constexpr float kAimPitch = 0.3f;
    static constexpr float kPitchSeconds = 1.0f;
    // The arrows move the aim across its whole reach in this long (real seconds).
    static constexpr float kKeyAimSecondsAcross = 1.0f;
    static constexpr int kEffectSparkles = 14;

    Ref<GameObject> player;
    Ref<GameObject> playerPos;
    Ref<GameObject> teleportPosObj;
    Ref<GameObject> teleportPosFinalPoint;
    Ref<LineRenderer> teleportLine;
    std::vector<Vec2> teleportWayPoints{Vec2{}, Vec2{}};
    Ref<BoxCollider2D> teleportRange;
    Vec2 teleportRangePos{};
    Ref<GameObject> teleportPosObjTrans;
    float timeSlow = 4.0f;
    float minusTimeForS = 10.0f;
    Vec2 teleportPos{};
    Ref<SpriteRenderer> teleportRangeSpr;
    Ref<AudioSource> playerAudioSource;
    std::string Audio_teleport;
    // Sparkles where the chicken leaves and where it lands.
    Ref<ParticleSystem> teleportEffect;
    // The world-space pieces (marker, line, area shading) hang here, taken
    // off the chicken at set-up so they stay where they are put.
    Ref<GameObject> worldPieces;
    // The last destination tried touched ground and was refused.
    bool isDestinationRefused = false;

    static void describe(TypeBuilder<TeleportAbility>& t);

    void awake() override;
    void onEnable() override;
    void update() override;

    // Ends the aim: the cooldown from now, time and the timer's pace back to
    // normal, the markers hidden. The jump itself is Jump().
    void ResetPlayer() override;
    // The per-frame aiming and release.
    virtual void Using() = 0;

    // Puts the markers and the line on the current destination.
    void ShowTeleport();
    // Shrinks the chicken away, puts it at the destination and grows it back.
    void Jump();

    // The rectangle a destination is held in (world units), from the stage's allowed area.
    bool allowedArea(Rect& out) const;
    Vec2 chickenPosition() const;
    // Aiming has its time at 1 / timeSlow and the timer at 1 / (minusTimeForS x timeSlow).
    float aimTimeScale() const { return timeSlow > 0.0f ? 1.0f / timeSlow : 1.0f; }
    float aimTimerScale() const;

    // Canvas units (touches, widgets) to world units through the main camera, and back for lengths.
    Vec2 canvasToWorld(Vec2 canvas) const;
    float worldPerCanvasUnit() const;

protected:
    // Steps of the press both versions share: sounds and tint, the slowed
    // time and the fast timer, the clock overlay, the glitch and the ticking.
    void SlowTime();
    void StartClockOverlay();
    // The area's shading fades to `alpha`.
    void FadeArea(float alpha);
    void ShowMarkers(bool on);
    // Tests a candidate: refused in ground (the destination stays), otherwise
    // taken, held inside the allowed area; then the markers follow, the music
    // goes quiet and the line's pattern keeps its size.
    void TryDestination(Vec2 candidate);
    // The arrows or the stick, while the keys aim: a unit direction or zero.
    Vec2 keyDirection() const;
    // The arrows move a point by `reach` per kKeyAimSecondsAcross real seconds, kept within `reach`.
    Vec2 steerWithKeys(Vec2 from, float reach) const;
    void setKeysSteer(bool on);
    void findPieces();
    PlayerController* chicken() const;
    void matchLinePattern();

private:
    void PlaceAllowedArea();
    void findRange();
    void burst(Vec2 at);
    // What shrinks and grows back: the chicken's picture.
    GameObject* picture() const;
    Task clockLoop();
    SequenceHandle clock_{};
};

}  // namespace hl

#pragma once
// The pink chicken's time bomb. Held over the chicken's head it wobbles;
// once it is up it blinks, each pause shorter than the last, beeping at every
// flash. It goes off on the first solid thing it touches (or in the hand,
// the frame after it was held too long) and breaks the time of what lies near:
// everything deadly, every trap trigger and every enemy inside the blast
// circle, or anywhere in the column of the same width straight above it,
// turns cyan and fades away; a boss caught in it loses its next attack.
// A bomb that drops out of the stage is simply put away.
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class Ability_TimeBomb;
class Animator;
class AudioSource;
class Collider2D;
class SpriteRenderer;

class TimeBoom : public Component {
public:
    // Below this height (world units) the bomb has fallen out of the stage.
    static constexpr float kFallenOutBelow = -20.0f;
    // The blink: each pause is this much shorter than the last, and once it
    // would drop under the floor it stays at the fastest.
    static constexpr float kBlinkQuickening = 0.08f;
    static constexpr float kBlinkFloor = 0.1f;
    static constexpr float kBlinkFastest = 0.05f;
    static constexpr double kFlashSeconds = 0.1;
    // How high the blast column reaches above the bomb: past the top of any stage.
    static constexpr float kColumnReach = 1000.0f;
    // What the blast does to what it breaks: cyan in a second, gone in the next.
    static constexpr float kTurnCyanSeconds = 1.0f;
    static constexpr float kFadeOutSeconds = 1.0f;

    Ref<GameObject> ability;
    Ref<GameObject> explosionEffect;
    Ref<Ability_TimeBomb> sATimeBoom;
    Ref<GameObject> tileMap;
    float defaultEffectCool = 1.0f;
    float effectCool = 1.0f;
    bool coolStart = false;
    bool isAlreadyExplosion = false;
    Ref<Animator> animator;
    Ref<SpriteRenderer> spriteRenderer;
    std::string defaultSprite;
    std::string warningEffect;
    float explosionRadius = 1.0f;
    Ref<AudioSource> SFXSpeaker;
    Ref<AudioSource> SFXSpeaker2;
    std::string Audio_TimeBomb;
    std::string Audio_BombTimer;
    // Blasts so far on this stage attempt, for the driver and the tests.
    int explosionCount = 0;

    static void describe(TypeBuilder<TimeBoom>& t);

    void onEnable() override;
    void update() override;
    void onContactEnter(const ContactReport& report) override;

    // Goes off where it is.
    void Boom();
    // The blink cycle, to the bomb's end.
    Task ShowEffect();

    // What a blast at `center` of this radius reaches: the colliders in the
    // circle there, then those in the column of its width above it, each once.
    static std::vector<Collider2D*> BlastReach(Vec2 center, float radius);

private:
    void putAway();
    void breakTimeOf(Collider2D& collider);
};

}  // namespace hl

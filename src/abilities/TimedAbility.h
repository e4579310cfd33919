#pragma once
// What the powers that bend time for a while share: the clock overlay with
// its turning face, sand clock and second hand, the scrolling strings and
// feathers, the ticking, the full-screen tint ("BlueT" going in, "OrangeT"
// coming back) and the screen glitch. Time acceleration, the future
// foresight, both teleports and the barrier build on it.
#include <string>

#include "abilities/Ability.h"

namespace hl {

class RectTransform;
class RawImage;
class ParticleSystem;
class Animator;
class CanvasGroup;

class TimedAbility : public Ability {
public:
    static constexpr float kOverlayFadeSeconds = 2.0f;

    Ref<GameObject> clockUI;
    Ref<RectTransform> clockUIClock;
    Ref<RectTransform> clockUISandClock;
    Ref<RectTransform> clockUISecondHand;
    Ref<RawImage> stringEffect;
    Ref<RawImage> featherEffect;
    Ref<ParticleSystem> abilityParticle;
    Rect stringRect{0.0f, 0.0f, 1.0f, 1.0f};
    float rectX = 0.0f;
    Rect featherRect{0.0f, 0.0f, 1.0f, 1.0f};
    float rectY = 0.0f;
    float rotateSpeed = 1.0f;
    float stringEffectSpeed = 1.0f;
    float featherEffectSpeed = 1.0f;
    Ref<Animator> abilityEffectAnim;
    float abilityDefaultTime = 15.0f;
    float currentTime = 15.0f;
    Ref<AudioSource> bgAudioSource;
    Ref<AudioSource> audioClockSoundSource;
    std::string Audio_futureEnter;
    std::string Audio_presentEnter;
    std::string Audio_tik;
    std::string Audio_tok;

    static void describe(TypeBuilder<TimedAbility>& t);

    // Pieces of the entry and exit effects, each power calls them in its own order.
    void ShowClockOverlay(float alpha, bool unscaled = false);
    void HideClockOverlay(bool keepTween = false);
    void GlitchOn();
    void GlitchOff();
    void EffectTrigger(const char* trigger);
    void PlayEnterSound();
    void PlayPresentSound();
    void EntryEffects(float overlayAlpha, bool unscaled = false);
    void ExitEffects(bool keepTween = false);

    // One frame of the overlay while the power runs. Time acceleration keeps
    // the sand clock still and turns the second hand in its local frame.
    void ClockOverlayStep(bool turnSandClock = true, bool localSecondHand = false);
    // The overlay's group alpha (0 when there is no overlay).
    float overlayAlpha() const;

    static constexpr const char* kEnterTrigger = "BlueT";
    static constexpr const char* kExitTrigger = "OrangeT";

protected:
    bool playerDead() const;

private:
    CanvasGroup* overlayGroup() const;
};

}  // namespace hl

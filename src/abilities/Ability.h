#pragma once
// Base of every chicken's power: the cooldown and its ring over the shared
// ability button, the power's icon on that button, and the red flash of a
// press that comes too early. Each power lives on its own slot object under
// the player; the player fires the live one through IAbility and asks it
// the rest through SlotPower.
#include <string>

#include "player/SlotPower.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace hl {

class Image;
class AudioSource;

class Ability : public Component, public SlotPower {
public:
    // Object names looked up in the stage when the slot was authored without
    // the button references (the button lives in the stage, the slots in the
    // player's prefab).
    static constexpr const char* kAbilityIconName = "AbilityIcon";
    static constexpr const char* kCooldownCircleName = "AbilityCoolDownCircle";
    static constexpr float kCooldownOnTutorial = 3.0f;

    Ref<Image> abilityBtn;
    Ref<Image> abilityCooldownCircle;
    std::string abilityBtnSpr;
    float abilityCooldown = 30.0f;
    float abilityCurrentCoolDownTime = 0.0f;
    float abilityCurrentCoolDown = 0.0f;
    Ref<AudioSource> audioSource;
    std::string Audio_deniedAbility;
    bool isReady = false;
    TweenHandle tween;
    bool isAbilityEnable = false;

    static void describe(TypeBuilder<Ability>& t);

    void awake() override;
    void start() override;
    void onEnable() override;
    void update() override;

    bool isRunning() const override { return isAbilityEnable; }

    // Cooldown from now on.
    void StartCooldown();
    // The press came while cooling down: a refusal sound and a red flash of the ring.
    void DeniedAbility();

    static Color ringRestColor() { return {0.0f, 0.0f, 0.0f, 0.75f}; }

protected:
    // Steps every power runs first in its own hook of the same kind.
    void AbilityStart();
    void AbilityEnable();
    void AbilityUpdate();

    // Game time now, as the cooldown counts it.
    float gameTime() const;

private:
    void findButton();
};

}  // namespace hl

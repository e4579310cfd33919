/*
 * Registers the ability component types and reports the player's current power as JSON for the
 * driver. Registration runs in an installer and the report is attached in a late one. The report
 * is built from live objects on each call, so it keeps no state between calls. Its shape depends
 * on what is found: null without a player, two fields without a power, and otherwise the common
 * fields plus those of the power's concrete type.
 */
#include "abilities/AbilitiesInstall.h"

#include "abilities/Ability.h"
#include "abilities/Ability1_SleepBubble.h"
#include "abilities/Ability_Barrier.h"
#include "abilities/Ability_FutureCreate.h"
#include "abilities/Ability_TimeBomb.h"
#include "abilities/Ability_TimeFaster.h"
#include "abilities/Ability_Teleport.h"
#include "abilities/Ability_TeleportRemaked.h"
#include "abilities/Ability_Wink.h"
#include "abilities/BackgroundMove.h"
#include "abilities/RepeatBtn.h"
#include "abilities/RepeatPlayer.h"
#include "abilities/Sky_Meteor.h"
#include "abilities/TeleportDriverState.h"
#include "abilities/TeleportLine.h"
#include "abilities/TeleportSlotChoice.h"
#include "abilities/TimeBoom.h"
#include "abilities/TimeBoomEffect.h"
#include "abilities/TimedAbility.h"
#include "abilities/TimerMinusEffect.h"
#include "flow/GameManager.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "player/PlayerController.h"

namespace hl {

void registerAbilityComponents(ComponentRegistry& r) {
    // Bases first: the powers borrow their fields and operations.
    r.add<Ability>("Ability");
    // The second template argument names the base, which must already be registered; here Ability
    // is, one line above.
    r.add<TimedAbility, Ability>("TimedAbility");
    r.add<Ability_Wink, Ability>("Ability_Wink");
    r.add<Ability_Barrier, TimedAbility>("Ability_Barrier");
    r.add<Ability_FutureCreate, TimedAbility>("Ability_FutureCreate");
    // add returns the new entry, so its execution order can be set in the same statement.
    r.add<RepeatPlayer>("RepeatPlayer").executionOrder = RepeatPlayer::kExecutionOrder;
    r.add<RepeatBtn>("RepeatBtn");
    r.add<Ability_TimeFaster, TimedAbility>("Ability_TimeFaster");
    r.add<Ability_TimeBomb, Ability>("Ability_TimeBomb");
    r.add<TimeBoom>("TimeBoom");
    r.add<TimeBoomEffect>("TimeBoomEffect");
    r.add<Ability1_SleepBubble>("Ability1_SleepBubble");
    r.add<TimerMinusEffect>("TimerMinusEffect");
    // A middle layer: it builds on TimedAbility and is itself the base of the two teleport powers
    // below, so it has to stand between them.
    r.add<TeleportAbility, TimedAbility>("TeleportAbility");
    r.add<Ability_Teleport, TeleportAbility>("Ability_Teleport");
    r.add<Ability_TeleportRemaked, TeleportAbility>("Ability_TeleportRemaked");
    r.add<TeleportLine>("TeleportLine");
    r.add<TeleportSlotChoice>("TeleportSlotChoice");
    r.add<BackgroundMove>("BackgroundMove");
    r.add<Sky_Meteor>("Sky_Meteor");
}

nlohmann::json abilitiesDriverState(Engine& engine) {
    PlayerController* p = nullptr;
    if (GameManager* gm = GameManager::Instance) p = gm->player.get();
    // Falls back to a scene search when there is no manager, or when the manager holds no player.
    if (!p) p = engine.scene().findObjectOfType<PlayerController>();
    if (!p) return nullptr;
    // Stays -1 when no filled slot holds the current ability object. If the third entry matches,
    // the result is 2; if the same object sits in several slots, the last one wins, as the loop
    // doesn't stop early.
    int live = -1;
    for (std::size_t i = 0; i < p->abilitys.size(); ++i)
        if (p->abilitys[i] && p->abilitys[i].get() == p->playerAbility.get()) live = static_cast<int>(i);
    GameObject* slot = p->playerAbility.get();
    // Asks for the base type, so any power on the object will do; the casts further down find out
    // which one it is.
    Ability* power = slot ? slot->getComponent<Ability>() : nullptr;
    nlohmann::json out = {{"slot", live}, {"object", slot ? slot->name() : std::string()}};
    // Without a power the answer ends here, with object an empty string if there is no ability
    // object either.
    if (!power) return out;
    out["abilityCooldown"] = power->abilityCooldown;
    out["abilityCurrentCoolDown"] = power->abilityCurrentCoolDown;
    out["isReady"] = power->isReady;
    out["isAbilityEnable"] = power->isAbilityEnable;
    // Cast to the shared base, so one branch covers both teleport variants.
    if (auto* teleport = dynamic_cast<TeleportAbility*>(power)) addTeleportDriverState(*teleport, out);
    if (auto* barrier = dynamic_cast<Ability_Barrier*>(power)) {
        out["currentTime"] = barrier->currentTime;
        out["isInvincible"] = barrier->isInvincible;
    }
    if (auto* foresight = dynamic_cast<Ability_FutureCreate*>(power)) {
        out["currentTime"] = foresight->currentTime;
        out["isRecording"] = foresight->isRecording;
        out["recordedFrames"] = foresight->recordedFrames();
        out["isFuturePlay"] = foresight->isFuturePlay;
        out["playframe"] = foresight->playframe;
    }
    if (auto* faster = dynamic_cast<Ability_TimeFaster*>(power)) {
        out["currentTime"] = faster->currentTime;
        out["speedUp"] = faster->speedUp;
        out["isSandClockBroken"] = faster->isSandClockBroken();
    }
    if (auto* bomb = dynamic_cast<Ability_TimeBomb*>(power)) {
        out["isAnimationPlaying"] = bomb->isAnimationPlaying;
        out["hasTimeBoom"] = bomb->hasTimeBoom;
        out["isCharging"] = bomb->isCharging;
        out["throwForce"] = bomb->throwForce;
        out["charge"] = bomb->chargeAmount;
        out["throwDir"] = bomb->throwDir;
        out["bombInFlight"] = bomb->isBombInFlight();
        // The position appears only while timeBoom refers to an object, so a reader must allow for
        // the key being absent.
        if (GameObject* b = bomb->timeBoom.get()) out["bomb"] = {{"x", b->position().x}, {"y", b->position().y}};
        if (TimeBoom* boom = bomb->bomb()) {
            out["explosions"] = boom->explosionCount;
            // A missing effect object reads as false rather than being dereferenced.
            out["exploding"] = boom->explosionEffect && boom->explosionEffect->activeSelf();
        }
    }
    return out;
}

void installAbilities(GameApp& app) {
    app.addInstaller([](GameApp& a) { registerAbilityComponents(a.engine().registry()); });
    app.addLateInstaller([](GameApp& a) {
        Engine& engine = a.engine();
        // Without a driver the section is skipped and the components still work. The lambda keeps
        // a reference to the engine, which must outlive the driver's use of it.
        if (Driver* driver = a.driver())
            driver->addStateSection("abilities", [&engine] { return abilitiesDriverState(engine); });
    });
}

}  // namespace hl

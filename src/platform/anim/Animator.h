#pragma once
// Plays an animation controller on its object: keeps the parameters the
// game sets, moves through the states, shows each frame's sprite and the
// clip's curves on the object's AnimationTarget and calls the clips' events
// on the object's components. Stepped by the AnimationSystem after update,
// on game time (stands still at time scale 0) or on real time.
//
// Data fields: controller (file inside the assets folder), spriteSheet,
// speed, updateUnscaled, applyRootMotion (kept for game code; sprites have
// no root motion to apply), and every component's enabled.
//
// One animation set serves all five chickens: with spriteSheet
// "chicken_brown", a frame named "chicken/idle_0" (the controller's sheet)
// or "{sheet}/idle_0" shows "chicken_brown/idle_0".
//
// Like any state machine that restarts with its object, an animator that is
// disabled and enabled again starts over in its default state with default
// parameter values.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationTarget.h"
#include "platform/anim/AnimatorStateMachine.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDecl.h"

namespace hl {

class GameClock;

class Animator : public Component {
public:
    std::string controller;
    std::string spriteSheet;
    float speed = 1.0f;
    bool updateUnscaled = false;
    bool applyRootMotion = false;

    static void describe(TypeBuilder<Animator>& t);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Parameters. A name the controller lacks, or of another type, writes one
    // warning per animator and name and changes nothing.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    bool getBool(std::string_view name);
    int getInteger(std::string_view name);
    float getFloat(std::string_view name);
    bool isTriggerSet(std::string_view name);
    bool hasParameter(std::string_view name);

    // Jumps to a state at once; it shows and fires its events at the next step.
    void play(std::string_view stateName, float normalizedTime = 0.0f);
    bool hasState(std::string_view stateName);
    bool isInState(std::string_view stateName) const;
    // Empty while idle (no controller, or not yet stepped).
    const std::string& currentStateName() const;
    // Fraction of the state's clip played, counting loops (2.5: half-way through the third).
    float normalizedTime() const;

    void setSpriteSheet(std::string sheet) { spriteSheet = std::move(sheet); }
    // The sprite name a clip frame shows with this animator's sheet.
    std::string resolveSprite(const std::string& frameName) const;
    const std::string& shownSprite() const { return shownSprite_; }

    // Another controller file (loaded through the library) or a built one.
    void setController(std::string path);
    void setControllerAsset(std::shared_ptr<const AnimatorController> asset);
    bool hasController();
    const AnimatorStateMachine& stateMachine() const { return machine_; }

    // The AnimationSystem's step.
    void step(double dt);
    double frameDelta(const GameClock& clock) const;

private:
    bool ensureLoaded();
    int parameterOf(std::string_view name, ParameterType a, ParameterType b);
    void warnOnce(const std::string& key, const std::string& text);
    AnimationTarget* target();
    void applyPose(bool entered);
    void dispatch(const std::vector<const AnimationEvent*>& events);
    std::string describeSelf() const;

    AnimatorStateMachine machine_;
    bool loadTried_ = false;
    std::string triedPath_;
    bool wasDisabled_ = false;
    Ref<Component> targetComponent_;
    AnimationTarget* target_ = nullptr;
    int shownFrame_ = -1;
    bool poseFresh_ = true;  // the next pose writes every channel
    std::string shownSheet_;
    std::string shownSprite_;
    std::set<std::string, std::less<>> warned_;
    std::vector<const AnimationEvent*> pendingEvents_;
};

}  // namespace hl

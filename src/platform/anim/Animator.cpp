/*
 * Ties a state machine to a game object. Each step makes sure the controller is loaded, advances
 * the machine, writes the resulting pose to the object's target and only then calls the events
 * that came due. Parameter setters and getters go through one name and type check, and they load
 * the controller themselves if needed, so game code may call them before the first step. A pose
 * marked fresh forces the sprite and the reset channels to be written again; whatever changes the
 * controller, the target or the machine's start must set that mark.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/OperationCall.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hl {

namespace {
// currentStateName returns a reference, so the idle case needs an empty string that outlives the
// call.
const std::string kNoState;
constexpr std::string_view kSheetToken = "{sheet}";
}  // namespace

// Both operations read only the string part of the argument: the trigger's name or the state's
// name. Play leaves the start time at its default, so the state begins at 0.
void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("spriteSheet", &Animator::spriteSheet)
        .field("speed", &Animator::speed)
        .field("updateUnscaled", &Animator::updateUnscaled)
        .field("applyRootMotion", &Animator::applyRootMotion);
    // So timeline signals and other objects' events can poke an animator by name.
    t.operation("SetTrigger", std::function<void(Animator&, const OperationArg&)>(
                                  [](Animator& a, const OperationArg& arg) { a.setTrigger(arg.stringValue); }));
    t.operation("Play", std::function<void(Animator&, const OperationArg&)>(
                            [](Animator& a, const OperationArg& arg) { a.play(arg.stringValue); }));
}

void Animator::awake() { ensureLoaded(); }

// The first enable does not reset, so parameters set and states played before it are kept. After
// one disable, each later enable starts the machine over.
void Animator::onEnable() {
    if (wasDisabled_) {
        machine_.reset();
        poseFresh_ = true;
    }
    if (auto* system = engine().system<AnimationSystem>()) system->add(this);
}

void Animator::onDisable() {
    wasDisabled_ = true;
    if (auto* system = engine().system<AnimationSystem>()) system->remove(this);
}

// Safe to reach after onDisable: removing an animator whose slot is already empty finds no match
// and changes nothing.
void Animator::onDestroy() {
    if (auto* system = engine().system<AnimationSystem>()) system->remove(this);
}

std::string Animator::describeSelf() const {
    const auto* c = machine_.controller();
    return "Animator on '" + gameObject().name() + "' (" + (c ? c->file : controller) + ")";
}

// The set insert reports whether the key is new, and only then is a line written. Keys for other
// problems start with '#', as in "#state:run", to keep them apart from plain parameter names.
void Animator::warnOnce(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) Log::warning("{}: {}", describeSelf(), text);
}

// Asks the library once per path: after a failure, calls return false without a new try until the
// controller field holds another path. This keeps the parameter calls and the step cheap while
// idle. Once a controller is loaded, the first test wins, so assigning the field alone does not
// swap it; setController does.
bool Animator::ensureLoaded() {
    if (machine_.controller()) return true;
    if (controller.empty() || (loadTried_ && triedPath_ == controller)) return false;
    loadTried_ = true;
    triedPath_ = controller;
    auto* system = Engine::currentOrNull() ? engine().system<AnimationSystem>() : nullptr;
    if (!system) {
        warnOnce("#system", "no AnimationSystem runs, so the controller cannot load");
        return false;
    }
    // A broken file has written its own line; the animator stays idle.
    machine_.setController(system->library().controller(controller));
    poseFresh_ = true;
    return machine_.controller() != nullptr;
}

// The old controller has to be dropped first, since ensureLoaded returns early while the machine
// has one. Clearing loadTried_ lets the same path be asked for again.
void Animator::setController(std::string path) {
    controller = std::move(path);
    machine_.setController(nullptr);
    loadTried_ = false;
    poseFresh_ = true;
    ensureLoaded();
}

// Marks the path as tried so that ensureLoaded does not go to the library. With a null asset the
// field keeps its old path, and the animator stays idle instead of loading that file again.
void Animator::setControllerAsset(std::shared_ptr<const AnimatorController> asset) {
    loadTried_ = true;
    if (asset) controller = asset->file;
    triedPath_ = controller;
    machine_.setController(std::move(asset));
    poseFresh_ = true;
}

bool Animator::hasController() { return ensureLoaded(); }

// Gives the parameter's index, or -1 when there is no controller, no such name or a type that is
// neither a nor b. Callers that accept a single type pass it twice. Without a controller it stays
// silent here, as the load has already reported its own problem.
int Animator::parameterOf(std::string_view name, ParameterType a, ParameterType b) {
    if (!ensureLoaded()) return -1;
    const AnimatorController& c = *machine_.controller();
    int index = c.findParameter(name);
    if (index < 0) {
        warnOnce(std::string(name), "no parameter '" + std::string(name) + "'");
        return -1;
    }
    ParameterType type = c.parameters[static_cast<std::size_t>(index)].type;
    if (type != a && type != b) {
        warnOnce(std::string(name), "parameter '" + std::string(name) + "' is a " + toString(type));
        return -1;
    }
    return index;
}

void Animator::setTrigger(std::string_view name) {
    int i = parameterOf(name, ParameterType::Trigger, ParameterType::Trigger);
    if (i >= 0) machine_.value(i).flag = true;
}

void Animator::resetTrigger(std::string_view name) {
    int i = parameterOf(name, ParameterType::Trigger, ParameterType::Trigger);
    if (i >= 0) machine_.value(i).flag = false;
}

void Animator::setBool(std::string_view name, bool value) {
    int i = parameterOf(name, ParameterType::Bool, ParameterType::Bool);
    if (i >= 0) machine_.value(i).flag = value;
}

void Animator::setInteger(std::string_view name, int value) {
    int i = parameterOf(name, ParameterType::Int, ParameterType::Int);
    if (i >= 0) machine_.value(i).integer = value;
}

void Animator::setFloat(std::string_view name, float value) {
    int i = parameterOf(name, ParameterType::Float, ParameterType::Float);
    if (i >= 0) machine_.value(i).real = value;
}

// Accepts triggers as well as bools, as both are kept in the value's flag.
bool Animator::getBool(std::string_view name) {
    int i = parameterOf(name, ParameterType::Bool, ParameterType::Trigger);
    return i >= 0 && machine_.value(i).flag;
}

int Animator::getInteger(std::string_view name) {
    int i = parameterOf(name, ParameterType::Int, ParameterType::Int);
    return i >= 0 ? machine_.value(i).integer : 0;
}

float Animator::getFloat(std::string_view name) {
    int i = parameterOf(name, ParameterType::Float, ParameterType::Float);
    return i >= 0 ? machine_.value(i).real : 0.0f;
}

bool Animator::isTriggerSet(std::string_view name) {
    int i = parameterOf(name, ParameterType::Trigger, ParameterType::Trigger);
    return i >= 0 && machine_.value(i).flag;
}

bool Animator::hasParameter(std::string_view name) {
    return ensureLoaded() && machine_.controller()->findParameter(name) >= 0;
}

bool Animator::hasState(std::string_view stateName) {
    return ensureLoaded() && machine_.controller()->findState(stateName) >= 0;
}

void Animator::play(std::string_view stateName, float normalizedTime) {
    if (!ensureLoaded()) return;
    int state = machine_.controller()->findState(stateName);
    if (state < 0) {
        warnOnce("#state:" + std::string(stateName), "no state '" + std::string(stateName) + "' to play");
        return;
    }
    machine_.play(state, normalizedTime);
}

bool Animator::isInState(std::string_view stateName) const {
    const AnimatorState* s = machine_.currentStateInfo();
    return s && s->name == stateName;
}

const std::string& Animator::currentStateName() const {
    const AnimatorState* s = machine_.currentStateInfo();
    return s ? s->name : kNoState;
}

float Animator::normalizedTime() const { return static_cast<float>(machine_.normalizedTime()); }

// Only the part before the first slash is compared, and it must match in full. With authored sheet
// "chicken" and spriteSheet "chicken_brown", "chicken/a/b" becomes "chicken_brown/a/b", while
// "props/egg" is returned unchanged. A name without a slash is never altered.
std::string Animator::resolveSprite(const std::string& frameName) const {
    std::size_t slash = frameName.find('/');
    if (slash == std::string::npos) return frameName;
    std::string_view prefix(frameName.data(), slash);
    const AnimatorController* c = machine_.controller();
    std::string authored = c ? c->sheet : std::string();
    bool swappable = prefix == kSheetToken || (!authored.empty() && prefix == authored);
    if (!swappable) return frameName;
    const std::string& sheet = spriteSheet.empty() ? authored : spriteSheet;
    // With neither sheet set, only "{sheet}" can get this far; the slash is dropped too, so
    // "{sheet}/idle_0" gives "idle_0".
    if (sheet.empty()) return frameName.substr(slash + 1);
    return sheet + frameName.substr(slash);
}

double Animator::frameDelta(const GameClock& clock) const {
    // Real time is not capped by the clock; a stalled frame still moves an
    // unscaled animation no further than a scaled one would.
    double dt = updateUnscaled ? std::min(clock.realDelta(), GameClock::kMaxFrameDelta) : clock.delta();
    // A negative speed counts as 0, so time never runs backwards. A 0.02 s frame at speed 0.5
    // gives 0.01 s.
    return dt * static_cast<double>(std::max(0.0f, speed));
}

// The interface pointer has no lifetime of its own, so it is trusted only while the component
// reference beside it still holds. Once that is gone, the components are searched again, skipping
// destroyed ones. With no target found, the search repeats at each call, so a target added later
// is picked up.
AnimationTarget* Animator::target() {
    if (target_ && targetComponent_) return target_;
    target_ = nullptr;
    targetComponent_.reset();
    for (const auto& c : gameObject().components()) {
        if (c->isDestroyed()) continue;
        if (auto* t = dynamic_cast<AnimationTarget*>(c.get())) {
            target_ = t;
            targetComponent_.reset(c.get());
            poseFresh_ = true;  // a new target has seen nothing yet
            break;
        }
    }
    return target_;
}

// Events go last so that an operation finds the new pose already shown, and because it may swap
// the controller or destroy this animator, after which nothing here may use the old pose.
void Animator::step(double dt) {
    if (!ensureLoaded()) return;
    pendingEvents_.clear();
    machine_.advance(dt, pendingEvents_);
    applyPose(machine_.takeEntered());
    if (!pendingEvents_.empty()) dispatch(pendingEvents_);
}

void Animator::applyPose(bool entered) {
    // Must come before poseFresh_ is read, since finding a new target sets it. Returning without a
    // target leaves the mark set for later.
    AnimationTarget* t = target();
    if (!t) return;
    const AnimationClip* clip = machine_.currentClip();
    const AnimatorController& c = *machine_.controller();
    bool fresh = entered || poseFresh_;
    poseFresh_ = false;
    // Frame numbers of different clips can coincide: going from frame 0 of one clip to frame 0 of
    // another would otherwise skip the sprite write.
    if (fresh) shownFrame_ = -1;
    double time = machine_.clipTime();

    // The sprite is written only when the frame or the sheet changes, so a new spriteSheet shows
    // at the next step even in mid-frame. A clip without frames leaves the last sprite in place.
    if (clip && !clip->frames.empty()) {
        int frame = clip->frameAt(time);
        const std::string& sheet = spriteSheet;
        if (frame != shownFrame_ || sheet != shownSheet_) {
            shownFrame_ = frame;
            shownSheet_ = sheet;
            shownSprite_ = resolveSprite(clip->frames[static_cast<std::size_t>(frame)].sprite);
            t->setSprite(shownSprite_);
        }
    }
    // Channels this state leaves alone go back to identity once, on entry, when
    // another state of the controller animates them.
    if (clip && !clip->position.empty()) t->setLocalOffset(clip->position.sample(time));
    else if (fresh && c.animatesPosition) t->setLocalOffset({});
    // When no clip of the controller animates a channel, it is never written here, so a value set
    // by other code stays.
    if (clip && !clip->scale.empty()) t->setScale(clip->scale.sample(time));
    else if (fresh && c.animatesScale) t->setScale({1.0f, 1.0f});
    if (clip && !clip->rotation.empty()) t->setRotation(clip->rotation.sample(time));
    else if (fresh && c.animatesRotation) t->setRotation(0.0f);
    if (clip && !clip->color.empty()) t->setColor(clip->color.sample(time));
    else if (fresh && c.animatesColor) t->setColor(Color::white());
}

void Animator::dispatch(const std::vector<const AnimationEvent*>& events) {
    // The events point into the controller; keep it alive even if an event swaps it.
    auto keep = machine_.sharedController();
    // The argument is the member pendingEvents_, which a step run from inside an operation would
    // clear; the loop needs its own copy.
    std::vector<const AnimationEvent*> list = events;
    for (const AnimationEvent* e : list) {
        // An earlier operation may have destroyed this animator; the remaining events are then
        // dropped.
        if (isDestroyed()) return;
        if (!callOperationOn(gameObject(), e->operation, e->argument))
            warnOnce("#event:" + e->operation, "no component has the operation '" + e->operation +
                                                   "' an animation event calls");
    }
}

}  // namespace hl

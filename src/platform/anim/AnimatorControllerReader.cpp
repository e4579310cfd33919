/*
 * Builds a controller from a JSON document, turning the names that clips, states, parameters and
 * transitions use for each other into vector indexes. Each section is checked while it is read,
 * and the first bad field throws; the entry point catches that, logs it and returns null, so a
 * half-built controller never gets out. Sections are read in order of dependence, not in the order
 * the file lists them. Unknown keys are errors, so a misspelt optional key cannot pass unnoticed.
 */
#include "platform/anim/AnimatorControllerReader.h"

#include <array>
#include <cmath>

#include "platform/anim/DataFields.h"
#include "platform/core/ChoiceCodec.h"
#include "platform/core/Log.h"

namespace hl {

namespace {

using json = nlohmann::json;

// A linear search, here and in stateIndex, because the controller's own name maps are filled only
// by finish, which runs after all sections are read. Returns -1 when nothing matches, which also
// serves as the duplicate check.
int clipIndex(const AnimatorController& c, const std::string& name) {
    for (std::size_t i = 0; i < c.clips.size(); ++i)
        if (c.clips[i].name == name) return static_cast<int>(i);
    return -1;
}

int stateIndex(const AnimatorController& c, const std::string& name) {
    for (std::size_t i = 0; i < c.states.size(); ++i)
        if (c.states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Pairs each spelling used in the file with its enum value held as an int, which is why the
// callers of findChoice cast the result back.
constexpr std::array<ChoiceName, 4> kParameterTypeNames{{{"trigger", static_cast<int>(ParameterType::Trigger)},
                                                          {"bool", static_cast<int>(ParameterType::Bool)},
                                                          {"int", static_cast<int>(ParameterType::Int)},
                                                          {"float", static_cast<int>(ParameterType::Float)}}};

constexpr std::array<ChoiceName, 6> kConditionModeNames{{{"If", static_cast<int>(ConditionMode::If)},
                                                         {"IfNot", static_cast<int>(ConditionMode::IfNot)},
                                                         {"Greater", static_cast<int>(ConditionMode::Greater)},
                                                         {"Less", static_cast<int>(ConditionMode::Less)},
                                                         {"Equals", static_cast<int>(ConditionMode::Equals)},
                                                         {"NotEqual", static_cast<int>(ConditionMode::NotEqual)}}};

// Needs no return at the end because fail throws; the error text is built from the same table that
// the lookup uses.
ParameterType parameterType(const DataFields& f) {
    const std::string t = f.text("type");
    if (const auto v = findChoice(kParameterTypeNames, t)) return static_cast<ParameterType>(*v);
    f.fail("type", choiceError(kParameterTypeNames, t));
}

void readParameters(AnimatorController& c, const DataFields& top) {
    const json* list = top.optionalList("parameters");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        DataFields f((*list)[i], top.itemPath("parameters", i));
        f.allowOnly({"name", "type", "default"});
        AnimatorParameter p;
        p.name = f.text("name");
        p.type = parameterType(f);
        // Conditions refer to parameters by name, so a second one of the same name would make them
        // ambiguous.
        for (const auto& q : c.parameters)
            if (q.name == p.name) f.fail("name", "a second parameter named '" + p.name + "'");
        if (const json* d = f.optional("default")) {
            switch (p.type) {
                case ParameterType::Trigger:
                    // fail does not return, so this case cannot run on into the Bool case.
                    f.fail("default", "a trigger has no default");
                case ParameterType::Bool:
                    if (!d->is_boolean()) f.fail("default", "expected true or false");
                    p.defaultBool = d->get<bool>();
                    break;
                case ParameterType::Int:
                    // A number such as 2.0 is refused as well: the JSON library stores it as
                    // floating point, not as an integer.
                    if (!d->is_number_integer()) f.fail("default", "expected a whole number");
                    p.defaultInt = d->get<int>();
                    break;
                case ParameterType::Float:
                    p.defaultFloat = static_cast<float>(f.number("default"));
                    break;
            }
        }
        c.parameters.push_back(std::move(p));
    }
}

// "time" in seconds or "frame" (the start of that frame).
double momentOf(const DataFields& f, const AnimationClip& clip) {
    if (f.has("time") && f.has("frame")) f.fail("frame", "give time or frame, not both");
    if (f.has("frame")) {
        const json& j = f.required("frame");
        if (!j.is_number_integer()) f.fail("frame", "expected a whole number");
        int frame = j.get<int>();
        // The valid range is 0 to the number of frames less one: a clip of 4 frames takes 0 to 3.
        // A clip without frames accepts no frame at all, so its moments have to be given as time.
        if (frame < 0 || frame >= static_cast<int>(clip.frames.size()))
            f.fail("frame", "no frame " + std::to_string(frame) + " in a clip of " +
                                std::to_string(clip.frames.size()));
        return clip.frameStart(frame);
    }
    double t = f.number("time");
    if (t < 0.0) f.fail("time", "must not be negative");
    return t;
}

void readFrames(AnimationClip& clip, const DataFields& f) {
    const json* frames = f.optionalList("frames");
    // A rate of 0 stands for "not given" in the rest of this method. A 0 written in the file is
    // therefore refused by the next line instead of being taken as a missing rate.
    double rate = f.number("frameRate", 0.0);
    if (f.has("frameRate") && rate <= 0.0) f.fail("frameRate", "must be above 0");
    if (!frames) return;
    for (std::size_t i = 0; i < frames->size(); ++i) {
        const json& item = (*frames)[i];
        std::string path = f.itemPath("frames", i);
        // A plain string is the short form of a frame and lasts one tick of the clip's rate: 0.1 s
        // at frameRate 10.
        if (item.is_string()) {
            if (rate <= 0.0) throw AnimationDataError(path, "a frame without a duration needs the clip's frameRate");
            clip.appendFrame(item.get<std::string>(), 1.0 / rate);
            continue;
        }
        DataFields ff(item, path);
        ff.allowOnly({"sprite", "duration"});
        // The frame's own duration wins over the rate. At frameRate 10 a frame lasts 0.1 s unless
        // it says, for instance, 0.25; with no rate, each frame object must bring its own
        // duration.
        double duration = rate > 0.0 ? 1.0 / rate : 0.0;
        if (ff.has("duration")) duration = ff.number("duration");
        else if (rate <= 0.0) ff.fail("duration", "missing (the clip has no frameRate)");
        if (duration <= 0.0) ff.fail("duration", "must be above 0");
        clip.appendFrame(ff.text("sprite"), duration);
    }
}

// Shared by the four channels; readValue turns the JSON value into the channel's type and receives
// the field's path so that its errors can name the place.
template <class T, class ReadValue>
void readCurve(KeyframeCurve<T>& curve, const DataFields& curves, std::string_view key, const AnimationClip& clip,
               ReadValue readValue) {
    const json* keys = curves.optionalList(key);
    if (!keys) return;
    // An empty list is refused because an empty curve means "not animated" elsewhere. To leave a
    // channel alone, the file omits it.
    if (keys->empty()) curves.fail(key, "a curve needs at least one key");
    for (std::size_t i = 0; i < keys->size(); ++i) {
        DataFields k((*keys)[i], curves.itemPath(key, i));
        k.allowOnly({"time", "frame", "value"});
        double t = momentOf(k, clip);
        curve.add(t, readValue(k.required("value"), k.pathOf("value")));
    }
}

// Needs the clip's frames in place already, since a key may give its moment as a frame number.
void readCurves(AnimationClip& clip, const DataFields& f) {
    const json* j = f.optional("curves");
    if (!j) return;
    DataFields curves(*j, f.pathOf("curves"));
    curves.allowOnly({"position", "scale", "rotation", "color"});
    readCurve(clip.position, curves, "position", clip, DataFields::readVec2);
    readCurve(clip.scale, curves, "scale", clip, DataFields::readVec2);
    // The number reader's result is narrowed to float here, as the rotation curve holds floats.
    readCurve(clip.rotation, curves, "rotation", clip, [](const json& v, const std::string& p) {
        return static_cast<float>(DataFields::readNumber(v, p));
    });
    readCurve(clip.color, curves, "color", clip, DataFields::readColor);
}

void readEvents(AnimationClip& clip, const DataFields& f) {
    const json* events = f.optionalList("events");
    if (!events) return;
    for (std::size_t i = 0; i < events->size(); ++i) {
        DataFields e((*events)[i], f.itemPath("events", i));
        e.allowOnly({"time", "frame", "operation", "int", "float", "string"});
        AnimationEvent ev;
        ev.time = momentOf(e, clip);
        ev.operation = e.text("operation");
        if (ev.operation.empty()) e.fail("operation", "must not be empty");
        ev.argument = e.argument();
        // The small allowance absorbs rounding: ten durations of 0.1 s added one by one end just
        // below 1.0, and an event at 1.0 must still be accepted. The message names whichever of
        // the two keys the file used.
        if (ev.time > clip.length + 1e-9)
            e.fail(e.has("frame") ? "frame" : "time", "after the end of the clip (" + std::to_string(clip.length) + " s)");
        clip.addEvent(std::move(ev));
    }
}

void readClips(AnimatorController& c, const DataFields& top) {
    const json* list = top.optionalList("clips");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        DataFields f((*list)[i], top.itemPath("clips", i));
        f.allowOnly({"name", "frameRate", "frames", "curves", "events", "length"});
        AnimationClip clip;
        clip.name = f.text("name");
        if (clipIndex(c, clip.name) >= 0) f.fail("name", "a second clip named '" + clip.name + "'");
        // The order matters from here on: curves and events may refer to frames, and events are
        // checked against the final length, so the length must be settled before they are read.
        readFrames(clip, f);
        readCurves(clip, f);
        clip.length = clip.naturalLength();
        // A length in the file replaces the computed one, whether longer or shorter. Events must
        // fit the new length, while frames and curve keys beyond it are not refused.
        if (f.has("length")) {
            clip.length = f.number("length");
            if (clip.length < 0.0) f.fail("length", "must not be negative");
        }
        readEvents(clip, f);
        c.clips.push_back(std::move(clip));
    }
}

void readStates(AnimatorController& c, const DataFields& top) {
    const json& list = top.list("states");
    if (list.empty()) top.fail("states", "a controller needs at least one state");
    for (std::size_t i = 0; i < list.size(); ++i) {
        DataFields f(list[i], top.itemPath("states", i));
        f.allowOnly({"name", "clip", "speed", "loop"});
        AnimatorState s;
        s.name = f.text("name");
        // Transitions use this name for "from any state", so a real state of that name could never
        // be told apart from it.
        if (s.name == AnimatorControllerReader::kAnyState) f.fail("name", "'Any State' is not a state name");
        if (stateIndex(c, s.name) >= 0) f.fail("name", "a second state named '" + s.name + "'");
        // The clip is optional, but once named it must exist; clips are already read at this
        // point, so a miss is a real error and not a matter of order.
        if (f.has("clip")) {
            std::string clip = f.text("clip");
            s.clip = clipIndex(c, clip);
            if (s.clip < 0) f.fail("clip", "no clip named '" + clip + "'");
        }
        s.speed = f.number("speed", 1.0);
        // A speed of 0 is allowed; only negative values are refused.
        if (s.speed < 0.0) f.fail("speed", "must not be negative");
        s.loop = f.flag("loop", true);
        c.states.push_back(std::move(s));
    }
    // Without a defaultState the first state in the file is used, which exists because an empty
    // list was refused above. The name is looked up after the loop so that it may refer to any
    // state.
    c.defaultState = 0;
    if (top.has("defaultState")) {
        std::string name = top.text("defaultState");
        c.defaultState = stateIndex(c, name);
        if (c.defaultState < 0) top.fail("defaultState", "no state named '" + name + "'");
    }
}

// Checks the mode against the parameter's type as well as its spelling: "Greater" on a bool fails,
// and so does "If" on an int. Later code can therefore count on each condition fitting its
// parameter.
ConditionMode conditionMode(const DataFields& f, ParameterType type) {
    const std::string m = f.text("mode");
    const auto v = findChoice(kConditionModeNames, m);
    if (!v) f.fail("mode", choiceError(kConditionModeNames, m));
    const auto mode = static_cast<ConditionMode>(*v);
    const bool logical = type == ParameterType::Bool || type == ParameterType::Trigger;
    if (mode == ConditionMode::If || mode == ConditionMode::IfNot) {
        if (!logical) f.fail("mode", m + " tests a bool or a trigger, and the parameter is " + toString(type));
    } else if (logical) {
        f.fail("mode", m + " compares an int or a float, and the parameter is " + toString(type));
    }
    return mode;
}

void readTransitions(AnimatorController& c, const DataFields& top) {
    const json* list = top.optionalList("transitions");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        DataFields f((*list)[i], top.itemPath("transitions", i));
        f.allowOnly({"from", "to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"});
        AnimatorTransition t;
        std::string from = f.text("from");
        // Tested before the state lookup, which would not find this name. The "to" field has no
        // such case, so giving it there fails as an unknown state.
        if (from == AnimatorControllerReader::kAnyState) {
            t.from = AnimatorTransition::kAnyState;
        } else {
            t.from = stateIndex(c, from);
            if (t.from < 0) f.fail("from", "no state named '" + from + "'");
        }
        std::string to = f.text("to");
        t.to = stateIndex(c, to);
        if (t.to < 0) f.fail("to", "no state named '" + to + "'");
        t.hasExitTime = f.flag("hasExitTime", false);
        // The exit time is read and checked even when hasExitTime is false, so a negative value is
        // an error in either case.
        t.exitTime = f.number("exitTime", 1.0);
        if (t.exitTime < 0.0) f.fail("exitTime", "must not be negative");
        t.canTransitionToSelf = f.flag("canTransitionToSelf", false);
        if (const json* conds = f.optionalList("conditions")) {
            for (std::size_t k = 0; k < conds->size(); ++k) {
                DataFields cf((*conds)[k], f.itemPath("conditions", k));
                cf.allowOnly({"parameter", "mode", "value"});
                AnimatorCondition cond;
                std::string name = cf.text("parameter");
                // Runs through the whole list without stopping, which is harmless because
                // readParameters lets each name in only once.
                for (std::size_t p = 0; p < c.parameters.size(); ++p)
                    if (c.parameters[p].name == name) cond.parameter = static_cast<int>(p);
                if (cond.parameter < 0) cf.fail("parameter", "no parameter named '" + name + "'");
                ParameterType type = c.parameters[static_cast<std::size_t>(cond.parameter)].type;
                cond.mode = conditionMode(cf, type);
                // The comparing modes must have a value, while If and IfNot must not have one, so
                // a file cannot suggest a test that is never made.
                if (cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot) {
                    double v = cf.number("value");
                    // An int parameter needs a whole threshold: 2.5 has a floor of 2 and is
                    // refused, while 3.0 passes even though it is written as a decimal.
                    if (type == ParameterType::Int && std::floor(v) != v)
                        cf.fail("value", "expected a whole number for an int parameter");
                    cond.threshold = static_cast<float>(v);
                } else if (cf.has("value")) {
                    cf.fail("value", "If and IfNot take no value");
                }
                t.conditions.push_back(cond);
            }
        }
        // With neither a condition nor an exit time, nothing would say when the transition is to
        // be taken.
        if (t.conditions.empty() && !t.hasExitTime)
            f.fail("conditions", "a transition needs a condition or an exit time");
        c.transitions.push_back(std::move(t));
    }
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerReader::read(const nlohmann::json& doc,
                                                                        const std::string& file) {
    auto c = std::make_shared<AnimatorController>();
    c->file = file;
    // Only AnimationDataError is turned into a log line and a null result; any other exception
    // passes on to the caller.
    try {
        DataFields top(doc, "");
        top.allowOnly({"sheet", "parameters", "clips", "states", "defaultState", "transitions"});
        c->sheet = top.text("sheet", "");
        // Each reader depends on the ones before it: states look up clips, and transitions look up
        // both states and parameters. Changing the order would make valid names fail as unknown.
        readParameters(*c, top);
        readClips(*c, top);
        readStates(*c, top);
        readTransitions(*c, top);
    } catch (const AnimationDataError& e) {
        Log::error("{}: {}: {}", file, e.field(), e.what());
        return nullptr;
    }
    // Runs last because it indexes the finished vectors; before it, findState and the per-state
    // transition lists are empty.
    c->finish();
    return c;
}

}  // namespace hl

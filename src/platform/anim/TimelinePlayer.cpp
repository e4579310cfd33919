/*
 * Moves a play head along a timeline and applies the tracks to scene objects. Starting playback
 * resolves each track's object once into bound_, which runs parallel to the timeline's tracks.
 * Each step() then moves the time, collects the markers passed, evaluates activation and curve
 * tracks at the new time, and only then fires the markers, because a fired signal can call back
 * into this player and stop it, replace its timeline or destroy it. Enabling and disabling only
 * add the player to or remove it from the AnimationSystem, so the play head survives a pause.
 */
#include "platform/anim/TimelinePlayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/ChoiceCodec.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/OperationCall.h"
#include "platform/anim/PlayWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hl {
namespace {

constexpr std::array<ChoiceName, 3> kWrapNames{{{"none", static_cast<int>(TimelineWrap::None)},
                                                {"hold", static_cast<int>(TimelineWrap::Hold)},
                                                {"loop", static_cast<int>(TimelineWrap::Loop)}}};

}  // namespace

void TimelinePlayer::describe(TypeBuilder<TimelinePlayer>& t) {
    t.field("asset", &TimelinePlayer::asset)
        .field("playOnAwake", &TimelinePlayer::playOnAwake)
        .field("updateUnscaled", &TimelinePlayer::updateUnscaled)
        .field("wrapMode", &TimelinePlayer::wrapMode);
    // play() has three overloads; the cast picks the one without arguments, which plays the asset
    // field.
    t.operation("Play", static_cast<void (TimelinePlayer::*)()>(&TimelinePlayer::play));
    t.operation("Stop", &TimelinePlayer::stop);
}

void TimelinePlayer::onEnable() {
    if (auto* system = engine().system<AnimationSystem>()) system->add(this);
    // A player that was disabled in the middle of playback still has playing_ set, so enabling it
    // resumes from time_ instead of starting over.
    if (playOnAwake && !playing_ && !asset.empty()) play();
}

void TimelinePlayer::onDisable() {
    if (auto* system = engine().system<AnimationSystem>()) system->remove(this);
}

void TimelinePlayer::onDestroy() {
    if (auto* system = engine().system<AnimationSystem>()) system->remove(this);
}

void TimelinePlayer::warnOnce(const std::string& key, const std::string& text) {
    // insert() reports true only for a new key, so a problem that recurs every update is logged
    // once. The keys are kept across playbacks, so replaying does not log it again.
    if (warned_.insert(key).second)
        Log::warning("TimelinePlayer on '{}' ({}): {}", gameObject().name(), timeline_ ? timeline_->file : asset, text);
}

TimelineWrap TimelinePlayer::wrap() const {
    const auto v = findChoice(kWrapNames, wrapMode);
    // An unknown wrapMode falls back to None; play() is where the warning about it is written.
    return v ? static_cast<TimelineWrap>(*v) : TimelineWrap::None;
}

void TimelinePlayer::play() { play(asset); }

void TimelinePlayer::play(const std::string& assetPath) {
    auto* system = engine().system<AnimationSystem>();
    if (!system) {
        warnOnce("#system", "no AnimationSystem runs, so the timeline cannot load");
        return;
    }
    if (!findChoice(kWrapNames, wrapMode))
        warnOnce("#wrap", "wrapMode: " + choiceError(kWrapNames, wrapMode) + "; playing as none");
    auto timeline = system->library().timeline(assetPath);
    // Returning before anything is changed means a path that fails to load leaves the current
    // playback and the asset field as they were.
    if (!timeline) return;  // the library has written the file's line
    asset = assetPath;
    play(std::move(timeline));
}

void TimelinePlayer::play(std::shared_ptr<const TimelineAsset> timeline) {
    if (!timeline) return;
    // The old timeline must be stopped while timeline_ and bound_ still describe it, so that its
    // "after" settings are applied. It also has to happen before bindTracks() records wasActive,
    // or "revert" would later restore a state the old timeline had imposed.
    if (playing_) stop();
    timeline_ = std::move(timeline);
    time_ = 0.0;
    playing_ = true;
    justStarted_ = true;
    bindTracks();
}

void TimelinePlayer::stop() {
    if (!playing_) return;
    // Cleared before any object is touched, so a stop() called while the loop below runs returns
    // at once.
    playing_ = false;
    justStarted_ = false;
    time_ = 0.0;
    if (!timeline_) return;
    for (std::size_t i = 0; i < timeline_->tracks.size() && i < bound_.size(); ++i) {
        const TimelineTrack& t = timeline_->tracks[i];
        // Null for a track whose object was not found at the start or no longer exists.
        GameObject* o = bound_[i].object.get();
        if (t.kind != TimelineTrackKind::Activation || !o) continue;
        switch (t.after) {
            case AfterPlayback::Leave: break;
            case AfterPlayback::Active: o->setActive(true); break;
            case AfterPlayback::Inactive: o->setActive(false); break;
            case AfterPlayback::Revert: o->setActive(bound_[i].wasActive); break;
        }
    }
}

void TimelinePlayer::setTime(double seconds) {
    time_ = std::clamp(seconds, 0.0, duration());
    // Clearing this makes the next window open at the new time: after setTime(2) a marker at
    // exactly 2 does not fire, but one at 2.1 does once the play head reaches it. It also lets the
    // next update add its delta instead of holding still.
    justStarted_ = false;
}

void TimelinePlayer::bind(const std::string& trackObject, GameObject* object) { bindings_[trackObject] = object; }

GameObject* TimelinePlayer::resolve(const std::string& path) const {
    auto bound = bindings_.find(path);
    // An explicit binding wins even when it holds null; the path is then not looked up anywhere
    // else.
    if (bound != bindings_.end()) return bound->second.get();
    if (path == ".") return &gameObject();

    // Walks one child name per segment: "Hen/Body" looks for Hen below the start object, then Body
    // below Hen, and gives null at the first name not found.
    auto descend = [](GameObject* from, const std::string& rest) -> GameObject* {
        std::size_t start = 0;
        while (from && start < rest.size()) {
            std::size_t end = rest.find('/', start);
            if (end == std::string::npos) end = rest.size();
            from = from->findChild(std::string_view(rest).substr(start, end - start));
            start = end + 1;
        }
        return from;
    };
    if (GameObject* below = descend(&gameObject(), path)) return below;
    Scene* scene = gameObject().scene();
    if (!scene) return nullptr;
    // Without a slash, substr(0, npos) takes the whole path as the name and the object found is
    // the answer; otherwise only the first segment is searched for by name and the rest is walked
    // down from it.
    std::size_t slash = path.find('/');
    GameObject* head = scene->find(std::string_view(path).substr(0, slash), true);
    if (!head || slash == std::string::npos) return head;
    return descend(head, path.substr(slash + 1));
}

void TimelinePlayer::bindTracks() {
    // One entry per track, empty for sound tracks and for objects not found, so that a track index
    // is valid in both lists.
    bound_.assign(timeline_->tracks.size(), Bound{});
    for (std::size_t i = 0; i < timeline_->tracks.size(); ++i) {
        const TimelineTrack& t = timeline_->tracks[i];
        if (t.kind == TimelineTrackKind::Sound) continue;
        GameObject* o = resolve(t.object);
        if (!o) {
            warnOnce("#bind:" + t.object, "track " + std::to_string(i) + ": no object '" + t.object + "'");
            continue;
        }
        bound_[i].object = o;
        // Taken before the first evaluate() can switch the object, which makes it the state
        // "revert" goes back to.
        bound_[i].wasActive = o->activeSelf();
    }
}

double TimelinePlayer::frameDelta(const GameClock& clock) const {
    // Real time is capped here at the clock's largest frame delta, so a long stall does not throw
    // the play head far ahead.
    return updateUnscaled ? std::min(clock.realDelta(), GameClock::kMaxFrameDelta) : clock.delta();
}

void TimelinePlayer::step(double dt) {
    if (!playing_ || !timeline_) return;
    // Holding the pointer also keeps the markers that the due list points to alive until the loop
    // is done.
    auto keep = timeline_;  // a signal may start another timeline on this player
    double length = keep->duration;
    TimelineWrap mode = wrap();
    // A loop of length 0 would divide by zero in the wrapping below.
    if (mode == TimelineWrap::Loop && length <= 0.0) mode = TimelineWrap::None;

    double from = time_;
    bool includeFrom = justStarted_;
    // The first update covers no time: from and to are equal, and includeFrom lets markers at
    // exactly that moment fire. A negative delta counts as 0, so the head does not run backwards.
    double to = justStarted_ ? from : from + std::max(0.0, dt);
    justStarted_ = false;
    bool ended = mode != TimelineWrap::Loop && to >= length;
    // With length 6, a step from 5.9 by 0.2 lands on 6, not 6.1, so the final pose is exact and a
    // marker at 6 still fires. Under "hold" the following windows run from 6 to 6 and fire nothing
    // again.
    if (ended) to = length;

    std::vector<Due> due;
    collectMarkers(from, to, includeFrom, mode == TimelineWrap::Loop, due);
    if (mode == TimelineWrap::Loop) {
        // The head may run past the length here while the tracks see the remainder: 6.2 in a loop
        // of 6 is evaluated at 0.2.
        time_ = to;
        evaluate(std::fmod(to, length), false);
    } else {
        time_ = to;
        evaluate(to, ended);
    }
    for (const Due& d : due) {
        // Once another timeline is playing, the remaining entries would index tracks and bindings
        // they do not belong to. A signal that merely stops the player does not end this loop, so
        // the other markers of the same update still fire.
        if (isDestroyed() || timeline_ != keep) break;
        fire(d);
    }
    if (timeline_ != keep || !playing_) return;
    if (mode == TimelineWrap::Loop && length > 0.0) {
        // Keep the play head small; the passes already fired are behind it.
        double passes = std::floor(time_ / length);
        // Removes whole passes only: 13.5 in a loop of 6 becomes 1.5. Landing exactly on 6 gives
        // 0, and a marker at 0 does not repeat, since it already fired as the start of the second
        // pass.
        if (passes >= 1.0) time_ -= passes * length;
    }
    if (ended && mode == TimelineWrap::None) stop();
}

void TimelinePlayer::collectMarkers(double from, double to, bool includeFrom, bool looping,
                                    std::vector<Due>& out) const {
    PlayWindow window{from, to, includeFrom};
    const auto& tracks = timeline_->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& t = tracks[i];
        if (t.markers.empty()) continue;
        if (looping) {
            window.forEachPass(timeline_->duration, [&](double passStart) {
                // Marker times are shifted by the start of the pass. In a loop of 6, a window from
                // 5.9 to 6.2 catches a marker at 6 in the first pass and one at 0.1 in the second,
                // as 6.1.
                for (const auto& m : t.markers)
                    if (window.contains(passStart + m.time)) out.push_back({passStart + m.time, i, &m});
            });
        } else {
            for (const auto& m : t.markers)
                if (window.contains(m.time)) out.push_back({m.time, i, &m});
        }
    }
    // In time order; at one moment, in track order.
    std::stable_sort(out.begin(), out.end(), [](const Due& a, const Due& b) { return a.time < b.time; });
}

void TimelinePlayer::evaluate(double t, bool atEnd) {
    const auto& tracks = timeline_->tracks;
    for (std::size_t i = 0; i < tracks.size() && i < bound_.size(); ++i) {
        const TimelineTrack& track = tracks[i];
        GameObject* o = bound_[i].object.get();
        if (!o) continue;
        switch (track.kind) {
            case TimelineTrackKind::Activation: {
                bool on = false;
                // Ranges exclude their end, so with 0 to 1 and 1 to 2 the object stays on across
                // 1, while a lone 0 to 1 is off at 1.
                for (const auto& r : track.ranges)
                    // A range reaching the end of the timeline stays on while it holds there.
                    on = on || (t >= r.start && (t < r.end || (atEnd && r.end >= timeline_->duration)));
                // setActive() is called only on a change, not on every update.
                if (o->activeSelf() != on) o->setActive(on);
                break;
            }
            case TimelineTrackKind::Float: {
                OperationArg arg;
                arg.floatValue = track.values.sample(t);
                if (!callOperationOn(*o, track.operation, arg))
                    warnOnce("#op:" + track.operation, "no component on '" + o->name() + "' has the operation '" +
                                                           track.operation + "'");
                break;
            }
            case TimelineTrackKind::Position: o->setLocalPosition(track.points.sample(t)); break;
            case TimelineTrackKind::Scale: o->setLocalScale(track.points.sample(t)); break;
            // These kinds act at moments, not continuously; fire() handles them.
            case TimelineTrackKind::Animation:
            case TimelineTrackKind::Sound:
            case TimelineTrackKind::Signal: break;
        }
    }
}

void TimelinePlayer::fire(const Due& due) {
    const TimelineTrack& track = timeline_->tracks[due.track];
    const TimelineMarker& m = *due.marker;
    // Handled before the object lookup, because sound tracks have no bound object. The player's
    // own callback takes precedence, and with neither callback nor handler the sound is skipped.
    if (track.kind == TimelineTrackKind::Sound) {
        if (soundCallback_) soundCallback_(m.name);
        else if (auto* system = engine().system<AnimationSystem>(); system && system->soundHandler())
            system->soundHandler()(m.name);
        return;
    }
    GameObject* o = due.track < bound_.size() ? bound_[due.track].object.get() : nullptr;
    if (!o) return;
    if (track.kind == TimelineTrackKind::Animation) {
        if (auto* animator = o->getComponent<Animator>()) animator->play(m.name, m.argument.floatValue);
        else warnOnce("#animator:" + o->name(), "no Animator on '" + o->name() + "' for an animation track");
        return;
    }
    // What remains is a signal track, whose marker name is the operation to call.
    if (!callOperationOn(*o, m.name, m.argument))
        warnOnce("#op:" + m.name, "no component on '" + o->name() + "' has the operation '" + m.name + "'");
}

}  // namespace hl

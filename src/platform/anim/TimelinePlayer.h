#pragma once
// Plays a timeline on the objects its tracks name. A track's object path is
// looked up when playback starts: first an explicit bind(), then a path
// below the player's own object ("Hen/Body"; "." is the object itself), then
// a path from an object found by name in the scene (inactive ones too, so
// activation tracks can switch them on).
//
// Time starts at 0 on play(): the update that follows evaluates the tracks
// at 0 and fires what sits at 0; later updates move on by the frame's game
// time (or real time when updateUnscaled). At the end, wrap mode "hold"
// keeps the last moment showing and stays playing, "none" stops (activation
// tracks leave their objects as their "after" says) and "loop" starts over.
// A disabled player (or one on an inactive object) pauses where it is.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/TimelineAsset.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDecl.h"

namespace hl {

class GameClock;
class GameObject;

enum class TimelineWrap { None, Hold, Loop };

class TimelinePlayer : public Component {
public:
    std::string asset;        // played by play() and, with playOnAwake, when enabled
    bool playOnAwake = false;
    bool updateUnscaled = false;
    std::string wrapMode = "none";  // none, hold or loop

    using SoundCallback = std::function<void(const std::string& clip)>;

    static void describe(TypeBuilder<TimelinePlayer>& t);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void play();
    void play(const std::string& assetPath);
    void play(std::shared_ptr<const TimelineAsset> timeline);
    // Stops and goes back to 0; activation tracks apply their "after".
    void stop();

    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    // Moves the play head without firing what lies between; tracks show the new time at the next update.
    void setTime(double seconds);
    double duration() const { return timeline_ ? timeline_->duration : 0.0; }
    const TimelineAsset* timeline() const { return timeline_.get(); }
    TimelineWrap wrap() const;

    // Binds a track's object path to a given object (before play()).
    void bind(const std::string& trackObject, GameObject* object);
    void clearBindings() { bindings_.clear(); }
    // Sound markers go here; without one, to the AnimationSystem's handler.
    void setSoundCallback(SoundCallback callback) { soundCallback_ = std::move(callback); }

    // The AnimationSystem's step.
    void step(double dt);
    double frameDelta(const GameClock& clock) const;

private:
    struct Bound {
        Ref<GameObject> object;
        bool wasActive = false;  // for "revert"
    };
    struct Due {
        double time;
        std::size_t track;
        const TimelineMarker* marker;
    };

    GameObject* resolve(const std::string& path) const;
    void bindTracks();
    void evaluate(double t, bool atEnd);
    void collectMarkers(double from, double to, bool includeFrom, bool looping, std::vector<Due>& out) const;
    void fire(const Due& due);
    void warnOnce(const std::string& key, const std::string& text);

    std::shared_ptr<const TimelineAsset> timeline_;
    std::map<std::string, Ref<GameObject>> bindings_;
    std::vector<Bound> bound_;  // one per track
    SoundCallback soundCallback_;
    double time_ = 0.0;
    bool playing_ = false;
    bool justStarted_ = false;
    std::set<std::string> warned_;
};

}  // namespace hl

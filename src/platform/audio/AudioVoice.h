#pragma once
// One sound source: a clip with loop, volume, pitch and mute, a play position,
// an output group, and any number of one-shots fired over it. Its clock is
// its own and runs on real time (the device's update delta times pitch), so
// sounds keep going while the game's time is stopped, and the same deltas
// always give the same positions whatever the sound card does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace hl {

class AudioVoice {
public:
    struct OneShot {
        std::uint64_t serial = 0;  // unique per voice, so outputs can tell shots apart
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;
        float volumeScale = 1.0f;
    };

    // Made by AudioDevice::createVoice, which updates it each frame.
    explicit AudioVoice(std::shared_ptr<AudioMixer> mixer);

    std::uint32_t id() const { return id_; }

    // A different clip cuts off the one playing (reported Stopped) and goes
    // back to the start unless a position was set since the last update, so
    // "set position, then set clip, then play" starts the new clip there.
    // The same clip again changes nothing.
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    void setVolume(float volume);  // 0..1
    float volume() const { return volume_; }
    void setPitch(float pitch);  // 0..3; play positions advance by delta * pitch
    float pitch() const { return pitch_; }
    void setMute(bool mute) { mute_ = mute; }
    bool mute() const { return mute_; }
    void setGroup(std::string group) { group_ = std::move(group); }
    const std::string& group() const { return group_; }

    // Seconds into the clip. Set while stopped, it is where the next play starts.
    double time() const { return position_; }
    void setTime(double seconds);

    // Starts the clip: from a position set since the last update, else from
    // the start (restarting it when it already plays). No clip: nothing.
    void play();
    // Cuts off the clip and every one-shot; the position goes back to 0.
    void stop();
    // Holds the clip and the one-shots where they are; unpause goes on.
    // One-shots fired while paused wait too.
    void pause();
    void unpause();

    bool isPlaying() const;  // the clip or any one-shot sounds, not paused
    bool isClipPlaying() const { return clipPlaying_ && !paused_; }
    bool isPaused() const { return paused_; }
    // The clip is running or held by pause (for outputs).
    bool isClipActive() const { return clipPlaying_; }

    // Plays the clip once over whatever this source plays, at the source's
    // gain times volumeScale (0..1). Reported OneShot, then Ended.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    // The game calls this when it declines to play on a muted or silent
    // source, so the record still shows the sound was asked for.
    void reportDropped(const AudioClip* clip);

    // volume * group volume * listener volume, or 0 when muted.
    float effectiveGain() const;
    const AudioMixer& mixer() const { return *mixer_; }

    // Advances the clip and the one-shots by realDt * pitch; reports Looped
    // and Ended. Called by the device; negative or non-finite deltas do nothing.
    void update(double realDt);

    // Changes whenever the clip's playback jumps (start, stop, seek, pause,
    // end) rather than running on, so an output knows when to resynchronise.
    std::uint64_t transportRevision() const { return revision_; }

private:
    double startPositionFor(double requested) const;
    void report(const std::shared_ptr<const AudioClip>& clip, AudioEventKind kind);

    std::shared_ptr<AudioMixer> mixer_;
    std::uint32_t id_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    std::string group_;

    bool clipPlaying_ = false;
    bool paused_ = false;
    double position_ = 0.0;
    // The caller's position as asked, kept whole: it may be meant for the
    // clip about to be set, not for the shorter one playing now.
    double requestedPosition_ = 0.0;
    bool positionRequested_ = false;
    std::vector<OneShot> oneShots_;
    std::uint64_t nextShotSerial_ = 1;
    std::uint64_t revision_ = 0;
};

}  // namespace hl

#pragma once
// A sound source on a scene object. The fields are what scenes and game code
// set; they reach the voice when an operation is called, through the setters
// at once, and otherwise before the frame's sound is worked out (lateUpdate).
//
// The voice is made at awake and let go at onDestroy. Deactivating the
// object (or disabling the source) stops it; becoming active again plays the
// clip from the start when playOnAwake is set.
//
// A one-shot asked of a muted source is dropped and reported Dropped: it
// could never be heard. play() on a muted source still runs the clip, so
// music unmuted later is where it would have been.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/ComponentDecl.h"

namespace hl {

class AudioVoice;
class AudioSystem;

class AudioSource : public Component {
public:
    std::string clip;               // clip name, looked up in the sound folders
    bool loop = false;
    float volume = 1.0f;            // 0..1
    float pitch = 1.0f;             // 0..3
    bool mute = false;
    bool playOnAwake = true;
    std::string outputGroup = "SFX";
    float startTime = 0.0f;         // data field "time": where the first play starts

    static void describe(TypeBuilder<AudioSource>& t);

    void play();
    void stop();
    void pause();
    void unPause();
    void playOneShot(const std::string& clipName, float volumeScale = 1.0f);
    bool isPlaying() const;

    // Seconds into the clip; set while stopped it is where the next play starts.
    double time() const;
    void setTime(double seconds);

    void setClip(std::string name);
    void setVolume(float v);
    void setPitch(float p);
    void setMute(bool m);
    void setLoop(bool l);
    void setOutputGroup(std::string group);

    // For game code that declines to play (the pause menu's silenced sources).
    void reportDropped(const std::string& clipName);

    // The voice's id in the event log; 0 without audio.
    std::uint32_t sourceId() const;
    AudioVoice* voice() const { return voice_.get(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    // Brings the voice in line with the fields.
    void sync();

    std::shared_ptr<AudioVoice> voice_;
    std::string voiceClip_;  // the clip name the voice holds
    bool hasVoiceClip_ = false;
};

}  // namespace hl

#pragma once
// The engine's sound service: the output device, the sounds by name and the
// mixer levels the options menu and the mute button set. Voices run on real
// time, so music and menu sounds go on while the game's time is stopped.
//
// Made once next to the engine, which it joins on construction and leaves on
// destruction (it must go before the engine does).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioEventLog.h"
#include "platform/core/EngineSystem.h"
#include "platform/sound/SoundBank.h"

namespace hl {

struct AudioSystemOptions {
    // Searched after the engine's "audio/" assets folder, in order (the
    // build's synthesized sounds live in <build>/assets/audio).
    std::vector<std::string> extraClipFolders;
    std::string deviceName;  // empty: the system default
};

class AudioSystem final : public EngineSystem {
public:
    // The audio of the running engine, if it has one.
    static AudioSystem* instance();

    explicit AudioSystem(Engine& engine, AudioSystemOptions options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioDevice& device() { return *device_; }
    SoundBank& clips() { return clips_; }
    std::shared_ptr<const AudioClip> clip(std::string_view name) { return clips_.get(name); }
    std::shared_ptr<AudioVoice> createVoice(std::string group) { return device_->createVoice(std::move(group)); }

    // Output groups ("BGM", "SFX") and the listener volume, 0..1.
    void setGroupVolume(std::string_view group, float volume) { device_->setGroupVolume(group, volume); }
    float groupVolume(std::string_view group) const { return device_->mixer().groupVolume(group); }
    void setListenerVolume(float volume) { device_->setListenerVolume(volume); }
    float listenerVolume() const { return device_->mixer().listenerVolume(); }

    // What was played, for tests and the test driver.
    AudioEventLog& events() { return device_->events(); }
    const AudioEventLog& events() const { return device_->events(); }

    void afterLateUpdate(Engine& engine) override;

private:
    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    SoundBank clips_;
};

}  // namespace hl

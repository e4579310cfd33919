#pragma once
// Where voices play. The device owns the shared mixer (groups, listener,
// event record) and, once a frame, advances every live voice by the real
// delta and hands them to its output. Voices are shared: the component that
// wraps one keeps it alive, and the device forgets it once released.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioEventLog.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioVoice.h"

namespace hl {

class AudioDevice {
public:
    // The sound card through OpenAL when one opens (an empty name is the
    // system default); otherwise a SilentDevice and one info line saying why.
    static std::unique_ptr<AudioDevice> open(const std::string& deviceName = {});

    AudioDevice();
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    std::shared_ptr<AudioVoice> createVoice(std::string group = {});

    // Real seconds since the last update, never the game's scaled time.
    void update(double realDt);

    AudioMixer& mixer() { return *mixer_; }
    const AudioMixer& mixer() const { return *mixer_; }
    AudioEventLog& events() { return mixer_->events(); }
    const AudioEventLog& events() const { return mixer_->events(); }
    void setGroupVolume(std::string_view group, float volume) { mixer_->setGroupVolume(group, volume); }
    void setListenerVolume(float volume) { mixer_->setListenerVolume(volume); }

    std::size_t liveVoiceCount() const;
    virtual const char* name() const = 0;
    virtual bool isAudible() const = 0;

protected:
    // Brings the output in line with the voices, in creation order. Voices
    // released since the last call are listed by id so their output can go.
    virtual void render(const std::vector<const AudioVoice*>& voices,
                        const std::vector<std::uint32_t>& released) = 0;

private:
    std::shared_ptr<AudioMixer> mixer_;
    struct Entry {
        std::uint32_t id;
        std::weak_ptr<AudioVoice> voice;
    };
    std::vector<Entry> voices_;
};

}  // namespace hl

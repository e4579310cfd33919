#pragma once
// What every voice of one device shares: the output groups and their volumes,
// the listener volume, the event record and the update count. Voices hold it
// shared so a voice kept past its device still answers safely (and silently).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioEventLog.h"

namespace hl {

class AudioMixer {
public:
    // Groups come from data ("BGM", "SFX", ...); one never set plays at 1.
    // The empty name is the master output and always plays at 1.
    void setGroupVolume(std::string_view group, float volume);
    float groupVolume(std::string_view group) const;
    std::vector<std::string> groupNames() const;

    // The global listener volume: the mute button sets it to 0.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listener_; }

    AudioEventLog& events() { return events_; }
    const AudioEventLog& events() const { return events_; }
    void report(std::uint32_t sourceId, std::string clipName, AudioEventKind kind);

    std::int64_t frame() const { return frame_; }
    void advanceFrame() { ++frame_; }
    std::uint32_t newSourceId() { return ++lastSourceId_; }

private:
    std::map<std::string, float, std::less<>> groups_;
    float listener_ = 1.0f;
    AudioEventLog events_;
    std::int64_t frame_ = 0;
    std::uint32_t lastSourceId_ = 0;
};

}  // namespace hl

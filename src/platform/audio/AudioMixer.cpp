/*
 * Holds the volumes that voices multiply into their gain, and stamps each reported event with the
 * current frame before logging it.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioLevels.h"

namespace hl {

void AudioMixer::setGroupVolume(std::string_view group, float volume) {
    if (group.empty()) return;
    auto it = groups_.find(group);
    // A new group starts at 1 so sanitizeLevel has an old value to fall back on: a NaN as its
    // first volume leaves it at 1.
    if (it == groups_.end()) it = groups_.emplace(std::string(group), 1.0f).first;
    it->second = sanitizeLevel(volume, it->second);
}

float AudioMixer::groupVolume(std::string_view group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 1.0f : it->second;
}

std::vector<std::string> AudioMixer::groupNames() const {
    std::vector<std::string> out;
    for (const auto& [name, volume] : groups_) out.push_back(name);
    return out;
}

void AudioMixer::setListenerVolume(float volume) { listener_ = sanitizeLevel(volume, listener_); }

void AudioMixer::report(std::uint32_t sourceId, std::string clipName, AudioEventKind kind) {
    events_.record(frame_, sourceId, std::move(clipName), kind);
}

}  // namespace hl

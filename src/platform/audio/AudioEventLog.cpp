/*
 * Keeps audio events in a bounded queue and answers queries by copying the matches out, oldest
 * first.
 */
#include "platform/audio/AudioEventLog.h"

namespace hl {

const char* toString(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Started: return "Started";
        case AudioEventKind::Looped: return "Looped";
        case AudioEventKind::Ended: return "Ended";
        case AudioEventKind::OneShot: return "OneShot";
        case AudioEventKind::Dropped: return "Dropped";
        case AudioEventKind::Stopped: return "Stopped";
    }
    return "Started";
}

void AudioEventLog::record(std::int64_t frame, std::uint32_t sourceId, std::string clipName, AudioEventKind kind) {
    // The number keeps rising even across clear(), so one saved from nextSequence() stays usable
    // with since(). With kKeep at 4096, recording event 4096 pushes out event 0, and since(0) then
    // begins at event 1.
    events_.push_back(AudioEvent{next_++, frame, sourceId, std::move(clipName), kind});
    while (events_.size() > kKeep) events_.pop_front();
}

std::vector<AudioEvent> AudioEventLog::since(std::uint64_t since) const {
    std::vector<AudioEvent> out;
    for (const auto& e : events_)
        if (e.sequence >= since) out.push_back(e);
    return out;
}

std::vector<AudioEvent> AudioEventLog::forSource(std::uint32_t sourceId) const {
    std::vector<AudioEvent> out;
    for (const auto& e : events_)
        if (e.sourceId == sourceId) out.push_back(e);
    return out;
}

}  // namespace hl

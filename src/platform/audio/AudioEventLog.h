#pragma once
// The record of audio events, oldest first. Only the most recent kKeep are
// held so a long session cannot grow it without bound.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/AudioEvent.h"

namespace hl {

class AudioEventLog {
public:
    void record(std::int64_t frame, std::uint32_t sourceId, std::string clipName, AudioEventKind kind);

    std::vector<AudioEvent> all() const { return {events_.begin(), events_.end()}; }
    // Events with sequence >= since, for "what happened since I last looked".
    std::vector<AudioEvent> since(std::uint64_t since) const;
    std::vector<AudioEvent> forSource(std::uint32_t sourceId) const;
    std::uint64_t nextSequence() const { return next_; }
    void clear() { events_.clear(); }

    static constexpr std::size_t kKeep = 4096;

private:
    std::deque<AudioEvent> events_;
    std::uint64_t next_ = 0;
};

}  // namespace hl

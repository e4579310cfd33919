#pragma once
// One thing that happened to a sound, kept so tests and the test driver can
// check what the game played without listening to it.
#include <cstdint>
#include <string>

namespace hl {

enum class AudioEventKind {
    Started,  // a source's clip began (play)
    Looped,   // a looping clip wrapped back to its start
    Ended,    // a clip or one-shot reached its end
    OneShot,  // a clip was fired once over whatever the source plays
    Dropped,  // the game chose not to play on a muted or silent source
    Stopped,  // a sound was cut off (stop, or the clip was replaced)
};

struct AudioEvent {
    std::uint64_t sequence = 0;  // running number over the device's life
    std::int64_t frame = 0;      // device updates completed before the event
    std::uint32_t sourceId = 0;
    std::string clipName;
    AudioEventKind kind = AudioEventKind::Started;

    bool operator==(const AudioEvent&) const = default;
};

const char* toString(AudioEventKind kind);

}  // namespace hl

#pragma once
// Recorded input: what every device fed the input in each frame, so a run
// can be played again exactly. The file is JSON lines:
//   {"henloopReplay": 1, "seed": 7, "scene": "InGame", "frameStep": 0.016666666666666666}
//   {"f": 12, "key": "Jump", "down": true}
//   {"f": 40, "axis": -1.0}
//   {"f": 55, "pointer": [960, 540], "down": true}
//   {"f": 55, "touch": 1, "at": [100, 900], "down": true}
//   {"end": 300}                      (optional: the number of frames recorded)
// The header may carry stored keys that the run starts with, written to the
// secure store before the first scene loads, so a recording made on a given
// map with a given chicken plays back from an empty data folder:
//   {"henloopReplay": 1, ..., "prefs": {"inGame.saveMapid": 18, "inGame.saveCurrentChickenIndex": 1}}
// (a whole number, true/false or a text each). "development": true makes the
// replay a development start (--dev), for a recording that reaches the
// developers' panels.
// An event with "f": N is applied just before frame N begins (frames count from 1).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace hl {

struct InputEvent {
    std::int64_t frame = 0;
    enum class Kind { Key, Axis, Pointer, Touch } kind = Kind::Key;
    Key key = Key::Left;
    bool down = false;
    float axis = 0.0f;
    Vec2 position{};
    int finger = 0;
};

struct StoredKey {
    enum class Type { Int, Bool, Text };
    std::string key;
    Type type = Type::Int;
    int intValue = 0;
    bool boolValue = false;
    std::string text;
};

struct InputRecording {
    std::uint64_t seed = 1;
    std::string scene = "Title";
    double frameStep = 1.0 / 60.0;
    std::int64_t endFrame = 0;
    std::vector<StoredKey> prefs;
    bool development = false;
    std::vector<InputEvent> events;

    bool save(const std::string& path) const;
    // Returns nothing (and logs the file and line) when the file is unreadable.
    static std::optional<InputRecording> load(const std::string& path);

    static void apply(const InputEvent& e, Input& input);
};

// Feeds the input from a recording frame by frame and/or writes down what is fed.
class InputTape {
public:
    void startRecording(InputRecording header) { recording_ = std::move(header); recordingOn_ = true; }
    void startReplay(InputRecording r) { replay_ = std::move(r); replayOn_ = true; next_ = 0; }
    bool replaying() const { return replayOn_; }
    bool recording() const { return recordingOn_; }
    bool replayFinished(std::int64_t frame) const { return replayOn_ && frame >= replay_.endFrame && next_ >= replay_.events.size(); }

    // Before frame `frame` begins: apply the replay's events of that frame.
    void feed(std::int64_t frame, Input& input);
    // Something fed input for frame `frame` (driver or device): keep it.
    void note(const InputEvent& e);
    bool finishRecording(const std::string& path, std::int64_t lastFrame);

private:
    InputRecording recording_;
    InputRecording replay_;
    bool recordingOn_ = false;
    bool replayOn_ = false;
    std::size_t next_ = 0;
};

}  // namespace hl

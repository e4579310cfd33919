/*
 * Stores player input as text and plays it back: one JSON object per line, with a header, the
 * events in frame order and an end line. save and load are two sides of that format and must
 * change together. InputTape::feed hands due events to the input before each frame, while note and
 * feed both append to the recording being made. Live and replayed events pass through apply, so
 * both have the same effect. A replay repeats a run only if feed is called before each tick with
 * rising frame numbers.
 */
#include "platform/app/InputRecording.h"

#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"

namespace hl {

using nlohmann::json;

bool InputRecording::save(const std::string& path) const {
    std::ofstream out(path);
    if (!out) {
        Log::error("{}: cannot write the recording", path);
        return false;
    }
    json head{{"henloopReplay", 1}, {"seed", seed}, {"scene", scene}, {"frameStep", frameStep}};
    // Written only when set; load leaves the default when the field is absent.
    if (development) head["development"] = true;
    // The JSON type stands for the stored type, so 1 comes back as an Int and true as a Bool.
    // Without keys no "prefs" entry is made.
    for (const StoredKey& k : prefs) {
        switch (k.type) {
            case StoredKey::Type::Int: head["prefs"][k.key] = k.intValue; break;
            case StoredKey::Type::Bool: head["prefs"][k.key] = k.boolValue; break;
            case StoredKey::Type::Text: head["prefs"][k.key] = k.text; break;
        }
    }
    out << head.dump() << "\n";
    for (const auto& e : events) {
        // An axis event at frame 12 becomes {"axis":0.5,"f":12}. Floats are written as doubles,
        // which hold them exactly: 0.1f appears as 0.10000000149011612 and reads back as the same
        // float.
        json j{{"f", e.frame}};
        switch (e.kind) {
            case InputEvent::Kind::Key: j["key"] = keyName(e.key); j["down"] = e.down; break;
            case InputEvent::Kind::Axis: j["axis"] = e.axis; break;
            case InputEvent::Kind::Pointer: j["pointer"] = {e.position.x, e.position.y}; j["down"] = e.down; break;
            case InputEvent::Kind::Touch:
                j["touch"] = e.finger; j["at"] = {e.position.x, e.position.y}; j["down"] = e.down; break;
        }
        out << j.dump() << "\n";
    }
    // The end can lie well after the last event: with the last key at frame 120 and a run stopped
    // at 600, this line keeps the 480 idle frames.
    out << json{{"end", endFrame}}.dump() << "\n";
    return static_cast<bool>(out);
}

// Stops at the first bad line and returns nothing, with the path and line logged, so a caller does
// not get half a recording. Unusable prefs are the exception and are skipped.
std::optional<InputRecording> InputRecording::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::error("{}: cannot open the recording", path);
        return std::nullopt;
    }
    InputRecording r;
    std::string line;
    int lineNo = 0;
    bool header = false;
    auto vec = [](const json& j, Vec2& out) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    };
    while (std::getline(in, line)) {
        // Counted before blank and # lines are skipped, so the logged number matches what an
        // editor shows.
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        // Returns nullopt so that a check can log and leave load in one statement.
        auto bad = [&](const std::string& what) {
            Log::error("{}: line {}: {}", path, lineNo, what);
            return std::nullopt;
        };
        if (auto deep = checkJsonNesting(line)) return bad(deep->path.empty() ? deep->message : deep->path + ": " + deep->message);
        json j = json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return bad("not a JSON object");
        // The first line that is neither blank nor a comment must be the header. A seed, scene or
        // frameStep that is missing or of the wrong type keeps its default.
        if (!header) {
            if (!j.contains("henloopReplay")) return bad("first line must be the header with \"henloopReplay\"");
            if (j.contains("seed") && j["seed"].is_number_unsigned()) r.seed = j["seed"].get<std::uint64_t>();
            if (j.contains("scene") && j["scene"].is_string()) r.scene = j["scene"].get<std::string>();
            if (j.contains("frameStep") && j["frameStep"].is_number()) r.frameStep = j["frameStep"].get<double>();
            // 1.0 is accepted and 0 is not: a step of 0 would leave the clock standing still.
            if (!(r.frameStep > 0.0 && r.frameStep <= 1.0)) return bad("frameStep must be between 0 and 1 second");
            if (j.contains("development")) {
                if (!j["development"].is_boolean()) return bad("development: expected true or false");
                r.development = j["development"].get<bool>();
            }
            if (j.contains("prefs")) {
                if (!j["prefs"].is_object()) return bad("prefs: expected {\"key\": value, ...}");
                for (const auto& [key, value] : j["prefs"].items()) {
                    StoredKey k;
                    k.key = key;
                    if (value.is_boolean()) {
                        k.type = StoredKey::Type::Bool;
                        k.boolValue = value.get<bool>();
                    } else if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                               value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
                        // Only numbers that fit an int get here; 3000000000 falls through to the
                        // warning below.
                        k.type = StoredKey::Type::Int;
                        k.intValue = value.get<int>();
                    } else if (value.is_string()) {
                        k.type = StoredKey::Type::Text;
                        k.text = value.get<std::string>();
                    } else {
                        // One key the store cannot hold: said and skipped, the rest still plays.
                        Log::warning("{}: line {}: prefs.{}: expected a whole number, true/false or a text", path,
                                     lineNo, key);
                        continue;
                    }
                    r.prefs.push_back(std::move(k));
                }
            }
            header = true;
            continue;
        }
        if (j.contains("end")) {
            if (!j["end"].is_number_integer()) return bad("end: expected a frame number");
            // Sets the end outright, but reading goes on, and a later event with a higher frame
            // moves it again.
            r.endFrame = j["end"].get<std::int64_t>();
            continue;
        }
        if (!j.contains("f") || !j["f"].is_number_integer()) return bad("f: expected a frame number");
        // Checked once for all kinds, because j.value("down", false) below throws when the field
        // has another type. A missing "down" counts as released.
        if (j.contains("down") && !j["down"].is_boolean()) return bad("down: expected true or false");
        InputEvent e;
        e.frame = j["f"].get<std::int64_t>();
        // The first field found decides the kind, so a line with both "key" and "axis" is a key
        // event.
        if (j.contains("key")) {
            auto k = j["key"].is_string() ? keyFromName(j["key"].get<std::string>()) : std::nullopt;
            if (!k) return bad("key: unknown key");
            e.kind = InputEvent::Kind::Key;
            e.key = *k;
            e.down = j.value("down", false);
        } else if (j.contains("axis")) {
            if (!j["axis"].is_number()) return bad("axis: expected a number");
            e.kind = InputEvent::Kind::Axis;
            e.axis = j["axis"].get<float>();
        } else if (j.contains("pointer")) {
            if (!vec(j["pointer"], e.position)) return bad("pointer: expected [x, y]");
            e.kind = InputEvent::Kind::Pointer;
            e.down = j.value("down", false);
        } else if (j.contains("touch")) {
            if (!j["touch"].is_number_integer() || !j.contains("at") || !vec(j["at"], e.position))
                return bad("touch: expected a finger number and \"at\": [x, y]");
            e.kind = InputEvent::Kind::Touch;
            e.finger = j["touch"].get<int>();
            e.down = j.value("down", false);
        } else {
            return bad("expected key, axis, pointer or touch");
        }
        // feed stops at the first event that is not yet due, so an earlier one behind it would
        // come late. Equal frames are fine: 5, 5, 9 loads, while 5, 9, 7 is refused.
        if (!r.events.empty() && e.frame < r.events.back().frame) return bad("events must be in frame order");
        r.events.push_back(e);
        // Without an end line, as in a file cut short, the recording ends at its last event.
        r.endFrame = std::max(r.endFrame, e.frame);
    }
    // Reached when the file holds nothing but blank lines and comments. A header without events is
    // a valid recording.
    if (!header) {
        Log::error("{}: empty recording", path);
        return std::nullopt;
    }
    return r;
}

void InputRecording::apply(const InputEvent& e, Input& input) {
    switch (e.kind) {
        case InputEvent::Kind::Key: input.setKey(e.key, e.down); break;
        case InputEvent::Kind::Axis: input.setAxis(e.axis); break;
        case InputEvent::Kind::Pointer:
            input.setPointer(e.position, e.down);
            // The pointer also acts as finger 0, so code that reads touches reacts to it. A touch
            // event does not move the pointer in return.
            input.setTouch(0, e.position, e.down);
            break;
        case InputEvent::Kind::Touch: input.setTouch(e.finger, e.position, e.down); break;
    }
}

void InputTape::feed(std::int64_t frame, Input& input) {
    if (!replayOn_) return;
    // Less-or-equal picks up events from frames never asked for: one stamped 0 is applied on the
    // first call, for frame 1. next_ only moves forward, so each event is applied once.
    while (next_ < replay_.events.size() && replay_.events[next_].frame <= frame) {
        const InputEvent& e = replay_.events[next_++];
        InputRecording::apply(e, input);
        if (recordingOn_) {
            InputEvent copy = e;
            // The copy carries the frame it took effect in. With its old number it could land
            // behind a noted event of a later frame, and load would refuse the new file for being
            // out of order.
            copy.frame = frame;
            recording_.events.push_back(copy);
        }
    }
}

// Only records; the caller applies the event itself and stamps it with the coming frame.
void InputTape::note(const InputEvent& e) {
    if (recordingOn_) recording_.events.push_back(e);
}

bool InputTape::finishRecording(const std::string& path, std::int64_t lastFrame) {
    // With no recording running there is nothing to save, which counts as success.
    if (!recordingOn_) return true;
    recording_.endFrame = lastFrame;
    // Switched off before saving, so a second call returns true without writing again, even if
    // this save failed.
    recordingOn_ = false;
    return recording_.save(path);
}

}  // namespace hl

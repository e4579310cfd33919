#pragma once
// Reads a timeline file (format in the content guide, "Animation files"):
//
//   {"duration": 6,
//    "tracks": [
//      {"type": "activation", "object": "Door", "start": 1, "end": 3, "after": "revert"},
//      {"type": "activation", "object": "Sparkles", "ranges": [{"start": 0, "end": 1}, {"start": 2, "end": 4}]},
//      {"type": "animation", "object": "Hen", "keys": [{"time": 0.5, "state": "Player_Idle", "normalizedTime": 0}]},
//      {"type": "float", "object": "Fade", "operation": "SetAlpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
//      {"type": "position", "object": "Hen", "keys": [{"time": 0, "value": [0, 0]}, {"time": 2, "value": [3, 0]}]},
//      {"type": "scale", "object": "Hen/Body", "keys": [{"time": 0, "value": [1, 1]}]},
//      {"type": "sound", "keys": [{"time": 1, "clip": "cluck"}]},
//      {"type": "signal", "object": "GameManager", "keys": [{"time": 2, "signal": "OpenDoor", "int": 1}]}]}
//
// The first broken field fails the whole file: null and one log line.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/TimelineAsset.h"

namespace hl {

class TimelineAssetReader {
public:
    // name: the asset's path inside the assets folder (TimelineAsset::name).
    static std::shared_ptr<const TimelineAsset> read(const nlohmann::json& doc, const std::string& file,
                                                     const std::string& name = "");
};

}  // namespace hl

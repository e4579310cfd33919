#pragma once
// Reads an animation controller file. The format is described in the
// content guide under "Animation files"; in short:
//
//   {"sheet": "chicken",
//    "parameters": [{"name": "jump", "type": "trigger"},
//                   {"name": "land", "type": "bool", "default": false},
//                   {"name": "lives", "type": "int", "default": 3},
//                   {"name": "speed", "type": "float", "default": 0}],
//    "clips": [{"name": "idle", "frameRate": 8, "frames": ["chicken/idle_0", "chicken/idle_1"]},
//              {"name": "land", "frames": [{"sprite": "{sheet}/land_0", "duration": 0.05},
//                                          {"sprite": "{sheet}/land_1", "duration": 0.1}],
//               "curves": {"position": [{"time": 0, "value": [0, 0.1]}, {"frame": 1, "value": [0, 0]}],
//                          "scale": [...], "rotation": [{"time": 0, "value": 15}],
//                          "color": [{"time": 0, "value": "#ffffff"}]},
//               "events": [{"frame": 1, "operation": "InGround"},
//                          {"time": 0.1, "operation": "Shake", "float": 0.5}],
//               "length": 0.15}],
//    "states": [{"name": "Player_Idle", "clip": "idle", "speed": 1, "loop": true}],
//    "defaultState": "Player_Idle",
//    "transitions": [{"from": "Any State", "to": "Player_Dead",
//                     "conditions": [{"parameter": "dead", "mode": "If"}]},
//                    {"from": "Player_Land", "to": "Player_Idle", "hasExitTime": true, "exitTime": 1}]}
//
// The first broken field fails the whole file: the caller gets null and
// one log line naming the file and the field.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorController.h"

namespace hl {

class AnimatorControllerReader {
public:
    // The state name a transition uses to start from every state.
    static constexpr const char* kAnyState = "Any State";

    // file names the source in log lines.
    static std::shared_ptr<const AnimatorController> read(const nlohmann::json& doc, const std::string& file);
};

}  // namespace hl

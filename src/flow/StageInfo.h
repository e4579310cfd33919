#pragma once
// One playable map inside a chapter, authored inside ChapterInfo's stageInfos:
//   {"stageName": "1-1", "stageId": 1, "stageLife": 9, "stageTimer": 300,
//    "stage": {"ref": "stage1"}, "background": {"ref": "bg1"},
//    "virtualCamera": {"ref": "cam1"}, "teleportAbleRange": {"ref": "tp1"}}
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldCodecDecl.h"
#include "platform/core/Ref.h"

namespace hl {

class GameObject;
class FollowCamera;
class BoxCollider2D;

struct StageInfo {
    std::string stageName;
    int stageId = 0;
    int stageLife = 0;
    int stageTimer = 0;
    Ref<GameObject> stage;
    Ref<GameObject> background;
    Ref<FollowCamera> virtualCamera;
    Ref<BoxCollider2D> teleportAbleRange;
};

template <>
struct FieldCodec<StageInfo> {
    static bool read(const nlohmann::json& j, StageInfo& f, LoadContext& ctx, std::string& err);
    static nlohmann::json write(const StageInfo& f, const SaveContext& ctx);
};

}  // namespace hl

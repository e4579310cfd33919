#pragma once
// One background layer a boss run drives, with the drift it takes while the
// boss chases: {"backgroundMove": {"ref": "clouds"}, "speed": 1.5}.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldCodecDecl.h"
#include "platform/core/Ref.h"

namespace hl {

class BackgroundMove;

struct BackgroundSpeed {
    Ref<BackgroundMove> backgroundMove;
    float speed = 0.0f;
};

template <>
struct FieldCodec<BackgroundSpeed> {
    static bool read(const nlohmann::json& j, BackgroundSpeed& f, LoadContext& ctx, std::string& err);
    static nlohmann::json write(const BackgroundSpeed& f, const SaveContext& ctx);
};

}  // namespace hl

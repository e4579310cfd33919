#include "bosses/BackgroundSpeed.h"

#include "abilities/BackgroundMove.h"
#include "platform/core/FieldCodec.h"

namespace hl {

bool FieldCodec<BackgroundSpeed>::read(const nlohmann::json& j, BackgroundSpeed& f, LoadContext& ctx,
                                       std::string& err) {
    if (!j.is_object()) {
        err = "expected a layer {\"backgroundMove\": {\"ref\": ...}, \"speed\": ...}";
        return false;
    }
    if (j.contains("backgroundMove") && !FieldCodec<Ref<BackgroundMove>>::read(j["backgroundMove"], f.backgroundMove, ctx, err)) {
        err = "backgroundMove: " + err;
        return false;
    }
    if (j.contains("speed") && !FieldCodec<float>::read(j["speed"], f.speed, ctx, err)) {
        err = "speed: " + err;
        return false;
    }
    return true;
}

nlohmann::json FieldCodec<BackgroundSpeed>::write(const BackgroundSpeed& f, const SaveContext& ctx) {
    return {{"backgroundMove", FieldCodec<Ref<BackgroundMove>>::write(f.backgroundMove, ctx)}, {"speed", f.speed}};
}

}  // namespace hl

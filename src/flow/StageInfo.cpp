/*
 * Converts a StageInfo to and from a JSON object. read() passes each member to readMember(), which
 * hands it to the codec of that member's type; write() calls the codecs directly for the
 * references and lets the JSON library convert the plain values.
 */
#include "flow/StageInfo.h"

#include "platform/body/BoxCollider2D.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"

namespace hl {

namespace {

// Reads one optional member through the codec for its type, chosen by the template argument.
template <class F>
bool readMember(const nlohmann::json& j, const char* key, F& field, LoadContext& ctx, std::string& err) {
    if (!j.contains(key)) return true;  // absent: keeps the default
    if (FieldCodec<F>::read(j[key], field, ctx, err)) return true;
    // Puts the key in front of the inner message, so a failure names the member it came from, as
    // in "stageTimer: ...".
    err = std::string(key) + ": " + err;
    return false;
}

}  // namespace

bool FieldCodec<StageInfo>::read(const nlohmann::json& j, StageInfo& f, LoadContext& ctx, std::string& err) {
    if (!j.is_object()) {
        err = "expected a stage {\"stageName\", \"stageId\", \"stageTimer\", \"stage\", ...}";
        return false;
    }
    // The chain stops at the first member that fails, leaving err about that one; members read
    // before it keep their new values.
    return readMember(j, "stageName", f.stageName, ctx, err) && readMember(j, "stageId", f.stageId, ctx, err) &&
           readMember(j, "stageLife", f.stageLife, ctx, err) && readMember(j, "stageTimer", f.stageTimer, ctx, err) &&
           readMember(j, "stage", f.stage, ctx, err) && readMember(j, "background", f.background, ctx, err) &&
           readMember(j, "virtualCamera", f.virtualCamera, ctx, err) &&
           readMember(j, "teleportAbleRange", f.teleportAbleRange, ctx, err);
}

nlohmann::json FieldCodec<StageInfo>::write(const StageInfo& f, const SaveContext& ctx) {
    return {{"stageName", f.stageName},
            {"stageId", f.stageId},
            {"stageLife", f.stageLife},
            {"stageTimer", f.stageTimer},
            {"stage", FieldCodec<Ref<GameObject>>::write(f.stage, ctx)},
            {"background", FieldCodec<Ref<GameObject>>::write(f.background, ctx)},
            {"virtualCamera", FieldCodec<Ref<FollowCamera>>::write(f.virtualCamera, ctx)},
            {"teleportAbleRange", FieldCodec<Ref<BoxCollider2D>>::write(f.teleportAbleRange, ctx)}};
}

}  // namespace hl

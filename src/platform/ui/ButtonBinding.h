#pragma once
// One entry of a button's onClick list in data:
//   {"target": {"ref": "gameManager"}, "operation": "Restart"}
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace hl {

class GameObject;

struct ButtonBinding {
    Ref<GameObject> target;
    std::string operation;
};

template <>
struct FieldCodec<ButtonBinding> {
    static bool read(const nlohmann::json& j, ButtonBinding& f, LoadContext& ctx, std::string& err) {
        if (!j.is_object()) { err = "expected {\"target\": {\"ref\": \"id\"}, \"operation\": \"Name\"}"; return false; }
        if (!j.contains("operation") || !j["operation"].is_string()) { err = "operation: expected a text"; return false; }
        f.operation = j["operation"].get<std::string>();
        if (!j.contains("target")) { err = "target: missing"; return false; }
        if (!FieldCodec<Ref<GameObject>>::read(j["target"], f.target, ctx, err)) {
            err = "target: " + err;
            return false;
        }
        return true;
    }
    static nlohmann::json write(const ButtonBinding& f, const SaveContext& ctx) {
        return {{"target", FieldCodec<Ref<GameObject>>::write(f.target, ctx)}, {"operation", f.operation}};
    }
};

}  // namespace hl

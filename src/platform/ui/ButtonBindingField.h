#pragma once
// How a button's onClick entry is read from data and written back:
//   {"target": {"ref": "gameManager"}, "operation": "Restart"}
// Only the describing .cpp files include this.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/ui/ButtonBinding.h"

namespace hl {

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

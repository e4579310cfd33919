/*
 * Writes object references as JSON for a subtree copy, recognises them again when read, and parses
 * colours given as number lists or hex text.
 */
#include "platform/core/FieldCodec.h"

#include <cstdlib>

#include "platform/core/GameObject.h"

namespace hl {

nlohmann::json SaveContext::referenceTo(const GameObject* target) const {
    auto it = localIds.find(target);
    if (it != localIds.end()) return {{"ref", it->second}};
    // Outside the copied subtree: keep pointing at the same live object.
    return {{"refInstance", target->instanceId()}};
}

bool isReferenceSpec(const nlohmann::json& j) {
    return j.is_object() && ((j.contains("ref") && j["ref"].is_string()) ||
                             (j.contains("refInstance") && j["refInstance"].is_number_unsigned()));
}

// When this returns false, out keeps its old value. List numbers are taken as they are, while hex
// pairs are scaled to 0..1.
bool parseColor(const nlohmann::json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (const auto& v : j)
            if (!v.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        for (std::size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        auto channel = [&](std::size_t at) {
            // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1 because there
            // is no fourth pair.
            return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return true;
    }
    return false;
}

}  // namespace hl

#pragma once
// Private to the map module: reads the members of one JSON object, reports a
// wrong type or a missing required member as a problem, and remembers which
// members were read so the rest can be kept verbatim.
#include <cstdint>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/map/TiledExtraField.h"
#include "platform/map/detail/TiledParseContext.h"

namespace hl::detail {

class JsonFields {
public:
    JsonFields(const nlohmann::json& object, const TiledParseContext& ctx, std::string path);

    // The member, or nullptr if absent (reported when required).
    const nlohmann::json* take(const char* key, bool required = false);
    void known(const char* key) { known_.insert(key); }

    int getInt(const char* key, int fallback, bool required = false);
    std::uint32_t getUnsigned(const char* key, std::uint32_t fallback);
    double getDouble(const char* key, double fallback, bool required = false);
    float getFloat(const char* key, float fallback, bool required = false) {
        return static_cast<float>(getDouble(key, fallback, required));
    }
    bool getBool(const char* key, bool fallback);
    std::string getString(const char* key, std::string fallback = {}, bool required = false);
    bool has(const char* key) const { return object_.contains(key); }

    std::string pathOf(const char* key) const { return joinPath(path_, key); }
    const std::string& path() const { return path_; }

    TiledExtraFields extras() const;

private:
    const nlohmann::json& object_;
    const TiledParseContext& ctx_;
    std::string path_;
    std::set<std::string> known_;
};

const char* jsonTypeName(const nlohmann::json& value);

}  // namespace hl::detail

/*
 * Each typed getter fetches its member through take(), checks the JSON type, and on a mismatch
 * reports the path and returns the caller's fallback, so parsing goes on after a bad member.
 * take() also records the key, and extras() returns the members whose keys are not recorded by
 * then. So extras() must come after the last read, or a member already held in a typed field would
 * be kept a second time.
 */
#include "platform/map/detail/JsonFields.h"

#include <fmt/format.h>

namespace hl::detail {

// The integer test comes before is_number(), which is also true for integers; only floating-point
// values such as 1.0 reach "a number".
const char* jsonTypeName(const nlohmann::json& value) {
    if (value.is_boolean()) return "a bool";
    if (value.is_number_integer() || value.is_number_unsigned()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "null";
}

JsonFields::JsonFields(const nlohmann::json& object, const TiledParseContext& ctx, std::string path)
    : object_(object), ctx_(ctx), path_(std::move(path)) {}

// The key is recorded before the lookup, so a member of the wrong type is reported by its getter
// and still stays out of extras(). The result points into object_ and lives no longer than that
// JSON.
const nlohmann::json* JsonFields::take(const char* key, bool required) {
    known_.insert(key);
    auto it = object_.find(key);
    if (it == object_.end()) {
        if (required) ctx_.problem(pathOf(key), "missing");
        return nullptr;
    }
    return &*it;
}

int JsonFields::getInt(const char* key, int fallback, bool required) {
    const auto* v = take(key, required);
    if (!v) return fallback;
    if (v->is_number_integer() || v->is_number_unsigned()) {
        auto i = v->get<std::int64_t>();
        if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int>(i);
        ctx_.problem(pathOf(key), fmt::format("{} is out of range", i));
        return fallback;
    }
    ctx_.problem(pathOf(key), fmt::format("expected an integer, found {}", jsonTypeName(*v)));
    return fallback;
}

std::uint32_t JsonFields::getUnsigned(const char* key, std::uint32_t fallback) {
    const auto* v = take(key);
    if (!v) return fallback;
    // 2147483649 (0x80000001) is a valid value here but does not fit an int, so getInt() would
    // refuse it. Reading 64 bits first lets negatives be caught before the cast.
    if ((v->is_number_integer() || v->is_number_unsigned()) && v->get<std::int64_t>() >= 0 &&
        v->get<std::int64_t>() <= 0xFFFFFFFFll)
        return static_cast<std::uint32_t>(v->get<std::int64_t>());
    ctx_.problem(pathOf(key), "expected a tile id (an unsigned 32-bit integer)");
    return fallback;
}

double JsonFields::getDouble(const char* key, double fallback, bool required) {
    const auto* v = take(key, required);
    if (!v) return fallback;
    if (v->is_number()) return v->get<double>();
    ctx_.problem(pathOf(key), fmt::format("expected a number, found {}", jsonTypeName(*v)));
    return fallback;
}

bool JsonFields::getBool(const char* key, bool fallback) {
    const auto* v = take(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    ctx_.problem(pathOf(key), fmt::format("expected a bool, found {}", jsonTypeName(*v)));
    return fallback;
}

std::string JsonFields::getString(const char* key, std::string fallback, bool required) {
    const auto* v = take(key, required);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    ctx_.problem(pathOf(key), fmt::format("expected a string, found {}", jsonTypeName(*v)));
    return fallback;
}

TiledExtraFields JsonFields::extras() const {
    TiledExtraFields out;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!known_.count(it.key())) out.push_back({it.key(), it.value().dump()});
    return out;
}

}  // namespace hl::detail

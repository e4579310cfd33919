/*
 * Turns lookups in one JSON object into checked values, or into an AnimationDataError that carries
 * the full path of the broken field. The typed readers fetch through required() or optional() and
 * check the type before converting; fail() joins the key to path_. The object is held by reference
 * and some methods return references or pointers into it, so the JSON must outlive both the reader
 * and those results.
 */
#include "platform/anim/DataFields.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"

namespace hl {

DataFields::DataFields(const nlohmann::json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) throw AnimationDataError(path_.empty() ? "(top)" : path_, "expected an object");
}

void DataFields::allowOnly(std::initializer_list<std::string_view> keys) const {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        // The first unknown key throws, so later ones go unreported until it is corrected.
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) fail(it.key(), "unknown field");
    }
}

bool DataFields::has(std::string_view key) const { return object_.contains(key); }

const nlohmann::json& DataFields::required(std::string_view key) const {
    auto it = object_.find(key);
    if (it == object_.end()) fail(key, "missing");
    return *it;
}

const nlohmann::json* DataFields::optional(std::string_view key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

std::string DataFields::text(std::string_view key) const {
    const auto& j = required(key);
    if (!j.is_string()) fail(key, "expected a text");
    return j.get<std::string>();
}

std::string DataFields::text(std::string_view key, const std::string& fallback) const {
    // The fallback covers only an absent key; a key present with null or another type still
    // throws.
    return has(key) ? text(key) : fallback;
}

double DataFields::number(std::string_view key) const { return readNumber(required(key), pathOf(key)); }

double DataFields::number(std::string_view key, double fallback) const {
    return has(key) ? number(key) : fallback;
}

bool DataFields::flag(std::string_view key, bool fallback) const {
    const auto* j = optional(key);
    if (!j) return fallback;
    if (!j->is_boolean()) fail(key, "expected true or false");
    return j->get<bool>();
}

const nlohmann::json& DataFields::list(std::string_view key) const {
    const auto& j = required(key);
    if (!j.is_array()) fail(key, "expected a list");
    return j;
}

const nlohmann::json* DataFields::optionalList(std::string_view key) const {
    return has(key) ? &list(key) : nullptr;
}

// The three keys are independent, and an absent one leaves the default of OperationArg in place. A
// value written as 1.0 is refused for "int", because the JSON library stores it as a float.
OperationArg DataFields::argument() const {
    OperationArg arg;
    if (const auto* j = optional("int")) {
        if (!j->is_number_integer()) fail("int", "expected a whole number");
        arg.intValue = j->get<int>();
    }
    if (has("float")) arg.floatValue = static_cast<float>(number("float"));
    if (has("string")) arg.stringValue = text("string");
    return arg;
}

std::string DataFields::pathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

// With path_ "clips[0]", key "frames" and index 1 this gives "clips[0].frames[1]".
std::string DataFields::itemPath(std::string_view key, std::size_t index) const {
    return pathOf(key) + "[" + std::to_string(index) + "]";
}

void DataFields::fail(std::string_view key, const std::string& message) const {
    throw AnimationDataError(pathOf(key), message);
}

// Takes a finished path instead of a key, so list items, which have no key, can be read too.
double DataFields::readNumber(const nlohmann::json& j, const std::string& path) {
    if (!j.is_number()) throw AnimationDataError(path, "expected a number");
    double v = j.get<double>();
    if (!std::isfinite(v)) throw AnimationDataError(path, "expected a finite number");
    return v;
}

Vec2 DataFields::readVec2(const nlohmann::json& j, const std::string& path) {
    // The size test must come before j[0] and j[1], since indexing a const JSON array past its end
    // is undefined.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw AnimationDataError(path, "expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

Color DataFields::readColor(const nlohmann::json& j, const std::string& path) {
    Color c;
    // parseColor reports failure by its return value; the path is added here.
    if (!parseColor(j, c)) throw AnimationDataError(path, "expected [r, g, b, a] or \"#rrggbb\"");
    return c;
}

}  // namespace hl

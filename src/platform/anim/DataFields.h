#pragma once
// Reads the fields of one JSON object of an animation file, knowing where
// the object sits ("states[2]") so a broken field is named exactly. Any
// problem throws AnimationDataError.
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationDataError.h"
#include "platform/core/OperationArg.h"
#include "platform/core/Math.h"

namespace hl {

class DataFields {
public:
    DataFields(const nlohmann::json& object, std::string path);

    // A field name not in the list is an error: a misspelt key would
    // otherwise be dropped without a word.
    void allowOnly(std::initializer_list<std::string_view> keys) const;

    bool has(std::string_view key) const;
    const nlohmann::json& required(std::string_view key) const;
    const nlohmann::json* optional(std::string_view key) const;

    std::string text(std::string_view key) const;
    std::string text(std::string_view key, const std::string& fallback) const;
    double number(std::string_view key) const;
    double number(std::string_view key, double fallback) const;
    bool flag(std::string_view key, bool fallback) const;
    const nlohmann::json& list(std::string_view key) const;           // required array
    const nlohmann::json* optionalList(std::string_view key) const;   // array or absent

    // The {"int": 1} / {"float": 0.5} / {"string": "x"} argument of an event or signal.
    OperationArg argument() const;

    std::string pathOf(std::string_view key) const;
    std::string itemPath(std::string_view key, std::size_t index) const;
    const std::string& path() const { return path_; }
    [[noreturn]] void fail(std::string_view key, const std::string& message) const;

    static Vec2 readVec2(const nlohmann::json& j, const std::string& path);
    static Color readColor(const nlohmann::json& j, const std::string& path);
    static double readNumber(const nlohmann::json& j, const std::string& path);

private:
    const nlohmann::json& object_;
    std::string path_;
};

}  // namespace hl

#pragma once
// A registry of named events with any number of callbacks each. Callbacks
// are removed by the token AddEvent handed out.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hl {

class EventManager {
public:
    using Action = std::function<void()>;
    using Token = std::uint64_t;

    static Token AddEvent(const std::string& name, Action action);
    // Calls every callback of the name, in the order they were added; nothing for an unknown name.
    static void Invoke(const std::string& name);
    static void RemoveEvent(const std::string& name, Token token);
    static void RemoveAllEvent(const std::string& name);
    // Empties every entry; the names stay known.
    static void RemoveAllEvent();

    static bool hasEvent(const std::string& name);
    static std::size_t callbackCount(const std::string& name);

private:
    static std::map<std::string, std::vector<std::pair<Token, Action>>>& events();
};

}  // namespace hl

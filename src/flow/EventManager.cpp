/*
 * Keeps one process-wide table from event name to an ordered list of token and callback pairs.
 * Removing callbacks empties a list but keeps its name, so hasEvent stays true for a name that was
 * once added, while callbackCount tells whether anything is left to call.
 */
#include "flow/EventManager.h"

#include <algorithm>

namespace hl {

std::map<std::string, std::vector<std::pair<EventManager::Token, EventManager::Action>>>& EventManager::events() {
    static std::map<std::string, std::vector<std::pair<Token, Action>>> table;
    return table;
}

EventManager::Token EventManager::AddEvent(const std::string& name, Action action) {
    // One counter serves all names, so a token is unique across events; the first is 1, which
    // leaves 0 free.
    static Token next = 0;
    const Token token = ++next;
    events()[name].emplace_back(token, std::move(action));
    return token;
}

void EventManager::Invoke(const std::string& name) {
    auto it = events().find(name);
    if (it == events().end()) return;
    // A callback may add or remove callbacks of this name: call a copy.
    const auto callbacks = it->second;
    // Because the copy is walked, a callback removed during the round still runs in it, and one
    // added waits for the next Invoke.
    for (const auto& [token, action] : callbacks)
        if (action) action();
}

void EventManager::RemoveEvent(const std::string& name, Token token) {
    auto it = events().find(name);
    if (it == events().end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [token](const auto& e) { return e.first == token; }),
               list.end());
}

void EventManager::RemoveAllEvent(const std::string& name) {
    auto it = events().find(name);
    if (it != events().end()) it->second.clear();
}

void EventManager::RemoveAllEvent() {
    for (auto& [name, list] : events()) list.clear();
}

bool EventManager::hasEvent(const std::string& name) { return events().count(name) != 0; }

std::size_t EventManager::callbackCount(const std::string& name) {
    auto it = events().find(name);
    return it == events().end() ? 0 : it->second.size();
}

}  // namespace hl

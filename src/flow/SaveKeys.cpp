/*
 * Turns the party list into text and back, and reads stored progress values with a check before
 * they are used. Each reader fetches from the secure store and, on an unusable value, logs a
 * warning and returns a default. Only the returned value is replaced; the store is not written.
 */
#include "flow/SaveKeys.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"

namespace hl {

std::string SaveKeys::formatPartyList(const std::vector<int>& party) {
    std::string text;
    for (std::size_t i = 0; i < party.size(); ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(party[i]);
    }
    return text;
}

bool SaveKeys::parsePartyList(std::string_view text, std::vector<int>& out) {
    if (text.empty()) return false;
    std::vector<int> parsed;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = text.find(' ', begin);
        // For "0 12" the pieces are "0" (begin 0, end 1) and then "12" (begin 2), which runs to
        // the end of the text.
        std::string_view piece = text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        int value = 0;
        auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The pointer test refuses leftovers, as in "3x". A leading, doubled or trailing space
        // yields an empty piece, so "0 " fails too.
        if (piece.empty() || ec != std::errc{} || ptr != piece.data() + piece.size()) return false;
        parsed.push_back(value);
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    out = std::move(parsed);
    return true;
}

std::vector<int> SaveKeys::readPartyList() {
    std::vector<int> party;
    std::string stored = Preferences::secure().getString(remainChicken, fullParty);
    if (!parsePartyList(stored, party)) {
        Log::warning("saved key '{}': party list \"{}\" is not a list of chicken numbers; using \"{}\"",
                     remainChicken, stored, fullParty);
        // fullParty is well formed, so this parse succeeds and the returned party is not empty.
        parsePartyList(fullParty, party);
    }
    return party;
}

int SaveKeys::readMapId(int mapCount) {
    int id = Preferences::secure().getInt(saveMapid, 0);
    // With mapCount 3, ids 0 to 2 pass and 3 becomes 0. An empty table also gives 0, so callers
    // must check for that before indexing.
    if (id < 0 || id >= mapCount) {
        Log::warning("saved key '{}': map id {} is outside the map table (0 to {}); using 0", saveMapid, id,
                     mapCount - 1);
        return 0;
    }
    return id;
}

int SaveKeys::readChosenChicken(int mapId) {
    int chicken = Preferences::secure().getInt(saveCurrentChickenIndex, -1);
    if (mapId == 0) return chicken;  // the tutorial is always the white chicken
    if (chicken < 0 || chicken >= chickenCount) {
        Log::warning("saved key '{}': chicken {} cannot play map {}; using the white chicken (0)",
                     saveCurrentChickenIndex, chicken, mapId);
        return 0;
    }
    return chicken;
}

}  // namespace hl

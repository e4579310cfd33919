/*
 * Loads the chickens' texts from JSON and hands out single lines with the lost friend's name
 * filled in. load() resolves the path and logs what fromFile() collected; fromFile() lets a Reader
 * check each entry and copy its texts into the dialogue. Problems are gathered rather than thrown,
 * so one bad text does not cost the others.
 */
#include "frontend/ChickenSelectDialogue.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

namespace hl {

namespace {

using nlohmann::json;

constexpr std::string_view kNamePlaceholder = "{name}";

// Holds the problem list by reference, so the caller's vector must outlive the reader.
class Reader {
public:
    Reader(std::string file, std::vector<std::string>& problems) : file_(std::move(file)), problems_(problems) {}

    void problem(const std::string& path, const std::string& message) {
        problems_.push_back(file_ + ": " + path + ": " + message);
    }

    // A text under `key` of `entry`; a missing or wrong one is reported and leaves `out` empty.
    void text(const json& entry, const char* key, const std::string& at, std::string& out) {
        const std::string path = at + "." + key;
        if (!entry.contains(key)) problem(path, "missing; the text stays empty");
        else if (!entry[key].is_string()) problem(path, "expected a text");
        else out = entry[key].get<std::string>();
    }

    // Fills one chicken. The two single lines go to columns 4 and 5 of `lines`, behind the four
    // lost-friend lines in columns 0 to 3.
    void chicken(const json& entry, const std::string& at, ChickenSelectDialogue::Chicken& out) {
        if (!entry.is_object()) {
            problem(at, "expected an object with the chicken's name, ability and lines");
            return;
        }
        text(entry, "name", at, out.name);
        text(entry, "abilityTitle", at, out.abilityTitle);
        text(entry, "abilityExplain", at, out.abilityExplain);
        text(entry, "lostWhiteLine", at, out.lines[ChickenSelectDialogue::kLostWhiteColumn]);
        text(entry, "firstChapterLine", at, out.lines[ChickenSelectDialogue::kFirstChapterColumn]);
        const std::string linesAt = at + ".lostFriendLines";
        // A list of the wrong length is refused as a whole, since its position decides the column;
        // with the right length, one bad element leaves just its own column empty.
        if (!entry.contains("lostFriendLines")) {
            problem(linesAt, "missing; the lines stay empty");
        } else if (const json& lines = entry["lostFriendLines"];
                   !lines.is_array() || lines.size() != ChickenSelectDialogue::kLostFriendLines) {
            problem(linesAt, "expected a list of " + std::to_string(ChickenSelectDialogue::kLostFriendLines) + " texts");
        } else {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].is_string()) out.lines[i] = lines[i].get<std::string>();
                else problem(linesAt + "[" + std::to_string(i) + "]", "expected a text");
            }
        }
        // Reports misspelt keys, which would otherwise show up just as a missing text.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            static constexpr std::array<std::string_view, 6> kKnown{
                "name", "abilityTitle", "abilityExplain", "lostFriendLines", "lostWhiteLine", "firstChapterLine"};
            if (std::find(kKnown.begin(), kKnown.end(), it.key()) == kKnown.end())
                problem(at + "." + it.key(), "unknown field");
        }
    }

private:
    std::string file_;
    std::vector<std::string>& problems_;
};

}  // namespace

// The result is usable whatever happens: an unreadable file or one without a "chickens" list gives
// a dialogue of empty texts.
ChickenSelectDialogue ChickenSelectDialogue::fromFile(const std::string& path, std::vector<std::string>& problems) {
    ChickenSelectDialogue dialogue;
    std::vector<LoadProblem> unreadable;
    const json doc = SceneLoader::readJsonFile(path, &unreadable);
    // These messages are complete already, so they skip the Reader's file and path prefix.
    for (const auto& p : unreadable) problems.push_back(p.text());
    if (doc.is_null()) return dialogue;

    Reader reader(path, problems);
    if (doc.is_object())
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "chickens") reader.problem(it.key(), "unknown field");
    if (!doc.is_object() || !doc.contains("chickens") || !doc["chickens"].is_array()) {
        reader.problem("chickens", "expected a list of the " + std::to_string(kChickens) + " chickens");
        return dialogue;
    }
    const json& list = doc["chickens"];
    if (list.size() != kChickens)
        reader.problem("chickens", "expected " + std::to_string(kChickens) + " chickens (white, brown, blue, pink, " +
                                       "sky-blue), found " + std::to_string(list.size()));
    // Bounded by both sizes: a short list leaves the last chickens empty, and entries past the
    // fifth are not read.
    for (std::size_t i = 0; i < list.size() && i < kChickens; ++i)
        reader.chicken(list[i], "chickens[" + std::to_string(i) + "]", dialogue.chickens[i]);
    return dialogue;
}

ChickenSelectDialogue ChickenSelectDialogue::load() {
    std::vector<std::string> problems;
    ChickenSelectDialogue dialogue = fromFile(engine().assetPath(kFile), problems);
    for (const auto& p : problems) Log::error("{}", p);
    return dialogue;
}

// Copies the authored text piece by piece, putting lostName in place of each placeholder. "{name},
// where is {name}?" with "Bo" gives "Bo, where is Bo?".
std::string ChickenSelectDialogue::line(int speaker, int column, const std::string& lostName) const {
    if (speaker < 0 || speaker >= kChickens || column < 0 || column >= kColumns) return {};
    const std::string& authored = chickens[static_cast<std::size_t>(speaker)].lines[static_cast<std::size_t>(column)];
    std::string out;
    std::size_t from = 0;
    // The search moves on through the authored text, not the output, so a name that itself
    // contains "{name}" is not expanded again and the loop ends.
    for (std::size_t at; (at = authored.find(kNamePlaceholder, from)) != std::string::npos;
         from = at + kNamePlaceholder.size())
        out.append(authored, from, at - from).append(lostName);
    out.append(authored, from, std::string::npos);
    return out;
}

}  // namespace hl

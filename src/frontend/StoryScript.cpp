/*
 * Turns the story file into typed scripts and answers for a given chicken what is said and shown.
 * fromFile parses the JSON and gives it to Reader, which fills the story part by part and adds a
 * message to the problem list for values it cannot use. load does this for the running game and
 * logs the messages. After that linesFor picks a chicken's lines, shownText fills in names and
 * colour, and picturesFor finds the picture list; none of them changes the story.
 */
#include "frontend/StoryScript.h"

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

namespace hl {

namespace {

using nlohmann::json;

// In chicken order, the same as the five-entry lists of the file; index 0 has to stay white to
// agree with kWhite.
constexpr std::array<const char*, StoryScript::kChickens> kColourNames{"white", "brown", "blue", "pink", "skyblue"};

// The search goes on behind the inserted text, so a replacement that itself contains the token is
// not expanded again. In "Hi {name}!" with "Bob", the match at 3 is replaced and the search
// resumes at 6.
void replaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
}

// Keeps a reference to the caller's problem list, so it must not outlive that list. Each message
// starts with the file and the JSON path of the value.
class Reader {
public:
    Reader(std::string file, std::vector<std::string>& problems) : file_(std::move(file)), problems_(problems) {}

    void problem(const std::string& path, const std::string& message) {
        problems_.push_back(file_ + ": " + path + ": " + message);
    }

    // A list of the wrong length is refused whole and out keeps its values; in a list of the right
    // length a bad entry leaves only its own place unset. Four names give one problem and five
    // empty names, while a number in third place is reported as names[2].
    void fiveTexts(const json& doc, const char* key, std::array<std::string, StoryScript::kChickens>& out) {
        if (!doc.contains(key) || !doc[key].is_array() || doc[key].size() != StoryScript::kChickens) {
            problem(key, "expected a list of 5 texts, one per chicken (white, brown, blue, pink, sky-blue)");
            return;
        }
        for (std::size_t i = 0; i < StoryScript::kChickens; ++i) {
            if (doc[key][i].is_string()) out[i] = doc[key][i].get<std::string>();
            else problem(std::string(key) + "[" + std::to_string(i) + "]", "expected a text");
        }
    }

    // A line that cannot be read is left out of its script with one problem line.
    void lines(const json& doc, const char* key, bool spoken, std::vector<StoryScript::Line>& out) {
        if (!doc.contains(key) || !doc[key].is_array()) {
            problem(key, "expected a list of lines; the script has none");
            return;
        }
        const json& list = doc[key];
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The path counts places in the file, not in out: when entry 1 is dropped, entry 2
            // lands at out[1] but is still reported as number 2.
            const std::string at = std::string(key) + "[" + std::to_string(i) + "]";
            StoryScript::Line line;
            if (readLine(list[i], at, spoken, line)) out.push_back(std::move(line));
        }
    }

    void pictures(const json& doc, StoryScript& story) {
        // Pictures may be missing without a problem, unlike the scripts.
        if (!doc.contains("pictures")) return;
        if (!doc["pictures"].is_object()) {
            problem("pictures", "expected an object of picture lists by script");
            return;
        }
        for (auto it = doc["pictures"].begin(); it != doc["pictures"].end(); ++it) {
            const std::string at = "pictures." + it.key();
            if (!it->is_array()) {
                problem(at, "expected a list of pictures");
                continue;
            }
            std::vector<StoryScript::Picture> list;
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& e = (*it)[i];
                const std::string pat = at + "[" + std::to_string(i) + "]";
                StoryScript::Picture p;
                if (!e.is_object() || !e.contains("picture") || !e["picture"].is_string()) {
                    problem(pat, "expected an object with a \"picture\" sprite; the picture stays empty");
                    // An empty picture holds the place, so the ones after it keep their index; a
                    // dropped line leaves no such gap.
                    list.push_back(p);
                    continue;
                }
                p.picture = e["picture"].get<std::string>();
                if (e.contains("chicken")) {
                    if (e["chicken"].is_string()) p.chicken = e["chicken"].get<std::string>();
                    else problem(pat + ".chicken", "expected a sprite name");
                }
                if (e.contains("chickenRect")) {
                    const json& r = e["chickenRect"];
                    // All four values are checked before the first is copied, so the rectangle is
                    // either read whole or stays at zeros.
                    if (r.is_array() && r.size() == 4 && std::all_of(r.begin(), r.end(), [](const json& v) { return v.is_number(); }))
                        for (std::size_t k = 0; k < 4; ++k) p.chickenRect[k] = r[k].get<float>();
                    else problem(pat + ".chickenRect", "expected [x, y, width, height]");
                }
                if (e.contains("flip")) {
                    if (e["flip"].is_boolean()) p.flip = e["flip"].get<bool>();
                    else problem(pat + ".flip", "expected true or false");
                }
                list.push_back(std::move(p));
            }
            story.pictures.emplace_back(it.key(), std::move(list));
        }
    }

private:
    bool readLine(const json& e, const std::string& at, bool spoken, StoryScript::Line& line) {
        // The only check that returns false; a bad typing time or keep is reported and the line
        // stays in the script with the default.
        if (!e.is_object() || !e.contains("text") || !e["text"].is_string()) {
            problem(at, "expected an object with a \"text\"; the line is left out");
            return false;
        }
        line.text = e["text"].get<std::string>();
        // 0 passes and -0.5 does not. Line already starts with a typing time of 1, so reporting
        // the problem is enough.
        if (!e.contains("typing") || !e["typing"].is_number() || e["typing"].get<float>() < 0.0f) {
            problem(at + ".typing", "expected the typing time in seconds (0 or more); 1 is used");
        } else {
            line.typing = e["typing"].get<float>();
        }
        if (e.contains("keep")) {
            if (e["keep"].is_boolean()) line.keep = e["keep"].get<bool>();
            else problem(at + ".keep", "expected true or false");
        }
        // For the tutorial spoken is false: a speaker given there is neither read nor reported,
        // the line stays Plain, and shownText puts no colour around it.
        if (spoken) {
            const std::string speaker = e.value("speaker", std::string("plain"));
            if (speaker == "goddess") line.speaker = StoryScript::Speaker::Goddess;
            else if (speaker == "chicken") line.speaker = StoryScript::Speaker::Chicken;
            else if (speaker != "plain") problem(at + ".speaker", "expected goddess, chicken or plain; plain is used");
        }
        if (e.contains("for")) {
            // The JSON value itself is compared, so a number or null is simply unequal to both
            // words and ends in the problem without a type check. The 0 and 1 have to match the
            // groups in linesFor.
            const json& f = e["for"];
            if (f == "white") line.only = 0;
            else if (f == "others") line.only = 1;
            else problem(at + ".for", "expected white or others; the line is for every chicken");
        }
        if (e.contains("then")) {
            const json& t = e["then"];
            if (t == "clockIn") line.then = StoryScript::After::ClockIn;
            else if (t == "warp") line.then = StoryScript::After::Warp;
            else if (t == "giftIn") line.then = StoryScript::After::GiftIn;
            else if (t == "giftOut") line.then = StoryScript::After::GiftOut;
            else problem(at + ".then", "expected clockIn, warp, giftIn or giftOut; nothing more happens");
        }
        return true;
    }

    std::string file_;
    std::vector<std::string>& problems_;
};

}  // namespace

StoryScript StoryScript::fromFile(const std::string& path, std::vector<std::string>& problems) {
    StoryScript story;
    std::vector<LoadProblem> unreadable;
    const json doc = SceneLoader::readJsonFile(path, &unreadable);
    for (const auto& p : unreadable) problems.push_back(p.text());
    // The caller still gets a story it can use, with the default goddess colour and empty scripts.
    if (doc.is_null()) return story;
    Reader reader(path, problems);
    if (!doc.is_object()) {
        reader.problem("", "expected an object with the story's scripts");
        return story;
    }
    static constexpr std::array<std::string_view, 8> kKnown{"godnessColor", "chickenColors", "names",  "callNames",
                                                            "Tutorial",     "Ending",        "EndingSec", "pictures"};
    // Only names at the top level are checked; an unknown field inside a line or picture passes
    // without a message.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (std::find(kKnown.begin(), kKnown.end(), it.key()) == kKnown.end()) reader.problem(it.key(), "unknown field");
    if (doc.contains("godnessColor") && doc["godnessColor"].is_string())
        story.godnessColor = doc["godnessColor"].get<std::string>();
    else
        reader.problem("godnessColor", "expected a colour \"#rrggbb\"; the default is used");
    reader.fiveTexts(doc, "chickenColors", story.chickenColors);
    reader.fiveTexts(doc, "names", story.names);
    reader.fiveTexts(doc, "callNames", story.callNames);
    reader.lines(doc, "Tutorial", false, story.tutorial);
    reader.lines(doc, "Ending", true, story.ending);
    reader.lines(doc, "EndingSec", true, story.endingSec);
    reader.pictures(doc, story);
    return story;
}

StoryScript StoryScript::load() {
    std::vector<std::string> problems;
    StoryScript story = fromFile(engine().assetPath(kFile), problems);
    // Problems do not stop the game; it goes on with what could be read.
    for (const auto& p : problems) Log::error("{}", p);
    return story;
}

std::vector<StoryScript::Line> StoryScript::linesFor(const std::vector<Line>& script, int chicken) {
    // For chicken 3 the group is 1, so of three lines marked -1, 0 and 1 it gets the first and the
    // third. The result holds copies, independent of the script.
    const int group = chicken == kWhite ? 0 : 1;
    std::vector<Line> out;
    for (const Line& l : script)
        if (l.only == -1 || l.only == group) out.push_back(l);
    return out;
}

std::string StoryScript::shownText(const Line& line, int chicken) const {
    // Keeps the index inside the five-entry lists: 7 becomes 4 and -1 becomes 0.
    const auto c = static_cast<std::size_t>(std::clamp(chicken, 0, kChickens - 1));
    std::string text = line.text;
    replaceAll(text, "{name}", names[c]);
    replaceAll(text, "{callName}", callNames[c]);
    // The plain case yields a temporary, which makes the whole expression one; binding it to a
    // const reference keeps it alive until the return.
    const std::string& colour = line.speaker == Speaker::Goddess   ? godnessColor
                                : line.speaker == Speaker::Chicken ? chickenColors[c]
                                                                   : std::string();
    // Plain lines leave here untagged, as does a chicken whose colour is missing from the file. A
    // goddess line is wrapped in a colour tag, by default with #FFE27A.
    if (colour.empty()) return text;
    return "<color=" + colour + ">" + text + "</color>";
}

// The result points into pictures, so it is valid only while this story lives and that list is
// unchanged; null means that the script has no pictures.
const std::vector<StoryScript::Picture>* StoryScript::picturesFor(const std::string& script, int chicken) const {
    const std::string branch = script + (chicken == kWhite ? ".white" : ".others");
    // Two passes let the branch win wherever it stands in the list. For "EndingSec" and chicken 0,
    // "EndingSec.white" is tried on every entry before plain "EndingSec" is.
    for (const auto& [key, list] : pictures)
        if (key == branch) return &list;
    for (const auto& [key, list] : pictures)
        if (key == script) return &list;
    return nullptr;
}

const char* StoryScript::colourName(int chicken) {
    // Out of range indexes go to the nearest end, so 9 gives skyblue. The text is a literal and
    // needs no freeing.
    return kColourNames[static_cast<std::size_t>(std::clamp(chicken, 0, kChickens - 1))];
}

}  // namespace hl

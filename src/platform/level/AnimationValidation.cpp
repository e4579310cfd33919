// ContentValidator: animation controllers and timelines.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorControllerReader.h"
#include "platform/anim/TimelineAssetReader.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"
#include "platform/level/ContentValidator.h"
#include "platform/level/SpriteCatalog.h"

namespace hl {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Asks only whether some registered component type has the operation, since the caller passes a
// name and no component to look it up on. A misspelt name is caught; whether the animated object
// carries that component is not tested.
bool someTypeHasOperation(const ComponentRegistry& registry, const std::string& op) {
    for (const std::string& name : registry.names())
        if (const TypeInfo* t = registry.find(name); t && t->findOperation(op)) return true;
    return false;
}

// A frame drawn with the animator's own sheet must exist in some atlas of that sheet
// ("chicken" serves chicken_white, chicken_brown, ...).
bool sheetFrameExists(const SpriteCatalog& catalog, const std::string& sheet, const std::string& frame) {
    // Full names read "atlas/frame". For sheet "chicken", "chicken_white/run_0" splits into atlas
    // "chicken_white" and frame "run_0" and can match, while atlas "chickens" cannot: the name
    // must equal the sheet or go on with an underscore. One matching atlas is enough.
    for (const CatalogSprite& s : catalog.sprites()) {
        const auto slash = s.fullName.find('/');
        const std::string atlas = s.fullName.substr(0, slash);
        if ((atlas == sheet || atlas.starts_with(sheet + "_")) && s.fullName.substr(slash + 1) == frame) return true;
    }
    return false;
}

// Runs a reader and turns the lines it logs into problems (the reader's own
// line already names the file and the field).
template <class Read>
auto readCapturing(Read read, const std::string& file, std::vector<LevelProblem>& out) {
    // The index is taken before the reader runs, so that only lines logged from here on are picked
    // up and an earlier file's warnings are not charged to this one.
    const auto from = Log::nextIndex();
    auto result = read();
    for (const auto& line : Log::since(from)) {
        if (line.level == LogLevel::Info) continue;
        std::string text = line.text;
        // With file "anim/a.json", the line "anim/a.json: clips[0]: no name" loses its first 13
        // characters and is then split at the next ": " into path "clips[0]" and message "no
        // name". A line without that separator becomes a message with an empty path.
        if (text.starts_with(file + ": ")) text = text.substr(file.size() + 2);
        const auto colon = text.find(": ");
        if (colon == std::string::npos) out.push_back({file, "", text});
        else out.push_back({file, text.substr(0, colon), text.substr(colon + 2)});
    }
    return result;
}

}  // namespace

void ContentValidator::checkAnimations(const SpriteCatalog& catalog, std::vector<LevelProblem>& out) const {
    const ComponentRegistry& registry = engine_.registry();
    for (const std::string& file : filesIn("anim", {".json"})) {
        std::ifstream in(fs::path(engine_.config().assetsDir) / file);
        std::stringstream text;
        text << in.rdbuf();
        const json doc = parseJsonBounded(text.str());
        if (doc.is_discarded() || !doc.is_object()) {
            out.push_back({file, "", "not a JSON object"});
            continue;
        }
        // The content tells the kind of file: a "tracks" key makes it a timeline, and any other
        // object is read as a controller. When the reader returns nothing the file is done with,
        // as its logged lines are in out by then.
        if (doc.contains("tracks")) {
            auto timeline = readCapturing([&] { return TimelineAssetReader::read(doc, file); }, file, out);
            if (!timeline) continue;
            for (std::size_t i = 0; i < timeline->tracks.size(); ++i) {
                const TimelineTrack& t = timeline->tracks[i];
                const std::string at = "tracks[" + std::to_string(i) + "]";
                // A Float track names one operation for the whole track, a Signal track one per
                // marker, so a bad marker is reported at a path such as
                // "tracks[2].keys[0].signal". Other kinds of track are not tested here.
                if (t.kind == TimelineTrackKind::Float && !someTypeHasOperation(registry, t.operation))
                    out.push_back({file, at + ".operation", "no component has an operation '" + t.operation + "'"});
                if (t.kind == TimelineTrackKind::Signal)
                    for (std::size_t k = 0; k < t.markers.size(); ++k)
                        if (!someTypeHasOperation(registry, t.markers[k].name))
                            out.push_back({file, at + ".keys[" + std::to_string(k) + "].signal",
                                           "no component has an operation '" + t.markers[k].name + "'"});
            }
            continue;
        }
        auto controller = readCapturing([&] { return AnimatorControllerReader::read(doc, file); }, file, out);
        if (!controller) continue;
        for (const AnimationClip& clip : controller->clips) {
            const std::string at = "clip '" + clip.name + "'";
            for (std::size_t f = 0; f < clip.frames.size(); ++f) {
                const std::string& sprite = clip.frames[f].sprite;
                const std::string where = at + ": frames[" + std::to_string(f) + "]";
                // Holds the frame name without its sheet, and stays empty when the sprite is a
                // full atlas name. With sheet "chicken", both "chicken/run_0" and "{sheet}/run_0"
                // give "run_0"; the 8 characters skipped below are "{sheet}/".
                std::string own;
                if (!controller->sheet.empty() && sprite.starts_with(controller->sheet + "/"))
                    own = sprite.substr(controller->sheet.size() + 1);
                else if (sprite.starts_with("{sheet}/"))
                    own = sprite.substr(8);
                if (!own.empty()) {
                    if (controller->sheet.empty())
                        out.push_back({file, where, "'{sheet}' is used but the file names no sheet"});
                    else if (!sheetFrameExists(catalog, controller->sheet, own))
                        out.push_back({file, where, "no atlas of sheet '" + controller->sheet + "' has a sprite '" + own + "'"});
                } else if (!catalog.find(sprite)) {
                    out.push_back({file, where, "no atlas sprite named '" + sprite + "'"});
                }
            }
            // The path tells events apart by their time: one at 0.25 is reported as "event at
            // 0.250000 s".
            for (const AnimationEvent& e : clip.events)
                if (!someTypeHasOperation(registry, e.operation))
                    out.push_back({file, at + ": event at " + std::to_string(e.time) + " s",
                                   "no component has an operation '" + e.operation + "'"});
        }
    }
}

}  // namespace hl

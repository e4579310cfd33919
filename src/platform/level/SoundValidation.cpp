// ContentValidator: sound recipes and the clips the build renders from them.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/level/ContentValidator.h"
#include "synth/RecipeParser.h"
#include "synth/ScoreParser.h"
#include "synth/SynthError.h"

namespace hl {

namespace fs = std::filesystem;

namespace {

// A RIFF/WAVE file with some sound in it.
bool looksLikeWav(const fs::path& path) {
    // Bytes 4 to 7 hold the RIFF size and are not compared. A file shorter than 12 bytes fails the
    // read.
    std::ifstream in(path, std::ios::binary);
    char head[12] = {};
    if (!in.read(head, sizeof head)) return false;
    std::error_code ec;
    return std::string(head, 4) == "RIFF" && std::string(head + 8, 4) == "WAVE" && fs::file_size(path, ec) > 44;
}

// An Ogg stream longer than its first page: headers and some sound.
bool looksLikeOgg(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    if (!in.read(head, sizeof head)) return false;
    std::error_code ec;
    return std::string(head, 4) == "OggS" && fs::file_size(path, ec) > 4096;
}

}  // namespace

// Parses every recipe, and also checks its rendered clip when a built audio folder exists; without
// one the recipes are still checked.
void ContentValidator::checkSounds(std::vector<LevelProblem>& out) const {
    std::error_code ec;
    const fs::path rendered = builtAssetsDir_.empty() ? fs::path() : fs::path(builtAssetsDir_) / "audio";
    const bool checkClips = !rendered.empty() && fs::is_directory(rendered, ec);
    for (const std::string& file : filesIn("audio", {".sfx", ".score"})) {
        std::ifstream in(fs::path(engine_.config().assetsDir) / file);
        std::stringstream text;
        text << in.rdbuf();
        // The parsed result is dropped; only whether the parser throws matters.
        try {
            if (file.ends_with(".sfx")) synth::RecipeParser::parseEffect(text.str());
            else synth::ScoreParser::parse(text.str());
        } catch (const synth::SynthError& e) {
            // An error without a line number gets an empty path, which LevelProblem::text() leaves
            // out.
            out.push_back({file, e.line() > 0 ? "line " + std::to_string(e.line()) : "", e.what()});
            // A recipe that does not parse is reported once, without a second complaint about its
            // clip.
            continue;
        }
        if (!checkClips) continue;
        // Effects render to WAV, music to Ogg Vorbis (it streams).
        const bool music = file.ends_with(".score");
        // Only the stem is kept, so "audio/jump.sfx" is looked for as "jump.wav" directly in the
        // rendered folder.
        const fs::path clip = rendered / (fs::path(file).stem().string() + (music ? ".ogg" : ".wav"));
        if (!fs::is_regular_file(clip, ec))
            out.push_back({file, "", "no rendered clip " + clip.string() + " (build the henloop_audio_assets target)"});
        else if (!(music ? looksLikeOgg(clip) : looksLikeWav(clip)))
            out.push_back({file, "", "the rendered clip " + clip.string() + (music ? " is not an Ogg file" : " is not a WAV file")});
    }
}

}  // namespace hl

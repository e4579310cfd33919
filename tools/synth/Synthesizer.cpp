#include "synth/Synthesizer.h"

#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "synth/RecipeParser.h"
#include "synth/ScoreParser.h"
#include "synth/ScoreRenderer.h"
#include "synth/SynthError.h"
#include "synth/VoiceRenderer.h"

namespace hl::synth {
namespace {

bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

AudioClip Synthesizer::renderEffect(std::string_view text) {
    SoundRecipe recipe = RecipeParser::parseEffect(text);
    AudioClip clip;
    clip.channels = 1;
    clip.sampleRate = VoiceRenderer::kSampleRate;
    std::vector<float> voice = VoiceRenderer::render(recipe, recipe.frequency, recipe.effectGate(), recipe.seed);
    clip.samples.assign(voice.begin(), voice.end());
    return clip;
}

AudioClip Synthesizer::renderScore(std::string_view text) { return ScoreRenderer::render(ScoreParser::parse(text)); }

AudioClip Synthesizer::renderFile(const std::string& path) {
    bool effect = endsWith(path, ".sfx");
    if (!effect && !endsWith(path, ".score")) throw SynthError(0, "unknown recipe type (expected .sfx or .score)");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SynthError(0, "cannot open the file");
    std::string text;
    char buffer[4096];
    // The last block is usually short: read() then fails, but gcount() still tells how many bytes
    // arrived. A 5000-byte file is appended as 4096 and then 904.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxFileBytes) throw SynthError(0, fmt::format("the file is larger than {} bytes", kMaxFileBytes));
    }
    if (text.find('\0') != std::string::npos) throw SynthError(0, "the file is not text");
    return effect ? renderEffect(text) : renderScore(text);
}

}  // namespace hl::synth

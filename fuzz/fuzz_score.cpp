// The music score parser, and the renderer on short pieces it accepts
// (seeds: assets/audio/*.score).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "synth/ScoreParser.h"
#include "synth/ScoreRenderer.h"
#include "synth/SynthError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const hl::synth::Score score = hl::synth::ScoreParser::parse(text);
        // The parser bounds what a render costs (ScoreParser::kMaxVoiceSeconds); a few seconds of
        // sound keep the runs quick.
        double voiceSeconds = 0.0;
        for (const auto& c : score.channels)
            for (const auto& n : c.notes) {
                const auto& r = score.instruments[static_cast<std::size_t>(n.instrument)].recipe;
                voiceSeconds += static_cast<double>(n.length) / hl::synth::Score::kTicksPerWhole * 4.0 * 60.0 /
                                    score.tempo * r.gate + r.release;
            }
        if (voiceSeconds <= 8.0 && score.lengthInSamples() <= 8 * hl::synth::Score::kSampleRate)
            (void)hl::synth::ScoreRenderer::render(score);
    } catch (const hl::synth::SynthError&) {
    }
    return 0;
}

#include "synth/ScoreRenderer.h"

#include <cmath>
#include <numbers>

#include "synth/VoiceRenderer.h"

namespace hl::synth {

AudioClip ScoreRenderer::render(const Score& score) {
    AudioClip clip;
    clip.channels = score.stereo ? 2 : 1;
    clip.sampleRate = static_cast<int>(Score::kSampleRate);
    const std::int64_t total = score.lengthInSamples();
    const auto width = static_cast<std::size_t>(clip.channels);
    std::vector<double> mix(static_cast<std::size_t>(total) * width, 0.0);

    for (std::size_t c = 0; c < score.channels.size(); ++c) {
        const ScoreChannel& ch = score.channels[c];
        // Equal-power pan keeps a centred part as loud as in mono.
        double angle = (ch.pan + 1.0) * std::numbers::pi / 4.0;
        double gains[2] = {ch.volume, ch.volume};
        if (clip.channels == 2) {
            gains[0] = ch.volume * std::cos(angle) * std::numbers::sqrt2;
            gains[1] = ch.volume * std::sin(angle) * std::numbers::sqrt2;
        }
        std::uint32_t noteIndex = 0;
        for (const ScoreNote& note : ch.notes) {
            const SoundRecipe& recipe = score.instruments[static_cast<std::size_t>(note.instrument)].recipe;
            std::int64_t start = score.tickToSample(note.start);
            std::int64_t written = score.tickToSample(note.start + note.length) - start;
            double gate = static_cast<double>(written) * recipe.gate / static_cast<double>(Score::kSampleRate);
            // Each hit gets its own noise so a hi-hat line does not sound stamped.
            std::uint32_t seed = recipe.seed ^ ((++noteIndex) * 0x9E3779B9u) ^ (static_cast<std::uint32_t>(c) << 24);
            std::vector<float> voice = VoiceRenderer::render(recipe, note.frequency, gate, seed);
            // A looping piece carries release tails round to its start; a
            // one-shot piece (a fanfare) grows to let them ring out.
            std::size_t end = static_cast<std::size_t>(start) + voice.size();
            if (!score.loop && end * width > mix.size()) mix.resize(end * width, 0.0);
            for (std::size_t i = 0; i < voice.size(); ++i) {
                std::int64_t at = start + static_cast<std::int64_t>(i);
                if (score.loop && at >= total) at %= total;
                for (std::size_t k = 0; k < width; ++k) mix[static_cast<std::size_t>(at) * width + k] += voice[i] * gains[k];
            }
        }
    }
    clip.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) clip.samples[i] = static_cast<float>(mix[i] * score.volume);
    return clip;
}

}  // namespace hl::synth

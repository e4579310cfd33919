// The sound effect recipe parser, and the renderer on what it accepts
// (seeds: assets/audio/*.sfx).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "synth/RecipeParser.h"
#include "synth/SynthError.h"
#include "synth/Synthesizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const hl::synth::SoundRecipe recipe = hl::synth::RecipeParser::parseEffect(text);
        // Rendering is bounded by the recipe's own limit (20 s); short ones keep the runs quick.
        if (recipe.effectDuration() <= 2.0) (void)hl::synth::Synthesizer::renderEffect(text);
    } catch (const hl::synth::SynthError&) {
    }
    return 0;
}

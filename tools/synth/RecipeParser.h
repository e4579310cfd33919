#pragma once
// Reads the settings of a voice. An effect file is nothing but these
// settings; a score uses the same settings inside each instrument block.
#include <string_view>

#include "synth/RecipeText.h"
#include "synth/SoundRecipe.h"

namespace hl::synth {

class RecipeParser {
public:
    // Applies one setting line. Returns false when the first word is not a
    // voice setting (the caller decides whether that is an error); throws
    // SynthError when it is one but its values are wrong.
    static bool apply(SoundRecipe& recipe, const TextLine& line);

    // A whole effect recipe. Throws SynthError on the first bad line.
    static SoundRecipe parseEffect(std::string_view text);

    static constexpr double kMaxEffectSeconds = 20.0;
};

}  // namespace hl::synth

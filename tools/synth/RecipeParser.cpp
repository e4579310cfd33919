/*
 * Turns recipe text into a SoundRecipe, one setting per line. parseEffect starts from the default
 * recipe and hands each line to apply, which picks a branch by the first word, checks the argument
 * count and stores the values. Problems are thrown as SynthError with the line number, so the
 * author can find the spot. Checks on the length of the whole effect wait until the last line is
 * in, because several settings add up to it.
 */
#include "synth/RecipeParser.h"

#include <fmt/format.h>

#include "synth/NoteName.h"
#include "synth/SynthError.h"

namespace hl::synth {
namespace {

using T = RecipeText;

Waveform parseWave(const std::string& word, int line) {
    if (word == "square") return Waveform::Square;
    if (word == "triangle") return Waveform::Triangle;
    if (word == "saw") return Waveform::Saw;
    if (word == "sine") return Waveform::Sine;
    if (word == "noise") return Waveform::Noise;
    throw SynthError(line, fmt::format("wave: unknown waveform '{}' (square, triangle, saw, sine, noise)", word));
}

double parseFrequency(const std::string& word, int line) {
    // The note name is tried first, so a4 becomes 440 Hz; other words must be a number of hertz.
    if (auto note = NoteName::parse(word)) return NoteName::frequency(*note);
    return T::number(word, line, "freq", 20.0, 20000.0);
}

// Reads words[i] unchecked, so callers must check the number of words first. The setting's own
// name labels the error.
double seconds(const TextLine& l, std::size_t i) { return T::number(l.words[i], l.number, l.words[0].c_str(), 0.0, 10.0); }

double cutoff(const TextLine& l) {
    double hz = T::number(l.words[1], l.number, l.words[0].c_str(), 0.0, 20000.0);
    // The range check above has to let 0 through as off, so the gap between 0 and 20 is refused
    // here.
    if (hz != 0.0 && hz < 20.0)
        throw SynthError(l.number, fmt::format("{}: cutoff {} Hz is below 20 (use 0 for off)", l.words[0], l.words[1]));
    return hz;
}

}  // namespace

// Returns false only for an unknown setting, so the caller decides what that means; bad values
// throw. A repeated setting overwrites the earlier one, and a throw can leave the recipe partly
// changed.
bool RecipeParser::apply(SoundRecipe& r, const TextLine& l) {
    const std::string& key = l.words[0];
    const int n = l.number;
    if (key == "wave") {
        T::expectArgs(l, 1, 2);
        r.wave = parseWave(l.words[1], n);
        // words includes the setting's name, so size 3 means two arguments. Without the second, an
        // earlier duty stays in force.
        if (l.words.size() == 3) r.duty = T::number(l.words[2], n, "wave duty", 0.01, 0.99);
    } else if (key == "duty") {
        T::expectArgs(l, 1, 1);
        r.duty = T::number(l.words[1], n, "duty", 0.01, 0.99);
    } else if (key == "freq") {
        T::expectArgs(l, 1, 1);
        r.frequency = parseFrequency(l.words[1], n);
    } else if (key == "slide") {
        T::expectArgs(l, 1, 2);
        r.slide = T::number(l.words[1], n, "slide", -2000.0, 2000.0);
        if (l.words.size() == 3) r.slideAccel = T::number(l.words[2], n, "slide accel", -20000.0, 20000.0);
    } else if (key == "accel") {
        T::expectArgs(l, 1, 1);
        r.slideAccel = T::number(l.words[1], n, "accel", -20000.0, 20000.0);
    } else if (key == "attack") {
        T::expectArgs(l, 1, 1);
        r.attack = seconds(l, 1);
    } else if (key == "decay") {
        T::expectArgs(l, 1, 1);
        r.decay = seconds(l, 1);
    } else if (key == "sustain") {
        T::expectArgs(l, 1, 1);
        r.sustain = T::number(l.words[1], n, "sustain", 0.0, 1.0);
    } else if (key == "hold") {
        T::expectArgs(l, 1, 1);
        r.hold = seconds(l, 1);
    } else if (key == "release") {
        T::expectArgs(l, 1, 1);
        r.release = seconds(l, 1);
    } else if (key == "adsr") {
        T::expectArgs(l, 4, 4);
        r.attack = seconds(l, 1);
        r.decay = seconds(l, 2);
        r.sustain = T::number(l.words[3], n, "adsr sustain", 0.0, 1.0);
        r.release = seconds(l, 4);
    } else if (key == "gate") {
        T::expectArgs(l, 1, 1);
        r.gate = T::number(l.words[1], n, "gate", 0.05, 1.0);
    } else if (key == "vibrato") {
        T::expectArgs(l, 2, 3);
        r.vibratoDepth = T::number(l.words[1], n, "vibrato depth", 0.0, 24.0);
        r.vibratoSpeed = T::number(l.words[2], n, "vibrato speed", 0.0, 50.0);
        // Unlike the optional duty, a missing delay goes back to 0 instead of keeping an earlier
        // value.
        r.vibratoDelay = l.words.size() == 4 ? seconds(l, 3) : 0.0;
    } else if (key == "arp") {
        if (l.words.size() < 3) throw SynthError(n, "arp: needs a step time and at least one semitone offset");
        r.arpStep = T::number(l.words[1], n, "arp step", 0.005, 5.0);
        // A second arp line replaces the first instead of adding to it.
        r.arpSteps.clear();
        r.arpLoop = false;
        for (std::size_t i = 2; i < l.words.size(); ++i) {
            // loop counts only as the last word and after at least one offset: "arp 0.05 0 4 7
            // loop" stores 0, 4, 7 and repeats. Anywhere else it is read as an offset.
            if (l.words[i] == "loop" && i + 1 == l.words.size() && i > 2) {
                r.arpLoop = true;
                break;
            }
            r.arpSteps.push_back(T::integer(l.words[i], n, "arp offset", -48, 48));
        }
        if (r.arpSteps.size() > 32) throw SynthError(n, "arp: at most 32 steps");
    } else if (key == "tremolo") {
        T::expectArgs(l, 2, 2);
        r.tremoloDepth = T::number(l.words[1], n, "tremolo depth", 0.0, 1.0);
        r.tremoloSpeed = T::number(l.words[2], n, "tremolo speed", 0.0, 100.0);
    } else if (key == "lowpass") {
        T::expectArgs(l, 1, 1);
        r.lowpass = cutoff(l);
    } else if (key == "highpass") {
        T::expectArgs(l, 1, 1);
        r.highpass = cutoff(l);
    } else if (key == "volume") {
        T::expectArgs(l, 1, 1);
        r.volume = T::number(l.words[1], n, "volume", 0.0, 1.0);
    } else if (key == "seed") {
        T::expectArgs(l, 1, 1);
        // The upper limit is the largest signed 32-bit value, so the cast loses nothing.
        r.seed = static_cast<std::uint32_t>(T::integer(l.words[1], n, "seed", 0, 2147483647));
    } else {
        return false;
    }
    return true;
}

SoundRecipe RecipeParser::parseEffect(std::string_view text) {
    SoundRecipe recipe;
    // Stays 0 when no setting is found, and later gives the length errors a line to point at.
    int lastLine = 0;
    for (const TextLine& line : RecipeText::lines(text)) {
        if (!apply(recipe, line)) throw SynthError(line.number, fmt::format("unknown setting '{}'", line.words[0]));
        lastLine = line.number;
    }
    if (lastLine == 0) throw SynthError(0, "the recipe has no settings");
    // No single line is at fault for the total, so the last setting's line is reported.
    if (recipe.effectDuration() <= 0.0) throw SynthError(lastLine, "the effect lasts no time (attack + decay + hold + release is 0)");
    if (recipe.effectDuration() > kMaxEffectSeconds)
        throw SynthError(lastLine, fmt::format("the effect lasts {:.2f} s; effects are at most {} s", recipe.effectDuration(), kMaxEffectSeconds));
    return recipe;
}

}  // namespace hl::synth

// henloop-synth: renders the game's sound effects and music from small text
// recipes at build time, so no audio binaries live in the repository.
//
//   henloop-synth RECIPE -o OUT.wav|OUT.ogg [--verbose]
//
// Output is 44.1 kHz: 16-bit PCM WAV, or Ogg Vorbis when OUT ends in .ogg
// (the build writes effects as WAV and music as Ogg); mono for effects, mono
// or stereo for scores. The same recipe always gives the same bytes (noise
// comes from a seeded generator, the Vorbis encode has fixed settings). A bad
// recipe prints one line "[error] FILE:LINE: what" and exits with status 1,
// writing nothing.
//
// Both formats are line based. '#' at the start of a word comments out the
// rest of the line; blank lines are ignored.
//
// EFFECT RECIPE (*.sfx): one voice, one setting per line.
//   wave square|triangle|saw|sine|noise [DUTY]
//   duty D              square duty cycle 0.01..0.99 (0.5 = hollow, 0.125 = thin)
//   freq HZ|NOTE        base pitch: 440 or a4, c#5, eb3 (noise: rate of change)
//   slide S [ACCEL]     pitch slide in semitones per second (negative falls)
//   accel A             slide acceleration, semitones per second squared
//   attack|decay|hold|release SECONDS     envelope times (hold: time at sustain)
//   sustain LEVEL       0..1
//   adsr A D S R        the four at once
//   vibrato DEPTH SPEED [DELAY]           semitones, Hz, seconds
//   arp STEP O1 O2 ... [loop]             semitone offsets, STEP seconds each;
//                                         without 'loop' the last one is kept
//   tremolo DEPTH SPEED                   amplitude wobble, 0..1 and Hz
//   lowpass HZ / highpass HZ              12 dB/octave filters, 0 = off
//   volume V            0..1
//   seed N              noise generator start
//   gate G              scores only: share of each written note held down
// An effect lasts attack + decay + hold + release (at most 20 s).
//
// SCORE (*.score):
//   tempo BPM           quarter notes per minute (whole number)
//   meter 4/4           bar length (unit 2, 4, 8 or 16)
//   stereo on|off       loop on|off       volume V
//   instrument NAME ... end    effect settings, one voice per note
//   pattern NAME ... end       note tokens to reuse as $NAME
//   channel NAME ... end       lines 'use INSTRUMENT', 'volume V',
//                              'pan -1..1', 'transpose SEMITONES';
//                              every other line holds note tokens
// Note tokens:
//   c5:8  c#4:4.  eb3:2+8     note, octave, length (1 whole, 4 quarter,
//                             8 eighth, 12 eighth triplet, dots, + ties);
//                             the length carries on to the next tokens
//   r:4                       rest
//   kick:8                    hit instrument 'kick' at its own freq
//   @NAME                     switch the channel's instrument from here on
//   |                         bar check: an error unless on a bar line
//   [ ... ]x2                 repeat;  $NAME  insert a pattern
// Every channel fills whole bars; shorter channels repeat to fill the
// longest one (which must be a multiple of them). A looping score is exactly
// its bars long, with release tails carried round to the start; a score with
// 'loop off' keeps its tails at the end instead.
#include <cmath>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/core/Log.h"
#include "synth/OggWriter.h"
#include "synth/SynthError.h"
#include "synth/Synthesizer.h"
#include "synth/WavWriter.h"

int main(int argc, char** argv) {
    CLI::App app{"henloop-synth: renders a sound recipe (.sfx) or music score (.score) to WAV or Ogg Vorbis"};
    std::string input;
    std::string output;
    bool verbose = false;
    app.add_option("recipe", input, "Recipe file (.sfx or .score)")->required();
    app.add_option("-o,--output", output, "WAV or Ogg Vorbis (.ogg) file to write")->required();
    app.add_flag("-v,--verbose", verbose, "Print length and levels of the result");
    CLI11_PARSE(app, argc, argv);

    hl::synth::AudioClip clip;
    try {
        clip = hl::synth::Synthesizer::renderFile(input);
    } catch (const hl::synth::SynthError& e) {
        if (e.line() > 0) hl::Log::error("{}:{}: {}", input, e.line(), e.what());
        else hl::Log::error("{}: {}", input, e.what());
        return 1;
    } catch (const std::exception& e) {
        hl::Log::error("{}: cannot render: {}", input, e.what());
        return 1;
    }

    std::int64_t clipped = 0;
    const bool ogg = std::filesystem::path(output).extension() == ".ogg";
    std::vector<std::uint8_t> bytes =
        ogg ? hl::synth::OggWriter::encode(clip, &clipped) : hl::synth::WavWriter::encode(clip, &clipped);
    if (bytes.empty()) {
        hl::Log::error("{}: the Vorbis encoder refused {} channel(s) at {} Hz", input, clip.channels, clip.sampleRate);
        return 1;
    }
    if (clipped > 0) hl::Log::warning("{}: {} samples clipped; lower the volume", input, clipped);
    std::string error;
    if (!hl::synth::WavWriter::save(output, bytes, &error)) {
        hl::Log::error("{}: {}", output, error);
        return 1;
    }
    if (verbose) {
        double peak = 0.0;
        double sum = 0.0;
        for (float s : clip.samples) {
            peak = std::max(peak, static_cast<double>(std::fabs(s)));
            sum += static_cast<double>(s) * s;
        }
        double rms = clip.samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(clip.samples.size()));
        hl::Log::info("{}: {} frames ({:.3f} s), {} channel(s), peak {:.3f}, rms {:.3f}", output, clip.frames(),
                      static_cast<double>(clip.frames()) / clip.sampleRate, clip.channels, peak, rms);
    }
    return 0;
}

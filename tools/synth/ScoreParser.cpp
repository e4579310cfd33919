/*
 * Turns score text into a Score in two stages. Parser::parse walks the lines once: header settings
 * go straight into score_, instruments are stored, and pattern and channel blocks are flattened
 * into token lists with repeats and pattern references expanded. After the last line, finish
 * places the channel tokens on the tick grid, repeats shorter channels to the longest one's length
 * and checks the total size. Because of that delay, tempo and meter apply to the whole piece
 * wherever they stand, while a pattern must be defined above its use. A Parser serves one text,
 * since finish moves the score out.
 */
#include "synth/ScoreParser.h"

#include <map>
#include <optional>

#include <fmt/format.h>

#include "synth/NoteName.h"
#include "synth/RecipeParser.h"
#include "synth/RecipeText.h"
#include "synth/SynthError.h"

namespace hl::synth {
namespace {

using T = RecipeText;

// One word of note text with its source line. The line survives expansion, so a bad note inside a
// pattern is reported where the pattern is written, not where a channel plays it.
struct Token {
    std::string text;
    int line = 0;
};

// A channel as read, before its notes have positions. The tokens wait here because bar length and
// the time limit depend on header lines that may still follow.
struct ChannelDraft {
    ScoreChannel channel;
    int line = 0;
    int instrument = -1;
    int transpose = 0;
    std::vector<Token> tokens;
};

bool onOff(const TextLine& l) {
    T::expectArgs(l, 1, 1);
    const std::string& v = l.words[1];
    if (v == "on" || v == "yes" || v == "true") return true;
    if (v == "off" || v == "no" || v == "false") return false;
    throw SynthError(l.number, fmt::format("{}: expected on or off, got '{}'", l.words[0], v));
}

// Keeps out ':', '$', '@', '|' and brackets, which carry meaning in note text, so a name can stand
// there as a word. The ASCII ranges do not depend on the locale.
bool isValidName(const std::string& name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

// "8", "4.", "2+8", "12" (eighth triplet): ticks, or an error.
std::int64_t parseLength(const std::string& text, int line) {
    // Parts joined by '+' add up: 2+8 is 96 + 24 = 120 ticks, and 12 is 192 / 12 = 16.
    std::int64_t total = 0;
    std::size_t pos = 0;
    // The <= lets an empty text, or the empty part after a trailing '+', reach integer(), which
    // rejects it.
    while (pos <= text.size()) {
        std::size_t plus = text.find('+', pos);
        std::string part = text.substr(pos, plus == std::string::npos ? std::string::npos : plus - pos);
        std::size_t dots = 0;
        while (!part.empty() && part.back() == '.') {
            part.pop_back();
            ++dots;
        }
        int division = T::integer(part, line, "note length", 1, static_cast<int>(Score::kTicksPerWhole));
        if (Score::kTicksPerWhole % division != 0)
            throw SynthError(line, fmt::format("note length: 1/{} is not a whole number of ticks", division));
        std::int64_t ticks = Score::kTicksPerWhole / division;
        std::int64_t add = ticks;
        // Each dot adds half of the previous addition: 4.. is 48 + 24 + 12 = 84. An odd count has
        // no half in whole ticks, so a dotted 1/64 (3 ticks) is an error.
        for (std::size_t d = 0; d < dots; ++d) {
            if (add % 2 != 0) throw SynthError(line, fmt::format("note length: '{}' has too many dots for 1/{}", text, division));
            add /= 2;
            ticks += add;
        }
        total += ticks;
        if (plus == std::string::npos) break;
        pos = plus + 1;
    }
    return total;
}

class Parser {
public:
    Score parse(std::string_view text) {
        std::vector<TextLine> lines = RecipeText::lines(text);
        std::size_t i = 0;
        // Block methods return the index just past their 'end', so lines inside a block never
        // reach header().
        while (i < lines.size()) {
            const TextLine& l = lines[i];
            const std::string& key = l.words[0];
            if (key == "instrument") i = instrumentBlock(lines, i);
            else if (key == "pattern") i = patternBlock(lines, i);
            else if (key == "channel") i = channelBlock(lines, i);
            else {
                header(l);
                ++i;
            }
        }
        return finish(lines.empty() ? 0 : lines.back().number);
    }

private:
    // A repeated setting overwrites the earlier one. 'volume' here is the level of the piece;
    // inside a channel block the same word sets that channel's.
    void header(const TextLine& l) {
        const std::string& key = l.words[0];
        if (key == "tempo") {
            T::expectArgs(l, 1, 1);
            score_.tempo = T::integer(l.words[1], l.number, "tempo", 30, 400);
        } else if (key == "meter") {
            T::expectArgs(l, 1, 1);
            const std::string& m = l.words[1];
            std::size_t slash = m.find('/');
            if (slash == std::string::npos) throw SynthError(l.number, fmt::format("meter: expected beats/unit such as 4/4, got '{}'", m));
            int beats = T::integer(m.substr(0, slash), l.number, "meter beats", 1, 32);
            int unit = T::integer(m.substr(slash + 1), l.number, "meter unit", 1, 16);
            if (unit != 2 && unit != 4 && unit != 8 && unit != 16)
                throw SynthError(l.number, fmt::format("meter: unit {} is not 2, 4, 8 or 16", unit));
            // 3/4 gives 3 * 48 = 144 ticks, and 6/8 gives 6 * 24 = 144.
            score_.barTicks = beats * (Score::kTicksPerWhole / unit);
        } else if (key == "stereo") {
            score_.stereo = onOff(l);
        } else if (key == "loop") {
            score_.loop = onOff(l);
        } else if (key == "volume") {
            T::expectArgs(l, 1, 1);
            score_.volume = T::number(l.words[1], l.number, "volume", 0.0, 1.0);
        } else {
            throw SynthError(l.number, fmt::format("unknown setting '{}'", key));
        }
    }

    std::string blockName(const TextLine& l, const char* kind) {
        if (l.words.size() != 2) throw SynthError(l.number, fmt::format("'{}' takes one name", kind));
        if (!isValidName(l.words[1]))
            throw SynthError(l.number, fmt::format("{} name '{}' may use only letters, digits, _ and -", kind, l.words[1]));
        return l.words[1];
    }

    // Index of the matching "end" line; throws when the file ends first.
    std::size_t findEnd(const std::vector<TextLine>& lines, std::size_t start, const char* kind) {
        for (std::size_t j = start + 1; j < lines.size(); ++j)
            if (lines[j].words[0] == "end") {
                if (lines[j].words.size() != 1) throw SynthError(lines[j].number, "'end' takes no values");
                return j;
            }
        throw SynthError(lines[start].number, fmt::format("{} '{}' has no 'end'", kind, lines[start].words.size() > 1 ? lines[start].words[1] : ""));
    }

    std::size_t instrumentBlock(const std::vector<TextLine>& lines, std::size_t start) {
        std::string name = blockName(lines[start], "instrument");
        // placeNotes tries a word as a rest, then as a note, then as an instrument, so an
        // instrument whose name reads as either of the first two could not be hit by name.
        if (NoteName::parse(name) || name == "r")
            throw SynthError(lines[start].number, fmt::format("instrument name '{}' reads as a note; pick another", name));
        if (findInstrument(name)) throw SynthError(lines[start].number, fmt::format("instrument '{}' is defined twice", name));
        std::size_t end = findEnd(lines, start, "instrument");
        ScoreInstrument inst{name, {}};
        for (std::size_t j = start + 1; j < end; ++j)
            if (!RecipeParser::apply(inst.recipe, lines[j]))
                throw SynthError(lines[j].number, fmt::format("unknown instrument setting '{}'", lines[j].words[0]));
        score_.instruments.push_back(std::move(inst));
        return end + 1;
    }

    std::size_t patternBlock(const std::vector<TextLine>& lines, std::size_t start) {
        std::string name = blockName(lines[start], "pattern");
        if (patterns_.count(name)) throw SynthError(lines[start].number, fmt::format("pattern '{}' is defined twice", name));
        std::size_t end = findEnd(lines, start, "pattern");
        std::vector<Token> raw;
        for (std::size_t j = start + 1; j < end; ++j)
            for (const std::string& w : lines[j].words) raw.push_back({w, lines[j].number});
        // Stored only after expansion, so a pattern can use earlier patterns but not itself, which
        // rules out endless recursion.
        patterns_[name] = expand(raw);
        return end + 1;
    }

    // Tells settings from notes by the first word of each line, so the two cannot share a line.
    // Settings cover the whole channel even when written below its notes, because the tokens are
    // placed later; the last of a repeated setting wins.
    std::size_t channelBlock(const std::vector<TextLine>& lines, std::size_t start) {
        ChannelDraft d;
        d.channel.name = blockName(lines[start], "channel");
        d.line = lines[start].number;
        std::size_t end = findEnd(lines, start, "channel");
        std::vector<Token> raw;
        for (std::size_t j = start + 1; j < end; ++j) {
            const TextLine& l = lines[j];
            const std::string& key = l.words[0];
            if (key == "use") {
                T::expectArgs(l, 1, 1);
                d.instrument = requireInstrument(l.words[1], l.number);
            } else if (key == "volume") {
                T::expectArgs(l, 1, 1);
                d.channel.volume = T::number(l.words[1], l.number, "volume", 0.0, 1.0);
            } else if (key == "pan") {
                T::expectArgs(l, 1, 1);
                d.channel.pan = T::number(l.words[1], l.number, "pan", -1.0, 1.0);
            } else if (key == "transpose") {
                T::expectArgs(l, 1, 1);
                d.transpose = T::integer(l.words[1], l.number, "transpose", -36, 36);
            } else {
                for (const std::string& w : l.words) raw.push_back({w, l.number});
            }
        }
        d.tokens = expand(raw);
        drafts_.push_back(std::move(d));
        return end + 1;
    }

    // Instruments are only ever appended, so an index returned here stays valid in drafts and
    // notes for the rest of the parse.
    std::optional<int> findInstrument(const std::string& name) const {
        for (std::size_t k = 0; k < score_.instruments.size(); ++k)
            if (score_.instruments[k].name == name) return static_cast<int>(k);
        return std::nullopt;
    }

    // Called from channelBlock during the read, when only the instruments above that line exist,
    // and from placeNotes once the whole text has been read.
    int requireInstrument(const std::string& name, int line) const {
        if (auto k = findInstrument(name)) return *k;
        throw SynthError(line, fmt::format("unknown instrument '{}' (instruments must come before the channels that use them)", name));
    }

    // Depth restarts at 0 for each block, so the nesting limit counts the brackets written in that
    // block, not those inside a pattern it refers to.
    std::vector<Token> expand(const std::vector<Token>& in) {
        std::vector<Token> out;
        std::size_t i = 0;
        expandInto(in, i, out, 0, 0);
        return out;
    }

    // Copies tokens up to the "]xN" closing a group opened on groupLine
    // (0 at the top level) and returns N.
    int expandInto(const std::vector<Token>& in, std::size_t& i, std::vector<Token>& out, int groupLine, int depth) {
        // i is shared with the recursive calls, so after an inner group returns, reading goes on
        // behind its ]xN. In '[ a [ b ]x2 ]x3' the inner call doubles b, the group becomes a b b,
        // and three copies make 9 tokens.
        while (i < in.size()) {
            const Token& t = in[i++];
            if (t.text == "[") {
                // The top level is depth 0, so eight open brackets are accepted and a ninth is
                // refused.
                if (depth >= ScoreParser::kMaxRepeatNesting)
                    throw SynthError(t.line, fmt::format("repeats nest deeper than {} levels", ScoreParser::kMaxRepeatNesting));
                std::vector<Token> inner;
                int times = expandInto(in, i, inner, t.line, depth + 1);
                for (int k = 0; k < times; ++k) append(out, inner, t.line);
            } else if (t.text[0] == ']') {
                // Lines count from 1, which leaves 0 free to mean that no group is open.
                if (groupLine == 0) throw SynthError(t.line, "']' without a '['");
                if (t.text.size() < 3 || t.text[1] != 'x') throw SynthError(t.line, fmt::format("repeat: expected ]xN such as ]x2, got '{}'", t.text));
                return T::integer(t.text.substr(2), t.line, "repeat count", 1, 64);
            } else if (t.text[0] == '$') {
                auto it = patterns_.find(t.text.substr(1));
                if (it == patterns_.end())
                    throw SynthError(t.line, fmt::format("unknown pattern '{}' (patterns must come before their use)", t.text.substr(1)));
                append(out, it->second, t.line);
            } else {
                append(out, {t}, t.line);
            }
        }
        if (groupLine != 0) throw SynthError(groupLine, "'[' is never closed with ]xN");
        return 1;
    }

    static void append(std::vector<Token>& out, const std::vector<Token>& more, int line) {
        // Tested before each insert and at every nesting level, so nested repeats stop as soon as
        // one list would pass the limit; eight nested ]x64 would otherwise ask for 64^8 copies.
        // Bar lines and '@' tokens count too.
        if (out.size() + more.size() > ScoreParser::kMaxTokens)
            throw SynthError(line, fmt::format("the repeats here make more than {} notes", ScoreParser::kMaxTokens));
        out.insert(out.end(), more.begin(), more.end());
    }

    // Places one channel's notes; returns its length in ticks.
    std::int64_t placeNotes(ChannelDraft& d) {
        // The time limit in ticks at this tempo, 48 to the quarter: 600 s at tempo 120 is 57600.
        const std::int64_t maxTicks = static_cast<std::int64_t>(ScoreParser::kMaxSeconds * score_.tempo / 60.0 * 48.0);
        std::int64_t pos = 0;
        // A note or rest without ':length' takes the last length written, so in 'c#5:8 r c#5' all
        // three last 24 ticks. Until one is written it is a quarter, 48.
        std::int64_t length = Score::kTicksPerWhole / 4;
        int instrument = d.instrument;
        for (const Token& t : d.tokens) {
            if (t.text == "|") {
                // A bar line takes no time and only checks the position: in 4/4, one at tick 180
                // is an error, one at 192 passes.
                if (pos % score_.barTicks != 0)
                    throw SynthError(t.line, fmt::format("bar line falls {} ticks into bar {} (a bar is {}): the notes before it do not fill whole bars",
                                                         pos % score_.barTicks, pos / score_.barTicks + 1, score_.barTicks));
                continue;
            }
            if (t.text[0] == '@') {
                // Holds until the next '@', even past the end of the pattern it was written in,
                // since expansion left one flat list.
                instrument = requireInstrument(t.text.substr(1), t.line);
                continue;
            }
            std::size_t colon = t.text.find(':');
            std::string head = t.text.substr(0, colon);
            if (colon != std::string::npos) length = parseLength(t.text.substr(colon + 1), t.line);
            if (head != "r") {
                ScoreNote note{pos, length, 0.0, instrument};
                if (auto midi = NoteName::parse(head)) {
                    // Together with the lookups below, this gives every stored note a valid
                    // instrument index, which checkRenderSize and ScoreRenderer use without a
                    // test.
                    if (instrument < 0) throw SynthError(t.line, fmt::format("channel '{}' plays a note before any 'use INSTRUMENT'", d.channel.name));
                    note.frequency = NoteName::frequency(*midi + d.transpose);
                } else if (auto hit = findInstrument(head)) {
                    // An instrument's name plays it at its recipe's own frequency, without the
                    // channel's transpose, and leaves the current instrument unchanged for the
                    // notes that follow.
                    note.instrument = *hit;
                    note.frequency = score_.instruments[static_cast<std::size_t>(*hit)].recipe.frequency;
                } else {
                    throw SynthError(t.line, fmt::format("'{}' is not a note (such as c#5:8), a rest (r:4) or an instrument", t.text));
                }
                d.channel.notes.push_back(note);
            }
            pos += length;
            if (pos > maxTicks) throw SynthError(t.line, fmt::format("channel '{}' runs past {} s", d.channel.name, ScoreParser::kMaxSeconds));
        }
        return pos;
    }

    // The order matters: the longest channel is known only after all are placed, repeats need that
    // length, and the size check must count the repeated notes.
    Score finish(int lastLine) {
        if (drafts_.empty()) throw SynthError(lastLine, "the score has no channels");
        if (drafts_.size() > ScoreParser::kMaxChannels)
            throw SynthError(drafts_[ScoreParser::kMaxChannels].line,
                             fmt::format("a score has at most {} channels", ScoreParser::kMaxChannels));
        std::vector<std::int64_t> lengths;
        for (ChannelDraft& d : drafts_) {
            std::int64_t len = placeNotes(d);
            // Also keeps zero out of the modulo by lengths[k] below. A channel of rests alone has
            // a length and passes.
            if (len == 0) throw SynthError(d.line, fmt::format("channel '{}' has no notes", d.channel.name));
            if (len % score_.barTicks != 0)
                throw SynthError(d.line, fmt::format("channel '{}' is {:.3f} bars long; channels must fill whole bars", d.channel.name,
                                                     static_cast<double>(len) / static_cast<double>(score_.barTicks)));
            lengths.push_back(len);
            score_.lengthTicks = std::max(score_.lengthTicks, len);
        }
        for (std::size_t k = 0; k < drafts_.size(); ++k) {
            ChannelDraft& d = drafts_[k];
            // In a piece of 4 bars, channels of 1 or 2 bars fit; one of 3 leaves a remainder and
            // is refused.
            if (score_.lengthTicks % lengths[k] != 0)
                throw SynthError(d.line, fmt::format("channel '{}' ({} bars) does not repeat evenly into the {} bars of the piece", d.channel.name,
                                                     lengths[k] / score_.barTicks, score_.lengthTicks / score_.barTicks));
            // Shorter channels (a one-bar drum loop) repeat to fill the piece.
            std::size_t once = d.channel.notes.size();
            // A one-bar 4/4 channel in a four-bar piece gets copies at ticks 192, 384 and 576. The
            // count in 'once' is taken beforehand because notes grows inside the loop.
            for (std::int64_t offset = lengths[k]; offset < score_.lengthTicks; offset += lengths[k])
                for (std::size_t n = 0; n < once; ++n) {
                    // A copy rather than a reference, because push_back may reallocate the vector.
                    ScoreNote note = d.channel.notes[n];
                    note.start += offset;
                    d.channel.notes.push_back(note);
                }
            score_.channels.push_back(std::move(d.channel));
        }
        checkRenderSize(lastLine);
        // score_ is a member, so a plain return would copy it.
        return std::move(score_);
    }

    // What the renderer will be asked for: every note is a voice of its own,
    // its gate plus the instrument's release, so many short notes with long
    // tails cost as much as hours of music. Refused here with the figures.
    void checkRenderSize(int lastLine) const {
        std::size_t notes = 0;
        double voiceSeconds = 0.0;
        for (const ScoreChannel& ch : score_.channels) {
            notes += ch.notes.size();
            for (const ScoreNote& n : ch.notes) {
                const SoundRecipe& r = score_.instruments[static_cast<std::size_t>(n.instrument)].recipe;
                // Subtracts rounded sample positions just as ScoreRenderer does. At tempo 120 a
                // quarter is 22050 samples, 0.5 s; with gate 0.9 and release 0.08 it adds 0.45 +
                // 0.08 = 0.53 s.
                double written = static_cast<double>(score_.tickToSample(n.start + n.length) - score_.tickToSample(n.start)) /
                                 static_cast<double>(Score::kSampleRate);
                voiceSeconds += written * r.gate + r.release;
            }
        }
        if (notes > ScoreParser::kMaxNotes)
            throw SynthError(lastLine, fmt::format("the piece plays {} notes once shorter channels repeat; a score has at most {}",
                                                   notes, ScoreParser::kMaxNotes));
        if (voiceSeconds > ScoreParser::kMaxVoiceSeconds)
            throw SynthError(lastLine, fmt::format("the notes sound for {:.0f} s in all (each note's gate and release); a score has at most {:.0f} s",
                                                   voiceSeconds, ScoreParser::kMaxVoiceSeconds));
    }

    Score score_;
    std::map<std::string, std::vector<Token>> patterns_;
    std::vector<ChannelDraft> drafts_;
};

}  // namespace

Score ScoreParser::parse(std::string_view text) { return Parser{}.parse(text); }

}  // namespace hl::synth

// Runs henloop-synth by path, as the build does, and checks what it writes
// with libsndfile and libvorbisfile: every shipped recipe renders the same
// bytes twice, decodes at the expected length, is audible without clipping,
// music encoded as Ogg Vorbis sounds like its PCM render, and broken recipes
// fail with one line naming the file and line.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "synth/RecipeParser.h"
#include "synth/ScoreParser.h"
#include "synth/VoiceRenderer.h"

namespace fs = std::filesystem;

namespace hl::synth {
namespace {

// Runs the synthesizer as a separate process and judges the files it leaves behind. runSynth
// builds a shell command, decode and decodeOgg bring WAV and Ogg output to the same interleaved
// 16-bit form, and the measuring helpers reduce that to numbers that can be held against limits.
// Expected lengths come from parsing the same recipe in-process, or from figures worked out by
// hand in the case tables. Exit codes are checked before output is decoded or compared, because a
// file that cannot be read gives empty data rather than an exception.
struct RunResult {
    // Stays -1 when the shell could not be started, and is also -1 when the command was ended by a
    // signal, so neither can pass for an exit code of 0 or 1.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Samples are interleaved, so there are frames * channels of them. ok means that the file opened
// and that as many frames were decoded as it announces.
struct Decoded {
    bool ok = false;
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;
    std::vector<short> samples;
};

// Wraps a path in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

RunResult runSynth(const std::string& recipe, const std::string& wav) {
    // Standard error is folded into the pipe, so one string holds warnings and errors too, and a
    // test can demand that it be empty or exactly one line.
    std::string cmd = quoted(HENLOOP_SYNTH_EXE) + " " + quoted(recipe) + " -o " + quoted(wav) + " 2>&1";
    RunResult r;
    std::FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.output += buf;
    // The pipe has been read to its end by now, so the child cannot be stuck on a full pipe while
    // pclose waits for it.
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A missing file gives an empty vector, and two of those compare equal, so a byte comparison means
// something only after both runs are known to have succeeded.
std::vector<char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readText(const std::string& path) {
    std::vector<char> b = readBytes(path);
    return {b.begin(), b.end()};
}

Decoded decode(const std::string& path) {
    Decoded d;
    // libsndfile expects the format field to be zero when a file is opened for reading.
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return d;
    d.channels = info.channels;
    d.sampleRate = info.samplerate;
    d.frames = info.frames;
    d.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    // The readf call counts frames, not single samples, so its result compares directly with
    // info.frames, while the buffer above is sized for all channels.
    sf_count_t got = sf_readf_short(f, d.samples.data(), info.frames);
    sf_close(f);
    d.ok = got == info.frames;
    return d;
}

// Decoded to 16-bit at the scale the WAV writer uses, so the two compare directly.
Decoded decodeOgg(const std::string& path) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return d;
    const vorbis_info* info = ov_info(&vf, -1);
    d.channels = info->channels;
    d.sampleRate = static_cast<int>(info->rate);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    d.ok = total >= 0;
    for (;;) {
        float** planes = nullptr;
        int link = 0;
        // Returns the frames decoded per channel, at most 4096 and often fewer, 0 at the end of
        // the stream and a negative value for an error or a gap in the data.
        const long got = ov_read_float(&vf, &planes, 4096, &link);
        if (got == 0) break;
        if (got < 0) {
            d.ok = false;
            break;
        }
        // Vorbis hands out one array per channel, and this order interleaves them as in the WAV.
        // Decoded floats may overshoot 1.0, so they are clamped first: 1.2 would scale to 39320,
        // which does not fit a short.
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < d.channels; ++c)
                d.samples.push_back(static_cast<short>(std::lround(std::clamp(planes[c][i], -1.0f, 1.0f) * 32767.0f)));
    }
    ov_clear(&vf);
    // The guard avoids dividing by zero channels. The next line then requires the decoded frames
    // to match the length the stream states.
    d.frames = d.channels > 0 ? static_cast<std::int64_t>(d.samples.size()) / d.channels : 0;
    d.ok = d.ok && d.frames == total;
    return d;
}

// How far a lossy copy strays from the original: the error's energy over the original's.
double relativeError(const std::vector<short>& copy, const std::vector<short>& original) {
    double err = 0.0, ref = 0.0;
    // Only the part both share is compared, so a difference in length does not show here; the
    // caller checks the frame counts separately.
    for (std::size_t i = 0; i < std::min(copy.size(), original.size()); ++i) {
        const double e = static_cast<double>(copy[i]) - original[i];
        err += e * e;
        ref += static_cast<double>(original[i]) * original[i];
    }
    // The root turns the energy ratio into an amplitude ratio: a copy at three quarters of the
    // original's level throughout gives 0.25. A silent original gives 1.0, which is over the
    // caller's limit.
    return ref > 0.0 ? std::sqrt(err / ref) : 1.0;
}

// The loudness of every twentieth of a second that is clearly heard, copy
// against original, in dB: the notes start, swell and stop at the same times.
double worstLoudnessGapDb(const Decoded& copy, const Decoded& original) {
    // Dividing before multiplying by the channels keeps the window on whole frames: 44100 / 20 =
    // 2205 frames, or 4410 samples in stereo.
    const std::size_t window = static_cast<std::size_t>(original.sampleRate / 20 * original.channels);
    double worst = 0.0;
    // A remainder shorter than one window at the end is not measured.
    for (std::size_t at = 0; at + window <= std::min(copy.samples.size(), original.samples.size()); at += window) {
        double a = 0.0, b = 0.0;
        for (std::size_t i = at; i < at + window; ++i) {
            a += static_cast<double>(copy.samples[i]) * copy.samples[i];
            b += static_cast<double>(original.samples[i]) * original.samples[i];
        }
        // The threshold is an RMS of about 655 on the 16-bit scale, taken from the original alone.
        // A passage the copy has lost is therefore still measured, while faint noise in a pause is
        // not.
        if (std::sqrt(b / static_cast<double>(window)) < 0.02 * 32768.0) continue;  // near silence
        // The factor is 10 because a and b are energies, so a gap of 1.5 dB is a ratio of about
        // 1.41. Adding 1 keeps the logarithm finite when the copy's window is all zeros.
        worst = std::max(worst, std::fabs(10.0 * std::log10((a + 1.0) / (b + 1.0))));
    }
    return worst;
}

double rms(const std::vector<short>& s) {
    double sum = 0.0;
    for (short v : s) sum += static_cast<double>(v) * v;
    // The result is relative to full scale, from 0 to 1, and taken over all channels together. An
    // empty clip counts as silent, so it fails the loudness checks instead of dividing by zero.
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size())) / 32768.0;
}

// Longest run of consecutive samples pinned at full scale.
int longestClipRun(const std::vector<short>& s) {
    int longest = 0, run = 0;
    for (short v : s) {
        // One sample at full scale is a run of 1, which the caller's limit of less than 2 still
        // allows. Stereo samples are interleaved, so both sides of a single frame at full scale
        // already make a run of 2.
        run = (v >= 32767 || v <= -32767) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Gives each test a folder named after its suite and test, so tests running at the same time do
// not overwrite each other's files.
class SynthTool : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(HENLOOP_BINARY_DIR) / "test-tmp" / "synth" / (std::string(info->test_suite_name()) + "." + info->name());
        // Emptying the folder first keeps output of an earlier run from passing for this one's.
        // Nothing is deleted afterwards, so the files of a failed test can still be examined.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    std::string write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        // Binary mode and the string's own length put the bytes on disk unchanged, including a
        // zero byte in the middle. The unnamed stream is closed at the end of the statement,
        // before the tool opens the file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Only builds the path and creates nothing, so a test can also use it for a file that must not
    // exist.
    std::string out(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

std::vector<fs::path> shippedRecipes() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(fs::path(HENLOOP_SOURCE_DIR) / "assets" / "audio"))
        if (e.path().extension() == ".sfx" || e.path().extension() == ".score") out.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes the recipes run in the same order on
    // each machine.
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(SynthTool, TheGameGetsEveryClipItAsksFor) {
    std::vector<std::string> names;
    // Names are compared without their extension, so a clip may be a .sfx or a .score, and further
    // recipes do no harm.
    for (const fs::path& p : shippedRecipes()) names.push_back(p.stem().string());
    for (const char* wanted : {"bgm_farm", "jump", "wing_flap", "death", "pickup", "clear", "button", "countdown_beep"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
}

TEST_F(SynthTool, ShippedRecipesRenderTheSameBytesTwiceAndSoundRight) {
    for (const fs::path& recipe : shippedRecipes()) {
        SCOPED_TRACE(recipe.filename().string());
        std::string a = out(recipe.stem().string() + ".a.wav");
        std::string b = out(recipe.stem().string() + ".b.wav");
        RunResult ra = runSynth(recipe.string(), a);
        RunResult rb = runSynth(recipe.string(), b);
        // A failed assertion ends the whole test, so the recipes after this one are not tried; the
        // scoped trace names the one at fault.
        ASSERT_EQ(ra.exitCode, 0) << ra.output;
        ASSERT_EQ(rb.exitCode, 0) << rb.output;
        EXPECT_EQ(ra.output, "") << "a clean render prints nothing (clipping warns)";
        // Compared inside EXPECT_TRUE so that a mismatch prints the message and not the contents
        // of two audio files.
        EXPECT_TRUE(readBytes(a) == readBytes(b)) << "two renders differ";

        Decoded d = decode(a);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.sampleRate, 44100);
        std::string text = readText(recipe.string());
        if (recipe.extension() == ".sfx") {
            SoundRecipe r = RecipeParser::parseEffect(text);
            EXPECT_EQ(d.channels, 1);
            // An effect has no score to set its length, so the expected frame count comes from the
            // parsed recipe and its own gate time.
            EXPECT_EQ(d.frames, VoiceRenderer::lengthInSamples(r, r.effectGate()));
            // Starts and ends near silence, so the clip does not click.
            EXPECT_LT(std::abs(d.samples.front()), 600);
            EXPECT_LT(std::abs(d.samples.back()), 600);
        } else {
            Score s = ScoreParser::parse(text);
            EXPECT_EQ(d.channels, s.stereo ? 2 : 1);
            // A looping score must be cut exactly at its last bar, whereas one that plays once may
            // run on while its last notes are released.
            if (s.loop) EXPECT_EQ(d.frames, s.lengthInSamples());
            else EXPECT_GE(d.frames, s.lengthInSamples());

            // The game gets music as Ogg Vorbis: the same bytes every time, the
            // PCM render's exact length (so a loop comes round on the same
            // frame) and, lossy as it is, the same sound.
            std::string oa = out(recipe.stem().string() + ".a.ogg");
            std::string ob = out(recipe.stem().string() + ".b.ogg");
            RunResult roa = runSynth(recipe.string(), oa);
            RunResult rob = runSynth(recipe.string(), ob);
            ASSERT_EQ(roa.exitCode, 0) << roa.output;
            ASSERT_EQ(rob.exitCode, 0) << rob.output;
            EXPECT_EQ(roa.output, "");
            EXPECT_TRUE(readBytes(oa) == readBytes(ob)) << "two Ogg renders differ";
            Decoded o = decodeOgg(oa);
            ASSERT_TRUE(o.ok);
            EXPECT_EQ(o.sampleRate, 44100);
            EXPECT_EQ(o.channels, d.channels);
            EXPECT_EQ(o.frames, d.frames);
            EXPECT_LT(readBytes(oa).size() * 6, readBytes(a).size()) << "hardly smaller than the WAV";
            EXPECT_LT(relativeError(o.samples, d.samples), 0.25);
            EXPECT_LT(worstLoudnessGapDb(o, d), 1.5);
        }
        EXPECT_GT(rms(d.samples), 0.03);
        EXPECT_LT(longestClipRun(d.samples), 2);
    }
}

TEST_F(SynthTool, FarmMusicIsAWholeNumberOfBarsBetweenHalfAMinuteAndAMinute) {
    std::string path = (fs::path(HENLOOP_SOURCE_DIR) / "assets" / "audio" / "bgm_farm.score").string();
    Score s = ScoreParser::parse(readText(path));
    EXPECT_TRUE(s.loop);
    // A part bar at the end would make the beat stumble each time the music starts over.
    EXPECT_EQ(s.lengthTicks % s.barTicks, 0);
    double seconds = static_cast<double>(s.lengthInSamples()) / 44100.0;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
}

TEST_F(SynthTool, LengthsFollowTheRecipe) {
    // Worked by hand at 44100 frames a second: env.sfx lasts 0.1 + 0 + 0.2 + 0.2 = 0.5 s, or
    // 22050; two bars of four beats at 120 per minute last 4 s, or 176400; three beats at 90 last
    // 2 s, or 88200. The waltz has no stereo line and is expected to come out with two channels.
    struct Case {
        const char* file;
        const char* text;
        int channels;
        std::int64_t frames;
    } cases[] = {
        {"env.sfx", "wave sine\nfreq 440\nattack 0.1\ndecay 0\nhold 0.2\nrelease 0.2\n", 1, 22050},
        {"two_bars.score", "tempo 120\nstereo off\ninstrument t\n wave triangle\nend\nchannel a\n use t\n c4:1 e4\nend\n", 1, 176400},
        {"waltz.score", "tempo 90\nmeter 3/4\ninstrument t\n wave saw\nend\nchannel a\n use t\n g4:2.\nend\n", 2, 88200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string wav = out(std::string(c.file) + ".wav");
        RunResult r = runSynth(write(c.file, c.text), wav);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        Decoded d = decode(wav);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_EQ(d.frames, c.frames);
        EXPECT_GT(rms(d.samples), 0.01);
    }
}

TEST_F(SynthTool, LoopingScoreCarriesTheLastReleaseRoundToTheStart) {
    // One bar: silence, then a note on the last beat whose long release
    // runs past the end of the bar.
    const std::string body =
        "tempo 120\nstereo off\ninstrument pad\n wave sine\n adsr 0.001 0 1 0.4\n gate 1\nend\n"
        "channel a\n use pad\n r:2. a4:4\nend\n";
    // The same body is rendered twice with only the loop line changed, so any difference between
    // the files comes from how the end is handled.
    std::string looped = out("looped.wav"), once = out("once.wav");
    ASSERT_EQ(runSynth(write("looped.score", "loop on\n" + body), looped).exitCode, 0);
    ASSERT_EQ(runSynth(write("once.score", "loop off\n" + body), once).exitCode, 0);
    Decoded l = decode(looped), o = decode(once);
    ASSERT_TRUE(l.ok && o.ok);
    EXPECT_EQ(l.frames, 88200);
    // One bar at 120 per minute is 2 s, or 88200 frames. Played once, the 0.4 s release adds 17640
    // more; looped, the length stays at the bar and the tail is heard at the start instead.
    EXPECT_EQ(o.frames, 88200 + static_cast<std::int64_t>(std::ceil(0.4 * 44100)));
    std::vector<short> start(l.samples.begin(), l.samples.begin() + 4410);
    EXPECT_GT(rms(start), 0.05) << "the tail should sound at the start of the loop";
    std::vector<short> onceStart(o.samples.begin(), o.samples.begin() + 4410);
    // An RMS of exactly zero means that each of these 4410 samples, the first tenth of a second,
    // is zero. Sound at the start of the looped file can therefore only be the wrapped tail.
    EXPECT_EQ(rms(onceStart), 0.0);
}

TEST_F(SynthTool, NoiseFollowsItsSeed) {
    // The three recipes differ in nothing but the seed line added at the end, so the first pair
    // shows that a seed repeats and the last that it matters.
    const std::string noise = "wave noise\nfreq 8000\nadsr 0.001 0 1 0.01\nhold 0.1\n";
    std::string a = out("a.wav"), b = out("b.wav"), c = out("c.wav");
    ASSERT_EQ(runSynth(write("a.sfx", noise + "seed 1\n"), a).exitCode, 0);
    ASSERT_EQ(runSynth(write("b.sfx", noise + "seed 1\n"), b).exitCode, 0);
    ASSERT_EQ(runSynth(write("c.sfx", noise + "seed 2\n"), c).exitCode, 0);
    EXPECT_TRUE(readBytes(a) == readBytes(b));
    EXPECT_FALSE(readBytes(a) == readBytes(c));
}

TEST_F(SynthTool, BrokenRecipesFailWithOneLineNamingFileAndLine) {
    struct Case {
        const char* file;
        std::string text;
        int line;  // 0: the fault is about the whole file
    } cases[] = {
        {"unknown_key.sfx", "wave square\nfreq 440\nloudness 3\n", 3},
        {"not_a_number.sfx", "freq 4x0\n", 1},
        {"out_of_range.sfx", "# comment\n\nvolume 1.5\n", 3},
        {"bad_wave.sfx", "wave banjo\n", 1},
        {"missing_value.sfx", "wave square\nattack\n", 2},
        {"too_long.sfx", "hold 10\nrelease 10\nattack 10\n", 3},
        {"nan.sfx", "freq nan\n", 1},
        {"empty.sfx", "# nothing here\n", 0},
        {"no_end.score", "tempo 120\ninstrument lead\n wave square\n", 2},
        {"bad_bar.score", "instrument t\n wave sine\nend\nchannel a\n use t\n c4:4 c4 c4 |\nend\n", 6},
        {"uneven.score", "instrument t\n wave sine\nend\nchannel a\n use t\n c4:1 c4 c4\nend\nchannel b\n use t\n c4:1 c4\nend\n", 8},
        {"no_channels.score", "tempo 100\n", 1},
        {"binary.sfx", std::string("wave sq\0are\n", 12), 0},
        {"wrong.type", "wave square\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string recipe = write(c.file, c.text);
        std::string wav = out(std::string(c.file) + ".wav");
        RunResult r = runSynth(recipe, wav);
        EXPECT_EQ(r.exitCode, 1);
        // Counting line ends catches both a silent failure and a fault that sets off further
        // messages.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        std::string where = c.line > 0 ? recipe + ":" + std::to_string(c.line) + ": " : recipe + ": ";
        EXPECT_NE(r.output.find("[error] " + where), std::string::npos) << r.output;
        // A failed run must leave neither the output nor a partly written .part file, or a later
        // build step could take it for a finished clip.
        EXPECT_FALSE(fs::exists(wav));
        EXPECT_FALSE(fs::exists(wav + ".part"));
    }
    // A recipe that does not exist fails with the same exit code, and the message names the path
    // without a line.
    RunResult missing = runSynth(out("nowhere.sfx"), out("nowhere.wav"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find(out("nowhere.sfx") + ": cannot open"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace hl::synth

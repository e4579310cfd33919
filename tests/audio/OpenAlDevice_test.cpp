#include "platform/audio/OpenAlDevice.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "audio/AudioTestFiles.h"
#include "platform/audio/SilentDevice.h"
#include "platform/audio/detail/OpenAlStream.h"
#include "platform/core/Log.h"

namespace hl {
namespace {

// The tests use OpenAL Soft's null output unless told otherwise, so the real
// OpenAL path runs on machines without a sound card and makes no noise on
// machines with one. OpenAL reads this once, before its first use.
const bool kNullOutput = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

std::shared_ptr<const AudioClip> tone(const std::string& name, double seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 40) * 500);
    return std::make_shared<AudioClip>(name, 8000, 1, std::move(samples));
}

constexpr int kSongRate = 22050;

// Music as the game has it: Ogg Vorbis on disk, streamed.
std::shared_ptr<const AudioClip> streamedSong(const std::filesystem::path& path, double seconds) {
    if (!test::writeSound(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, kSongRate, 2,
                          test::sweep(kSongRate, seconds)))
        return nullptr;
    return AudioClip::loadFile(path.string());
}

// A stretch of play that touches every output path: loop, one-shots, seek,
// pause, a clip change, stop and a released voice, for whole and streamed clips.
void playScript(AudioDevice& device, const std::shared_ptr<const AudioClip>& streamed) {
    auto music = device.createVoice("BGM");
    auto effects = device.createVoice("SFX");
    auto story = device.createVoice("BGM");
    auto song = tone("song", 1.0);
    auto jump = tone("jump", 0.2);
    auto floatClip = std::make_shared<AudioClip>("wind", 8000, 2, std::vector<float>(8000, 0.25f));
    music->setClip(song);
    music->setLoop(true);
    music->play();
    story->setClip(streamed);
    story->setLoop(true);
    story->setTime(streamed->length() - 0.1);  // the first fill comes round the loop
    story->play();
    effects->playOneShot(jump, 0.5f);
    effects->playOneShot(streamed, 0.5f);
    for (int i = 0; i < 10; ++i) device.update(0.05);
    music->setTime(0.9);
    music->setPitch(1.5f);
    story->setPitch(2.0f);
    effects->setClip(floatClip);
    effects->play();
    device.setGroupVolume("BGM", 0.5f);
    for (int i = 0; i < 10; ++i) device.update(0.05);
    music->pause();
    story->pause();
    effects->pause();
    device.update(0.05);
    music->unpause();
    story->unpause();
    effects->unpause();
    music->setClip(jump);
    music->play();
    story->setClip(song);  // from a stream to a whole clip on the same source
    story->play();
    effects->setTime(5.0);  // past the end of a one-time clip: it ends at the next update
    for (int i = 0; i < 10; ++i) device.update(0.05);
    story->setClip(streamed);  // and back
    story->play();
    device.update(0.05);
    effects->stop();
    effects.reset();
    device.update(0.05);
}

TEST(OpenAlDevice, OpensOrFallsBackAndReportsLikeTheSilentDevice) {
    ASSERT_TRUE(kNullOutput);
    const auto mark = Log::nextIndex();
    auto device = AudioDevice::open();
    ASSERT_NE(device, nullptr);

    SilentDevice silent;
    auto streamed = streamedSong(test::scratchFolder() / "story.ogg", 2.0);
    ASSERT_TRUE(streamed && streamed->streamed());
    for (AudioDevice* d : {device.get(), static_cast<AudioDevice*>(&silent)}) {
        playScript(*d, streamed);
        d->update(0.05);  // lets the device see the script's voices go
    }

    EXPECT_EQ(device->events().all(), silent.events().all());
    // Only "playing through ..." or "no sound device ...": OpenAL raised no error on the way.
    auto lines = Log::since(mark);
    ASSERT_EQ(lines.size(), 1u) << lines.back().text;
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    if (auto* openAl = dynamic_cast<OpenAlDevice*>(device.get())) {
        EXPECT_TRUE(openAl->isAudible());
        EXPECT_EQ(openAl->outputSourceCount(), 0u);  // every voice is gone, and gave its sources back
    } else {
        EXPECT_STREQ(device->name(), "silent");
    }
}

TEST(OpenAlDevice, OnlySoundingVoicesHoldOutputSources) {
    auto opened = OpenAlDevice::tryOpen({}, nullptr);
    if (!opened) GTEST_SKIP() << "no OpenAL output here";
    OpenAlDevice& device = *opened;
    auto music = device.createVoice("BGM");
    auto quiet = device.createVoice("SFX");  // never plays: needs no source
    auto song = tone("song", 1.0);
    auto jump = tone("jump", 0.2);
    auto lost = AudioClip::silent("lost");  // nothing to hear, so nothing to hold
    music->setClip(song);
    music->setLoop(true);
    music->play();
    music->playOneShot(jump);
    music->playOneShot(lost);
    device.update(0.05);
    EXPECT_EQ(device.outputSourceCount(), 2u);

    for (int i = 0; i < 4; ++i) device.update(0.05);  // the jump ends
    EXPECT_EQ(device.outputSourceCount(), 1u);

    music->pause();
    device.update(0.05);
    EXPECT_EQ(device.outputSourceCount(), 0u);
    music->unpause();
    device.update(0.05);
    EXPECT_EQ(device.outputSourceCount(), 1u);

    music.reset();
    device.update(0.05);
    EXPECT_EQ(device.outputSourceCount(), 0u);
}

TEST(OpenAlDevice, StreamedMusicHoldsOnlyItsQueueAndSoundsWhereItsVoiceIs) {
    auto opened = OpenAlDevice::tryOpen({}, nullptr);
    if (!opened) GTEST_SKIP() << "no OpenAL output here";
    OpenAlDevice& device = *opened;
    auto song = streamedSong(test::scratchFolder() / "song.ogg", 4.0);
    ASSERT_TRUE(song && song->streamed());
    const std::size_t queueBytes = OpenAlStream::kBufferCount *
                                   static_cast<std::size_t>(std::lround(OpenAlStream::kBufferSeconds * kSongRate)) * 2 *
                                   sizeof(float);
    auto music = device.createVoice("BGM");
    music->setClip(song);
    music->setLoop(true);
    music->play();
    // The clock runs far ahead of what the output has played, so its queue stays full.
    for (int i = 0; i < 40; ++i) {
        device.update(0.05);
        ASSERT_GT(device.outputBufferBytes(), 0u);
        ASSERT_LE(device.outputBufferBytes(), queueBytes);
    }
    EXPECT_EQ(song->sampleBytes(), 0u);
    EXPECT_LT(queueBytes * 3, static_cast<std::size_t>(song->frames()) * 2 * sizeof(float));

    struct Step {
        const char* what;
        bool pausedFirst;
        void (*act)(AudioVoice&);
    } steps[] = {
        {"seek", false, [](AudioVoice& v) { v.setTime(3.0); }},
        {"seek past the end of a loop", false, [](AudioVoice& v) { v.setTime(5.5); }},
        {"unpause", true, [](AudioVoice& v) { v.unpause(); }},
        {"seek while paused, then unpause", true, [](AudioVoice& v) { v.setTime(1.0), v.unpause(); }},
        {"play again", false, [](AudioVoice& v) { v.play(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.pausedFirst) {
            music->pause();
            device.update(0.05);
            EXPECT_LT(device.outputTime(*music), 0.0);
            EXPECT_EQ(device.outputSourceCount(), 0u);
            EXPECT_EQ(device.outputBufferBytes(), 0u);  // a held song holds no samples either
        }
        step.act(*music);
        device.update(0.05);
        EXPECT_NEAR(device.outputTime(*music), music->time(), 0.2);
        EXPECT_LE(device.outputBufferBytes(), queueBytes);
    }
    music->stop();
    device.update(0.05);
    EXPECT_EQ(device.outputBufferBytes(), 0u);
}

TEST(OpenAlDevice, MusicThatRanDryInAStallStartsAgainWhereItsVoiceIs) {
    auto opened = OpenAlDevice::tryOpen({}, nullptr);
    if (!opened) GTEST_SKIP() << "no OpenAL output here";
    OpenAlDevice& device = *opened;
    auto song = streamedSong(test::scratchFolder() / "song.ogg", 4.0);
    ASSERT_TRUE(song && song->streamed());
    auto music = device.createVoice("BGM");
    music->setClip(song);
    music->setLoop(true);
    music->play();
    device.update(0.05);
    // A frame that takes longer than the queue lasts (a scene loading), on the
    // output's real clock; the voice's clock moved on by one short frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(
        static_cast<int>(OpenAlStream::kBufferCount * OpenAlStream::kBufferSeconds * 2000)));
    device.update(0.05);
    EXPECT_NEAR(device.outputTime(*music), music->time(), 0.2);
    EXPECT_EQ(device.outputSourceCount(), 1u);
}

TEST(OpenAlDevice, MusicDamagedPastItsStartGoesSilentWithOneLine) {
    auto opened = OpenAlDevice::tryOpen({}, nullptr);
    if (!opened) GTEST_SKIP() << "no OpenAL output here";
    OpenAlDevice& device = *opened;
    const auto dir = test::scratchFolder();
    ASSERT_TRUE(streamedSong(dir / "whole.ogg", 4.0));
    std::ifstream in(dir / "whole.ogg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 300; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    const std::string path = (dir / "damaged.ogg").string();
    test::writeBytes(path, bytes);
    auto song = AudioClip::loadFile(path);
    ASSERT_TRUE(song->streamed());

    const auto mark = Log::nextIndex();
    auto music = device.createVoice("BGM");
    music->setClip(song);
    music->setLoop(true);
    for (int round = 0; round < 2; ++round) {
        music->setTime(song->length() / 2 - 0.6);  // the first second queued runs into the damage
        music->play();
        for (int i = 0; i < 3; ++i) device.update(0.05);
        EXPECT_EQ(device.outputSourceCount(), 0u);
        EXPECT_TRUE(music->isClipPlaying());  // the clock goes on, in silence
    }
    auto lines = Log::since(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find(path), std::string::npos);
}

TEST(OpenAlDevice, UnopenableOutputFallsBackToSilentWithOneInfoLine) {
    const auto mark = Log::nextIndex();
    auto device = AudioDevice::open("henloop: no such output");
    ASSERT_NE(device, nullptr);
    EXPECT_STREQ(device->name(), "silent");
    auto lines = Log::since(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_NE(lines[0].text.find("no sound device"), std::string::npos);
}

}  // namespace
}  // namespace hl

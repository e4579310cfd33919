#include "platform/audio/OpenAlDevice.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/audio/SilentDevice.h"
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

// A stretch of play that touches every output path: loop, one-shots, seek,
// pause, a clip change, stop and a released voice.
void playScript(AudioDevice& device) {
    auto music = device.createVoice("BGM");
    auto effects = device.createVoice("SFX");
    auto song = tone("song", 1.0);
    auto jump = tone("jump", 0.2);
    auto floatClip = std::make_shared<AudioClip>("wind", 8000, 2, std::vector<float>(8000, 0.25f));
    music->setClip(song);
    music->setLoop(true);
    music->play();
    effects->playOneShot(jump, 0.5f);
    for (int i = 0; i < 10; ++i) device.update(0.05);
    music->setTime(0.9);
    music->setPitch(1.5f);
    effects->setClip(floatClip);
    effects->play();
    device.setGroupVolume("BGM", 0.5f);
    for (int i = 0; i < 10; ++i) device.update(0.05);
    music->pause();
    device.update(0.05);
    music->unpause();
    music->setClip(jump);
    music->play();
    effects->setTime(5.0);  // past the end of a one-time clip: it ends at the next update
    for (int i = 0; i < 10; ++i) device.update(0.05);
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
    for (AudioDevice* d : {device.get(), static_cast<AudioDevice*>(&silent)}) {
        playScript(*d);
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

/*
 * Plays voices on a silent device with hand-fed frame times and checks positions, gains and
 * recorded events, with no sound card or real clock involved. A typical test sets up a voice,
 * advances the device through run, then reads the voice's state and compares the device's event
 * log, filtered by voice id. An event's frame equals the number of updates finished before it: a
 * call made after two updates is stamped 2, and so is whatever happens inside the third. The
 * expected event lists rely on this numbering.
 */
#include "platform/audio/AudioVoice.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/audio/SilentDevice.h"

namespace hl {
namespace {

using Kind = AudioEventKind;

// In-memory clips of an exact length: 100 frames per second keeps lengths exact.
std::shared_ptr<const AudioClip> clipOf(const std::string& name, double seconds) {
    // The cast cuts off any fraction, so seconds * 100 should come out whole: 0.3 gives 30 mono
    // samples of silence.
    return std::make_shared<AudioClip>(name, 100, 1,
                                       std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 100), 0));
}

// Keeps just the event fields these tests compare; the defaulted equality lets a whole event list
// be checked in one EXPECT_EQ.
struct Seen {
    std::int64_t frame;
    std::string clip;
    Kind kind;
    bool operator==(const Seen&) const = default;
};

// GoogleTest prints values through this operator when a comparison fails, and finds it because it
// shares the namespace of Seen.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{" << s.frame << " " << s.clip << " " << toString(s.kind) << "}";
}

// Filtering by source id keeps voices on the same device apart; the log's order is kept, so order
// is part of each comparison.
std::vector<Seen> seen(const AudioDevice& device, const AudioVoice& voice) {
    std::vector<Seen> out;
    for (const auto& e : device.events().forSource(voice.id())) out.push_back({e.frame, e.clipName, e.kind});
    return out;
}

void run(AudioDevice& device, int frames, double dt) {
    for (int i = 0; i < frames; ++i) device.update(dt);
}

// GoogleTest builds a new fixture for each test, so frames and events start afresh. The device is
// declared first because the voice's initializer uses it.
class SilentVoiceTest : public ::testing::Test {
protected:
    SilentDevice device;
    std::shared_ptr<AudioVoice> voice = device.createVoice("SFX");
    std::shared_ptr<const AudioClip> song = clipOf("song", 4.0);
};

TEST_F(SilentVoiceTest, PositionAdvancesByRealDeltaTimesPitch) {
    struct Case {
        float pitch;
        double expected;
    };
    // Ten steps of 0.05 s make 0.5 s of real time, multiplied by the pitch: 1.5 gives 0.75. Pitch
    // 9 is expected to reach just 1.5 s, a rate of 3, so large values are capped. Pitch 0 stands
    // still but still counts as playing. The targets stay below the song's 4 s, so no case meets
    // the end.
    for (Case c : {Case{1.0f, 0.5}, Case{0.5f, 0.25}, Case{1.5f, 0.75}, Case{0.0f, 0.0}, Case{9.0f, 1.5}}) {
        SCOPED_TRACE(c.pitch);
        voice->setClip(song);
        voice->setPitch(c.pitch);
        voice->play();
        run(device, 10, 0.05);
        EXPECT_NEAR(voice->time(), c.expected, 1e-9);
        EXPECT_TRUE(voice->isPlaying());
        voice->stop();
    }
}

TEST_F(SilentVoiceTest, LoopingClipWrapsAndOneTimeClipEnds) {
    auto loop = device.createVoice();
    auto once = device.createVoice();
    auto bar = clipOf("bar", 1.0);
    loop->setClip(bar);
    loop->setLoop(true);
    once->setClip(bar);
    loop->play();
    once->play();

    run(device, 3, 0.4);  // 1.2 s: the loop is 0.2 s into its second pass

    EXPECT_NEAR(loop->time(), 0.2, 1e-9);
    EXPECT_TRUE(loop->isPlaying());
    // The position goes 0.4, 0.8, 1.2, so it passes the end in the third update, which is frame 2.
    EXPECT_EQ(seen(device, *loop), (std::vector<Seen>{{0, "bar", Kind::Started}, {2, "bar", Kind::Looped}}));
    EXPECT_FALSE(once->isPlaying());
    // An ended clip goes back to exactly 0 instead of resting at its length, hence the exact
    // comparison.
    EXPECT_EQ(once->time(), 0.0);
    EXPECT_EQ(seen(device, *once), (std::vector<Seen>{{0, "bar", Kind::Started}, {2, "bar", Kind::Ended}}));
}

TEST_F(SilentVoiceTest, OneShotPlaysOverTheClipWithoutDisturbingIt) {
    auto jump = clipOf("jump", 0.3);
    voice->setClip(song);
    voice->setLoop(true);
    voice->play();
    run(device, 2, 0.1);

    voice->playOneShot(jump, 0.5f);
    voice->playOneShot(jump);  // a second jump before the first ends
    run(device, 2, 0.1);

    EXPECT_NEAR(voice->time(), 0.4, 1e-9);
    // The same clip started twice makes two entries in start order, each with its own volume scale
    // and position.
    ASSERT_EQ(voice->oneShots().size(), 2u);
    EXPECT_FLOAT_EQ(voice->oneShots()[0].volumeScale, 0.5f);
    EXPECT_NEAR(voice->oneShots()[0].position, 0.2, 1e-9);

    // This third step brings both jumps to 0.3 s, their full length, so they end in frame 4 and
    // leave the list while the song goes on.
    run(device, 1, 0.1);
    EXPECT_TRUE(voice->oneShots().empty());
    EXPECT_TRUE(voice->isClipPlaying());
    EXPECT_EQ(seen(device, *voice), (std::vector<Seen>{{0, "song", Kind::Started},
                                                       {2, "jump", Kind::OneShot},
                                                       {2, "jump", Kind::OneShot},
                                                       {4, "jump", Kind::Ended},
                                                       {4, "jump", Kind::Ended}}));
}

TEST_F(SilentVoiceTest, OneShotAloneKeepsTheSourcePlayingAndStopCutsEverything) {
    auto jump = clipOf("jump", 0.3);
    voice->playOneShot(jump);
    // isPlaying counts one-shots as well as the clip; isClipPlaying looks at the clip alone.
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_FALSE(voice->isClipPlaying());

    voice->setClip(song);
    voice->play();
    voice->playOneShot(jump);
    run(device, 1, 0.1);
    voice->stop();

    EXPECT_FALSE(voice->isPlaying());
    EXPECT_TRUE(voice->oneShots().empty());
    EXPECT_EQ(voice->time(), 0.0);
    auto events = seen(device, *voice);
    // Three starts come first (jump, song, jump), then the three stops, the clip before its
    // one-shots. The stops carry frame 1 because one update has run.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[3], (Seen{1, "song", Kind::Stopped}));
    EXPECT_EQ(events[4], (Seen{1, "jump", Kind::Stopped}));
    EXPECT_EQ(events[5], (Seen{1, "jump", Kind::Stopped}));
}

TEST_F(SilentVoiceTest, EffectiveGainMultipliesVolumeGroupAndListener) {
    auto music = device.createVoice("BGM");
    auto voiceLine = device.createVoice("Voice");  // a group only the data knows
    auto master = device.createVoice();
    struct Case {
        float volume, bgm, sfx, listener;
        bool mute;
        float music, effects;
    };
    // The gain is volume times group times listener, and mute forces 0: in the third case effects
    // get 0.8 * 0.25 * 0.5 = 0.1. The last case covers clamping: volume 1.5 counts as 1 and group
    // volume -2 as 0.
    for (Case c : {Case{1.0f, 1.0f, 1.0f, 1.0f, false, 1.0f, 1.0f}, Case{0.8f, 0.5f, 1.0f, 1.0f, false, 0.4f, 0.8f},
                   Case{0.8f, 1.0f, 0.25f, 0.5f, false, 0.4f, 0.1f}, Case{1.0f, 1.0f, 1.0f, 0.0f, false, 0.0f, 0.0f},
                   Case{0.7f, 1.0f, 1.0f, 1.0f, true, 0.0f, 0.0f}, Case{1.5f, -2.0f, 1.0f, 1.0f, false, 0.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.bgm << " " << c.sfx << " " << c.listener);
        device.setGroupVolume("BGM", c.bgm);
        device.setGroupVolume("SFX", c.sfx);
        device.setListenerVolume(c.listener);
        for (auto* v : {music.get(), voice.get()}) {
            v->setVolume(c.volume);
            v->setMute(c.mute);
        }
        EXPECT_FLOAT_EQ(music->effectiveGain(), c.music);
        EXPECT_FLOAT_EQ(voice->effectiveGain(), c.effects);
        // These two voices keep volume 1 and stay unmuted. A group with no volume set, and no
        // group at all, both count as 1, which leaves the listener volume.
        EXPECT_FLOAT_EQ(voiceLine->effectiveGain(), c.listener);
        EXPECT_FLOAT_EQ(master->effectiveGain(), c.listener);
    }
    device.setGroupVolume("Voice", 0.3f);
    device.setListenerVolume(1.0f);
    EXPECT_FLOAT_EQ(voiceLine->effectiveGain(), 0.3f);
    EXPECT_EQ(device.mixer().groupNames(), (std::vector<std::string>{"BGM", "SFX", "Voice"}));
}

TEST_F(SilentVoiceTest, DroppedSoundIsRecordedAndNothingPlays) {
    voice->setVolume(0.0f);
    voice->reportDropped(song.get());
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(seen(device, *voice), (std::vector<Seen>{{0, "song", Kind::Dropped}}));
}

TEST_F(SilentVoiceTest, PositionSetBeforeAClipChangeIsWhereTheNewClipStarts) {
    // The future music: the old tune plays, the position is set, then the new tune is put on.
    auto future = clipOf("future", 30.0);
    voice->setClip(song);
    voice->setLoop(true);
    voice->play();
    run(device, 5, 0.1);

    // The song is a 4 s loop, so 22 would wrap to 2 on it. Expecting 22 after the clip change
    // means the requested position has to survive unwrapped until the new clip is in place.
    voice->setTime(22.0);
    voice->setClip(future);
    voice->play();
    EXPECT_DOUBLE_EQ(voice->time(), 22.0);

    // A plain clip change later starts from the top again.
    run(device, 1, 0.1);
    voice->setClip(song);
    voice->play();
    EXPECT_DOUBLE_EQ(voice->time(), 0.0);

    auto events = seen(device, *voice);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1], (Seen{5, "song", Kind::Stopped}));
    EXPECT_EQ(events[2], (Seen{5, "future", Kind::Started}));
}

TEST_F(SilentVoiceTest, SameClipAgainKeepsPlayingAndPlayRestarts) {
    voice->setClip(song);
    voice->play();
    run(device, 3, 0.1);
    // Setting the clip a voice already has leaves playback alone, so callers may repeat it; play,
    // by contrast, rewinds.
    voice->setClip(song);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_NEAR(voice->time(), 0.3, 1e-9);
    voice->play();
    EXPECT_EQ(voice->time(), 0.0);
}

TEST_F(SilentVoiceTest, SetTimeWrapsALoopAndEndsAOneTimeClip) {
    voice->setClip(song);
    voice->setLoop(true);
    voice->play();
    // 9 s is two full passes of the 4 s song plus 1 s.
    voice->setTime(9.0);
    EXPECT_DOUBLE_EQ(voice->time(), 1.0);

    voice->setLoop(false);
    // Without looping, 9 s lies past the end, and the clip ends in the next update however short
    // that is.
    voice->setTime(9.0);
    run(device, 1, 0.01);
    EXPECT_FALSE(voice->isPlaying());
}

TEST_F(SilentVoiceTest, PauseHoldsClipAndOneShotsUntilUnpaused) {
    auto jump = clipOf("jump", 0.3);
    voice->setClip(song);
    voice->play();
    voice->playOneShot(jump);
    run(device, 1, 0.1);
    voice->pause();
    // Started during the pause, this jump is accepted but waits at position 0 through the five
    // paused updates.
    voice->playOneShot(jump);
    run(device, 5, 0.1);

    EXPECT_FALSE(voice->isPlaying());
    EXPECT_NEAR(voice->time(), 0.1, 1e-9);
    ASSERT_EQ(voice->oneShots().size(), 2u);
    EXPECT_NEAR(voice->oneShots()[1].position, 0.0, 1e-9);

    voice->unpause();
    run(device, 1, 0.1);
    EXPECT_TRUE(voice->isClipPlaying());
    EXPECT_NEAR(voice->time(), 0.2, 1e-9);
}

TEST_F(SilentVoiceTest, SilentClipFromABrokenFileStillBehaves) {
    auto lost = AudioClip::silent("lost");
    voice->setClip(lost);
    voice->play();
    run(device, 1, 0.1);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(seen(device, *voice), (std::vector<Seen>{{0, "lost", Kind::Started}, {0, "lost", Kind::Ended}}));

    // Looping, it stays "playing" so a caller that restarts stopped music does not restart it each frame.
    voice->setLoop(true);
    voice->play();
    run(device, 3, 0.1);
    EXPECT_TRUE(voice->isPlaying());
    // The three are Started, Ended and the second Started: looping over a clip of no length adds
    // no Looped events, which would otherwise pile up with each update.
    EXPECT_EQ(device.events().forSource(voice->id()).size(), 3u);
}

TEST_F(SilentVoiceTest, BadDeltasAndValuesAreIgnored) {
    voice->setClip(song);
    voice->play();
    device.update(-1.0);
    device.update(std::nan(""));
    voice->setTime(std::nan(""));
    voice->setVolume(std::nanf(""));
    voice->setPitch(std::nanf(""));
    EXPECT_EQ(voice->time(), 0.0);
    EXPECT_EQ(voice->volume(), 1.0f);
    EXPECT_EQ(voice->pitch(), 1.0f);
    // A NaN that got into the position or pitch would stick through later sums, so a normal step
    // afterwards shows that none did.
    run(device, 1, 0.1);
    EXPECT_NEAR(voice->time(), 0.1, 1e-9);
}

TEST(SilentDevice, ForgetsReleasedVoicesAndNumbersSourcesInOrder) {
    SilentDevice device;
    auto a = device.createVoice();
    auto b = device.createVoice();
    EXPECT_EQ(b->id(), a->id() + 1);
    EXPECT_EQ(device.liveVoiceCount(), 2u);
    a.reset();
    // The count is read after an update, which is when a released voice has to be gone at the
    // latest.
    device.update(0.1);
    EXPECT_EQ(device.liveVoiceCount(), 1u);
    EXPECT_FALSE(device.isAudible());
}

}  // namespace
}  // namespace hl

/*
 * Checks AudioSource against small scenes written as JSON and loaded by SoundFixture. The tests
 * act on a source through its fields, its methods or an operation looked up by name, then read the
 * result back from the source, its voice and the audio system's event list. Time moves only when a
 * test calls frames(), 1/60 s at a time, so positions and the order of events can be worked out
 * beforehand.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioVoice.h"
#include "SoundFixture.h"

namespace hl::test {
namespace {

using K = AudioEventKind;

TEST(AudioSource, FieldsFromSceneDataReachTheVoiceAndPlayOnAwakeStarts) {
    SoundFixture f;
    f.scene(R"({"name": "music", "components": [{"type": "AudioSource", "clip": "bgm_farm", "loop": true,
                 "volume": 0.5, "pitch": 1.5, "outputGroup": "BGM", "time": 0.5}]},
               {"name": "quiet", "components": [{"type": "AudioSource", "clip": "jump", "playOnAwake": false}]})");
    AudioSource* music = f.source("music");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->voice(), nullptr);
    EXPECT_TRUE(music->isPlaying());
    // No frame has run yet: the start happens while the scene loads.
    EXPECT_EQ(f.kinds(music), (std::vector<K>{K::Started}));
    EXPECT_TRUE(music->voice()->loop());
    EXPECT_FLOAT_EQ(music->voice()->volume(), 0.5f);
    EXPECT_FLOAT_EQ(music->voice()->pitch(), 1.5f);
    EXPECT_EQ(music->voice()->group(), "BGM");
    EXPECT_DOUBLE_EQ(music->time(), 0.5);  // the data's start position

    AudioSource* quiet = f.source("quiet");
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_TRUE(f.kinds(quiet).empty());
    EXPECT_EQ(quiet->voice()->group(), "SFX");  // the default output
}

TEST(AudioSource, MutedSourceDropsOneShotsButStillRunsItsClip) {
    SoundFixture f;
    f.scene(R"({"name": "sfx", "components": [{"type": "AudioSource", "mute": true, "playOnAwake": false}]},
               {"name": "loud", "components": [{"type": "AudioSource", "playOnAwake": false}]})");
    AudioSource* sfx = f.source("sfx");
    sfx->playOneShot("jump");
    EXPECT_FALSE(sfx->isPlaying());
    auto events = f.audio->events().forSource(sfx->sourceId());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, K::Dropped);
    EXPECT_EQ(events[0].clipName, "jump");

    // Music on a muted source keeps its place, so unmuting finds it playing.
    sfx->setClip("bgm_farm");
    sfx->play();
    // Six frames are 0.1 s; the bound below is 0.09 to leave room for rounding. A position still
    // at 0 would mean that play() on a muted source had been ignored.
    f.frames(6);
    sfx->setMute(false);
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_GT(sfx->time(), 0.09);

    AudioSource* loud = f.source("loud");
    loud->playOneShot("jump", 0.5f);
    EXPECT_TRUE(loud->isPlaying());
    EXPECT_EQ(f.kinds(loud), (std::vector<K>{K::OneShot}));
    f.frames(20);  // 0.33 s: the quarter-second shot is over
    EXPECT_EQ(f.kinds(loud), (std::vector<K>{K::OneShot, K::Ended}));
}

TEST(AudioSource, GroupAndListenerVolumesScaleTheEffectiveGain) {
    SoundFixture f;
    f.scene(R"({"name": "bgm", "components": [{"type": "AudioSource", "outputGroup": "BGM", "volume": 0.8}]},
               {"name": "sfx", "components": [{"type": "AudioSource", "volume": 0.5}]},
               {"name": "muted", "components": [{"type": "AudioSource", "mute": true}]})");
    f.audio->setGroupVolume("BGM", 0.5f);
    f.audio->setGroupVolume("SFX", 0.25f);
    // The source's own volume times its group's: 0.8 * 0.5 = 0.4, then 0.5 * 0.25 = 0.125 for the
    // source that names no group and so goes to SFX.
    EXPECT_FLOAT_EQ(f.source("bgm")->voice()->effectiveGain(), 0.4f);
    EXPECT_FLOAT_EQ(f.source("sfx")->voice()->effectiveGain(), 0.125f);
    f.audio->setListenerVolume(0.0f);  // the mute button
    EXPECT_FLOAT_EQ(f.source("bgm")->voice()->effectiveGain(), 0.0f);
    // Back to full first, so that the zero on the next line can come only from the source's own
    // mute.
    f.audio->setListenerVolume(1.0f);
    EXPECT_FLOAT_EQ(f.source("muted")->voice()->effectiveGain(), 0.0f);

    // A group switched at run time (the options menu moves nothing, but data may).
    f.source("sfx")->setOutputGroup("BGM");
    // 0.5 * 0.5: the new group's volume replaces the old 0.25 at once, with no frame in between.
    EXPECT_FLOAT_EQ(f.source("sfx")->voice()->effectiveGain(), 0.25f);
}

TEST(AudioSource, PlaysOnRealTimeWhileGameTimeIsStopped) {
    SoundFixture f;
    f.scene(R"({"name": "music", "components": [{"type": "AudioSource", "clip": "bgm_farm", "loop": true}]})");
    // Scales game time only. The 30 frames below still carry 0.5 s of real time, which is where
    // the clip must stand.
    f.engine->clock().setTimeScale(0.0f);
    f.frames(30);
    EXPECT_DOUBLE_EQ(f.engine->clock().time(), 0.0);
    EXPECT_NEAR(f.source("music")->time(), 0.5, 1e-6);

    // Past the 2 s clip the loop wraps and says so.
    f.frames(100);
    // 30 + 100 frames make 2.1667 s, so one wrap of the 2 s clip leaves 0.1667 s. The tolerance
    // covers the sum of many small steps.
    EXPECT_NEAR(f.source("music")->time(), 130.0 / 60.0 - 2.0, 1e-6);
    EXPECT_EQ(f.kinds(f.source("music")), (std::vector<K>{K::Started, K::Looped}));
}

TEST(AudioSource, FieldsWrittenByGameCodeApplyWithinTheFrame) {
    SoundFixture f;
    f.scene(R"({"name": "s", "components": [{"type": "AudioSource", "clip": "bgm_farm", "loop": true}]})");
    AudioSource* s = f.source("s");
    // Plain field writes, with no setter called; the single frame below is what carries them to
    // the voice.
    s->volume = 0.3f;
    s->pitch = 2.0f;
    s->clip = "jump";
    f.frames(1);
    EXPECT_FLOAT_EQ(s->voice()->volume(), 0.3f);
    EXPECT_FLOAT_EQ(s->voice()->pitch(), 2.0f);
    EXPECT_EQ(s->voice()->clip()->name(), "jump");
    // Changing the clip cut the music off, as a new clip does.
    EXPECT_EQ(f.kinds(s), (std::vector<K>{K::Started, K::Stopped}));
    // The new clip is in place but not started.
    EXPECT_FALSE(s->isPlaying());

    s->setVolume(7.0f);  // out of range: held at full
    EXPECT_FLOAT_EQ(s->volume, 1.0f);
}

TEST(AudioSource, DeactivationStopsAndReactivationReplaysDestroyReleasesTheVoice) {
    SoundFixture f;
    f.scene(R"({"name": "s", "components": [{"type": "AudioSource", "clip": "bgm_farm", "loop": true}]})");
    GameObject* o = f.engine->scene().find("s");
    AudioSource* s = f.source("s");
    f.frames(10);
    o->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Deactivating rewinds as well as stops: ten frames had moved the clip to about 0.17 s.
    EXPECT_DOUBLE_EQ(s->time(), 0.0);
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(f.kinds(s), (std::vector<K>{K::Started, K::Stopped, K::Started}));

    // Paused before any frame has run since the restart, so the position is still 0 and the five
    // frames must not move it.
    s->pause();
    f.frames(5);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.0);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());

    // Two starts, still one voice: reactivation doesn't leave a second one on the device.
    EXPECT_EQ(f.audio->device().liveVoiceCount(), 1u);
    f.engine->destroy(o);
    f.frames(2);
    EXPECT_EQ(f.audio->device().liveVoiceCount(), 0u);
}

TEST(AudioSource, OperationsByNameForAnimationEventsAndButtons) {
    SoundFixture f;
    f.scene(R"({"name": "s", "components": [{"type": "AudioSource", "clip": "jump", "playOnAwake": false}]})");
    AudioSource* s = f.source("s");
    EXPECT_TRUE(s->callOperation("Play"));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->callOperation("Stop"));
    EXPECT_FALSE(s->isPlaying());
    const auto* op = s->type()->findOperation("PlayOneShot");
    ASSERT_NE(op, nullptr);
    // Only the string is set, so the volume scale of 1 checked below is what a one-shot gets when
    // none is given.
    OperationArg arg;
    arg.stringValue = "pickup";
    (*op)(*s, arg);
    ASSERT_EQ(s->voice()->oneShots().size(), 1u);
    EXPECT_EQ(s->voice()->oneShots()[0].clip->name(), "pickup");
    EXPECT_FLOAT_EQ(s->voice()->oneShots()[0].volumeScale, 1.0f);
}

TEST(AudioSource, WithoutAnAudioSystemEveryCallIsHarmless) {
    // No AudioSystem is built, so f.audio is null and f.kinds(), which reads it, can't be used in
    // this test.
    SoundFixture f(false);
    f.scene(R"({"name": "s", "components": [{"type": "AudioSource", "clip": "jump"}]})");
    AudioSource* s = f.source("s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(AudioSystem::instance(), nullptr);
    s->play();
    s->playOneShot("jump");
    s->setVolume(0.5f);
    s->reportDropped("jump");
    f.frames(3);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->sourceId(), 0u);
}

}  // namespace
}  // namespace hl::test

// The shared sound source, animation-event sounds, the sound object that
// survives scene loads, the named-event registry and the sound table.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/EventManager.h"
#include "flow/PlaySoundInAnimationEvent.h"
#include "flow/SaveKeys.h"
#include "flow/SoundManager.h"
#include "platform/sound/AudioSource.h"
#include "services/ServicesFixture.h"

namespace hl::test {
namespace {

// An empty clip name matches every clip, so the same helper can check that no event of a kind
// happened at all.
int count(const std::vector<AudioEvent>& events, AudioEventKind kind, const std::string& clip = "") {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const AudioEvent& e) {
        return e.kind == kind && (clip.empty() || e.clipName == clip);
    }));
}

// The immediate sound is a one-shot on the shared source: the bear trap clip stays assigned and is
// not stopped. The volume is still written to the source, so 0.8 replaces the 0.6 of the first
// call.
TEST(SharedSound, ImmediatePlaysOnceOverWhatPlays) {
    ServicesFixture fx;
    fx.stage();
    ObjectManager* om = ObjectManager::Instance;
    ASSERT_NE(om, nullptr);
    AudioSource* source = om->audioSource.get();
    ASSERT_NE(source, nullptr);

    ObjectManager::PlaySound(om->soundData.Audio_bearTrap, 0.6f, false);
    fx.frames(1);
    // Marked after the first sound has had its frame, so only events from the second call are
    // counted.
    const auto mark = fx.audioMark();
    ObjectManager::PlaySound(om->soundData.Audio_BlockHit, 0.8f, true);
    fx.frames(1);
    const auto events = fx.audioEventsSince(mark);
    EXPECT_EQ(count(events, AudioEventKind::OneShot, "block_hit"), 1);
    EXPECT_EQ(count(events, AudioEventKind::Stopped), 0);
    EXPECT_EQ(source->clip, "bear_trap");
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
}

// Without the immediate flag the call depends on the source's state: while it plays, clip and
// volume are replaced but no Started event follows; once stopped, the same kind of call starts the
// clip.
TEST(SharedSound, NotImmediateWhilePlayingSwapsTheClipWithoutANewStart) {
    ServicesFixture fx;
    fx.stage();
    ObjectManager* om = ObjectManager::Instance;
    AudioSource* source = om->audioSource.get();
    ASSERT_NE(source, nullptr);

    ObjectManager::PlaySound("bgm_boss", 1.0f, false);
    fx.frames(1);
    // The rest of the test means something only if the first clip is still running here.
    ASSERT_TRUE(source->isPlaying());
    const auto mark = fx.audioMark();
    ObjectManager::PlaySound(om->soundData.Audio_Thunder, 0.5f, false);
    fx.frames(1);
    EXPECT_EQ(source->clip, "thunder");
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_EQ(count(fx.audioEventsSince(mark), AudioEventKind::Started), 0);

    // A source that is not playing starts the clip.
    source->stop();
    const auto mark2 = fx.audioMark();
    ObjectManager::PlaySound(om->soundData.Audio_Falling, 1.0f, false);
    fx.frames(1);
    EXPECT_EQ(count(fx.audioEventsSince(mark2), AudioEventKind::Started, "falling"), 1);
}

TEST(SharedSound, WithoutAManagerNothingPlaysAndNothingBreaks) {
    ServicesFixture fx;
    // An empty scene has no manager, and the fixture cleared the static Instance, so it stays
    // null.
    fx.scene("");
    ASSERT_EQ(ObjectManager::Instance, nullptr);
    ObjectManager::PlaySound("block_hit", 1.0f, true);
    fx.frames(1);
    // Counting from 0 takes in every event since the fixture was made, not just those after a
    // mark.
    EXPECT_EQ(fx.audioEventsSince(0).size(), 0u);
}

// An animated object with a sound list on its own source.
const char* kAnimated = R"({"name": "Cat", "components": [
    {"type": "AudioSource", "playOnAwake": false},
    {"type": "PlaySoundInAnimationEvent", "sfxSource": {"ref": "cat"}, "isCutScene": %s,
     "sounds": [{"clip": "cat_meow"}, "cat_die"]}], "id": "cat"})";

std::string animated(bool cutScene) {
    std::string s = kAnimated;
    // Swaps the two characters of the placeholder for a bare JSON boolean; only the first
    // placeholder is replaced.
    s.replace(s.find("%s"), 2, cutScene ? "true" : "false");
    return s;
}

// Goes through the type's operation table instead of calling the method directly, so renaming or
// unregistering the operation fails here. A failed ASSERT leaves only this helper; the calling
// test carries on.
void callPlaySound(GameObject* o, int index) {
    auto* c = o->getComponent<PlaySoundInAnimationEvent>();
    const auto* op = c->type()->findOperation("PlaySound");
    ASSERT_NE(op, nullptr) << "animation events reach PlaySound by name";
    OperationArg arg;
    arg.intValue = index;
    (*op)(*c, arg);
}

TEST(AnimationEventSound, PlaysTheListedClipOnceOnItsSource) {
    ServicesFixture fx;
    fx.scene(animated(false));
    const auto mark = fx.audioMark();
    // Index 1 is the second entry, written as a bare string while the first is an object with a
    // clip field, so this also checks that the short form loads.
    callPlaySound(fx.find("Cat"), 1);
    fx.frames(1);
    EXPECT_EQ(count(fx.audioEventsSince(mark), AudioEventKind::OneShot, "cat_die"), 1);
    EXPECT_TRUE(fx.logLines(LogLevel::Error).empty());
}

TEST(AnimationEventSound, AnIndexOutsideTheListLogsAndPlaysNothing) {
    ServicesFixture fx;
    fx.scene(animated(false));
    // The list has two entries, so 0 and 1 are valid; -1 and 2 are the nearest values outside on
    // either side.
    for (int index : {-1, 2, 99}) {
        SCOPED_TRACE(index);
        fx.markLog();
        const auto mark = fx.audioMark();
        callPlaySound(fx.find("Cat"), index);
        fx.frames(1);
        EXPECT_EQ(fx.audioEventsSince(mark).size(), 0u);
        // Compares the whole list, so exactly one error line with exactly this text is expected
        // for each call.
        EXPECT_EQ(fx.logLines(LogLevel::Error), std::vector<std::string>{"Index out of range"});
    }
}

TEST(AnimationEventSound, CutSceneCopiesStaySilentEvenOutOfRange) {
    ServicesFixture fx;
    fx.scene(animated(true));
    callPlaySound(fx.find("Cat"), 0);
    // Index 7 is out of range, yet no error may be logged: the cut-scene flag has to take effect
    // before the range check.
    callPlaySound(fx.find("Cat"), 7);
    fx.frames(1);
    EXPECT_EQ(fx.audioEventsSince(0).size(), 0u);
    EXPECT_TRUE(fx.logLines(LogLevel::Error).empty());
}

TEST(AnimationEventSound, EffectSoundsSwitchedOffMuteTheSourceAtCreation) {
    for (bool sfxOn : {true, false}) {
        SCOPED_TRACE(sfxOn);
        ServicesFixture fx;
        // Has to be set before the scene loads, because the source is muted when its object is
        // created. Each pass has its own fixture and save folder, so the value does not carry
        // over.
        fx.secure->setBool(SaveKeys::sfx, sfxOn);
        fx.scene(animated(false));
        EXPECT_EQ(fx.find("Cat")->getComponent<AudioSource>()->mute, !sfxOn);
    }
}

TEST(SoundObject, OneSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    ServicesFixture fx;
    fx.scene(R"({"prefab": "SoundManager"})", "First");
    fx.frames(1);
    auto managers = fx.engine->scene().findObjectsOfType<SoundManager>(true);
    ASSERT_EQ(managers.size(), 1u);
    // The id is kept instead of the pointer, so the later comparison tells the surviving object
    // from a fresh copy without touching an old pointer.
    const auto id = managers[0]->instanceId();
    EXPECT_TRUE(managers[0]->gameObject().persistent());

    for (const char* next : {"Second", "Third"}) {
        SCOPED_TRACE(next);
        fx.scene(R"({"prefab": "SoundManager"}, {"name": "Marker"})", next);
        // Gives the newly loaded copy time to remove itself before the managers are counted.
        fx.frames(2);
        // Marker exists only in the new scenes, so finding it shows that the load really took
        // place.
        ASSERT_NE(fx.find("Marker"), nullptr);
        managers = fx.engine->scene().findObjectsOfType<SoundManager>(true);
        ASSERT_EQ(managers.size(), 1u);
        EXPECT_EQ(managers[0]->instanceId(), id);
    }
}

TEST(NamedEvents, CallbacksByNameAddedRemovedAndCleared) {
    // The registry is static and outlives a test, so callbacks left by others are cleared first.
    EventManager::RemoveAllEvent();
    std::vector<std::string> calls;
    const auto a = EventManager::AddEvent("door", [&] { calls.push_back("a"); });
    EventManager::AddEvent("door", [&] { calls.push_back("b"); });
    EventManager::AddEvent("bell", [&] { calls.push_back("bell"); });

    EventManager::Invoke("door");
    EventManager::Invoke("nobody");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    EventManager::RemoveEvent("door", a);
    // Removing from an unknown name must be harmless, as must invoking one above.
    EventManager::RemoveEvent("nobody", a);
    calls.clear();
    EventManager::Invoke("door");
    EXPECT_EQ(calls, std::vector<std::string>{"b"});

    EventManager::RemoveAllEvent("door");
    // Clearing drops the callbacks but keeps the name, so hasEvent() does not tell whether
    // anything would be called.
    EXPECT_TRUE(EventManager::hasEvent("door"));
    EXPECT_EQ(EventManager::callbackCount("door"), 0u);
    EXPECT_EQ(EventManager::callbackCount("bell"), 1u);
    // Also lets go of the last lambdas, which hold a reference to the local calls vector and must
    // not outlive this test.
    EventManager::RemoveAllEvent();
    EXPECT_TRUE(EventManager::hasEvent("bell"));
    EXPECT_EQ(EventManager::callbackCount("bell"), 0u);
}

// Every role of the stage table names a recipe the build renders.
TEST(SoundTable, EveryRoleNamesARecipeOfTheGame) {
    ServicesFixture fx;
    const SoundDatas& table = SoundDatas::load("SoundDatas");
    EXPECT_TRUE(fx.logLines(LogLevel::Warning).empty());
    int n = 0;
    const char* const* names = SoundDatas::fieldNames(n);
    // fieldNames() sets n through its reference parameter. A new role in the table has to raise
    // this number and the warning count in the broken-table test.
    EXPECT_EQ(n, 30);
    const auto audio = std::filesystem::path(HENLOOP_SOURCE_DIR) / "assets" / "audio";
    for (int i = 0; i < n; ++i) {
        const std::string clip = *table.clip(names[i]);
        ASSERT_FALSE(clip.empty()) << names[i];
        EXPECT_TRUE(std::filesystem::exists(audio / (clip + ".sfx")) ||
                    std::filesystem::exists(audio / (clip + ".score")))
            << names[i] << " -> " << clip;
    }
}

TEST(SoundTable, ABrokenTableNamesTheFileAndFieldAndKeepsTheRest) {
    ServicesFixture fx;
    std::ofstream(fx.root / "data" / "Broken.json") << R"({"Audio_BlockHit": "block_hit", "Audio_Bat": 3})";
    const SoundDatas& table = SoundDatas::load("Broken");
    EXPECT_EQ(table.Audio_BlockHit, "block_hit");
    EXPECT_EQ(table.Audio_Bat, "");
    const auto lines = fx.logLines(LogLevel::Warning);
    // Of the 30 fields one is good, so 29 warn: Audio_Bat for its wrong type and the 28 that are
    // absent.
    EXPECT_EQ(lines.size(), 29u);
    bool named = false;
    for (const auto& l : lines)
        named = named || (l.find("Broken.json") != std::string::npos && l.find("'Audio_Bat'") != std::string::npos);
    EXPECT_TRUE(named);

    fx.markLog();
    // A missing file still yields a usable table with empty clip names, and is logged as an error,
    // not only a warning.
    const SoundDatas& missing = SoundDatas::load("NoSuchTable");
    EXPECT_EQ(missing.Audio_GameClear, "");
    EXPECT_FALSE(fx.logLines(LogLevel::Error).empty());
}

}  // namespace
}  // namespace hl::test

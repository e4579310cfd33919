/*
 * Checks how the clip bank turns names into clips: it draws on the assets folder and the extra
 * folder, and a name it can't serve gives an empty clip, not a null pointer. The log is read from
 * a saved index, so lines written earlier don't count.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "SoundFixture.h"

namespace hl::test {
namespace {

// Both texts must be in the same line; found in two separate lines they don't count.
bool loggedWith(std::uint64_t since, const std::string& a, const std::string& b) {
    auto lines = Log::since(since);
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.text.find(a) != std::string::npos && l.text.find(b) != std::string::npos;
    });
}

TEST(SoundBank, FindsAuthoredAndBuiltSoundsAndLogsAMissingOneOnce) {
    SoundFixture f;
    SoundBank& bank = f.audio->clips();
    ASSERT_EQ(bank.folders().size(), 2u);
    EXPECT_FALSE(bank.get("jump")->empty());
    EXPECT_FALSE(bank.get("pickup")->empty());  // only in the build's folder
    EXPECT_NEAR(bank.get("pickup")->length(), 0.5, 1e-9);

    const auto mark = Log::nextIndex();
    auto lost = bank.get("lost_sound");
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->empty());
    EXPECT_EQ(lost->name(), "lost_sound");
    EXPECT_TRUE(loggedWith(mark, "lost_sound", (f.root / "built" / "audio").string()));
    const auto after = Log::nextIndex();
    bank.get("lost_sound");
    EXPECT_EQ(Log::nextIndex(), after);  // asked again: no second line
}

TEST(SoundBank, NamesReachingOutOfTheFoldersAreRefused) {
    SoundFixture f;
    // A real file one folder up from the sounds.
    writeWav(f.root / "assets" / "secret.wav", 0.1);
    for (const std::string& name :
         std::vector<std::string>{"../secret", "../secret.wav", (f.root / "assets" / "secret").string(), ""}) {
        SCOPED_TRACE(name);
        // get() still returns a clip object here, so an empty clip is the refusal.
        EXPECT_TRUE(f.audio->clips().get(name)->empty());
    }
}

}  // namespace
}  // namespace hl::test

/*
 * Checks a clip library against real sound files in a scratch folder: clips load when first asked
 * for, stay cached, and a name that can't be served yields an empty clip and a log line instead of
 * a null pointer. Log checks take the next log index first and then count the lines written since.
 */
#include "platform/audio/ClipLibrary.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include "audio/AudioTestFiles.h"
#include "platform/core/Log.h"

namespace hl {
namespace {

class ClipLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = test::scratchFolder();
        folder = root / "sounds";
        std::filesystem::create_directories(folder / "bgm");
        ASSERT_TRUE(test::writeSineWav(folder / "jump.wav", 0.25));
        ASSERT_TRUE(test::writeSound(folder / "bgm" / "farm.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 1,
                                     test::sine(22050, 1, 0.5, 220.0, 0.4f)));
        // A valid sound just above the library's folder, so that a refused path can't pass merely
        // because no file is there.
        ASSERT_TRUE(test::writeSineWav(root / "outside.wav", 0.25));
    }
    std::filesystem::path root;
    std::filesystem::path folder;
};

TEST_F(ClipLibraryTest, LoadsOnFirstAskAndKeepsTheClip) {
    ClipLibrary library(folder.string());
    EXPECT_FALSE(library.isLoaded("jump"));

    auto jump = library.get("jump");
    auto farm = library.get("bgm/farm");
    auto byFileName = library.get("jump.wav");

    EXPECT_TRUE(library.isLoaded("jump"));
    // Compares pointers: the second request has to return the same clip object, not an equal copy.
    EXPECT_EQ(library.get("jump"), jump);
    EXPECT_EQ(jump->name(), "jump");
    EXPECT_NEAR(jump->length(), 0.25, 0.001);
    EXPECT_EQ(farm->name(), "bgm/farm");
    EXPECT_NEAR(farm->length(), 0.5, 0.01);
    EXPECT_FALSE(byFileName->empty());
    // "jump" and "jump.wav" are cached under separate names although they come from one file,
    // which with the farm clip makes three.
    EXPECT_EQ(library.loadedCount(), 3u);
}

TEST_F(ClipLibraryTest, MissingNameLogsOnceAndStaysSilent) {
    ClipLibrary library(folder.string());
    const auto mark = Log::nextIndex();

    auto first = library.get("cat_meow");
    auto again = library.get("cat_meow");

    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->empty());
    EXPECT_EQ(first->name(), "cat_meow");
    EXPECT_EQ(again, first);
    auto lines = Log::since(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("cat_meow"), std::string::npos);
}

TEST_F(ClipLibraryTest, NamesThatLeaveTheFolderAreRefused) {
    ClipLibrary library(folder.string());
    const std::string absolute = (root / "outside.wav").string();
    // The second name starts in a real subfolder but climbs out again: bgm/../../outside.wav ends
    // at root/outside.wav.
    for (const std::string& name : {std::string("../outside"), std::string("bgm/../../outside.wav"), absolute,
                                    std::string("")}) {
        SCOPED_TRACE(name);
        const auto mark = Log::nextIndex();
        auto clip = library.get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->empty());
        EXPECT_EQ(Log::since(mark).size(), 1u);
    }
}

}  // namespace
}  // namespace hl

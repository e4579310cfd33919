/*
 * Checks how the data folder is picked and then prepared. DataDir::choose gets its three
 * candidates as plain strings, so the order of precedence can be tabled without touching the
 * environment. DataDir::resolve runs against real folders inside a TempFolder, which shows the
 * modes it creates, its use of XDG_DATA_HOME and the result when a folder cannot be made.
 */
#include "platform/prefs/DataDir.h"

#include <cstdlib>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "prefs/PrefsTestSupport.h"

namespace hl {
namespace {

using test::LogCapture;
using test::TempFolder;
using test::writeFile;

TEST(DataDir, ChoosesOverrideThenXdgThenHome) {
    struct Case {
        const char* overrideDir;
        const char* xdg;
        const char* home;
        const char* expected;  // null: no folder
    };
    // The override is used as given, while the other two get a suffix: "/xdg" becomes
    // "/xdg/henloop". A relative or empty xdg falls through to home.
    const Case cases[] = {
        {"/saves/here", "/xdg", "/home/hen", "/saves/here"},
        {"", "/xdg", "/home/hen", "/xdg/henloop"},
        {"", "/xdg/", "/home/hen", "/xdg/henloop"},
        {"", "relative/xdg", "/home/hen", "/home/hen/.local/share/henloop"},
        {"", "", "/home/hen", "/home/hen/.local/share/henloop"},
        {"", nullptr, "/home/hen", "/home/hen/.local/share/henloop"},
        {"", nullptr, nullptr, nullptr},
        {"", "", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.overrideDir) + " | " + (c.xdg ? c.xdg : "(unset)") + " | " +
                     (c.home ? c.home : "(unset)"));
        auto chosen = DataDir::choose(c.overrideDir, c.xdg, c.home);
        if (c.expected == nullptr) {
            EXPECT_FALSE(chosen.has_value());
        } else {
            // ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(chosen.has_value());
            EXPECT_EQ(*chosen, std::filesystem::path(c.expected));
        }
    }
}

TEST(DataDir, CreatesMissingFoldersOwnerOnly) {
    TempFolder dir;
    const auto wanted = dir / "a" / "b" / "saves";
    auto resolved = DataDir::resolve(wanted.string());
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(*resolved, wanted);
    for (const auto& made : {dir / "a", dir / "a" / "b", wanted}) {
        struct stat info{};
        ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
    }
    // An existing folder is used as it is.
    EXPECT_EQ(DataDir::resolve(wanted.string()), resolved);
}

TEST(DataDir, UsesXdgDataHomeFromTheEnvironment) {
    TempFolder dir;
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; before is afterwards only
    // tested for null, which tells unset from empty.
    std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    auto resolved = DataDir::resolve();
    // Restored ahead of the assertions, since a failing ASSERT returns at once and would leave the
    // variable naming a deleted folder.
    if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(*resolved, dir / "henloop");
    EXPECT_TRUE(std::filesystem::is_directory(*resolved));
}

TEST(DataDir, FileInTheWayIsAnError) {
    TempFolder dir;
    writeFile(dir / "blocked", "not a folder");
    LogCapture log;
    EXPECT_FALSE(DataDir::resolve((dir / "blocked" / "saves").string()).has_value());
    EXPECT_EQ(log.atLeast(LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace hl

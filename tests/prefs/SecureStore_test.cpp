/*
 * Runs SecureStore against real files: typed values survive reopening, the files show no plain
 * text, and unusable files are set aside instead of being overwritten. The damage tests share one
 * path: a store in an inner scope saves values, the test alters the bytes on disk, and a new store
 * on the same folder shows what is left. Warnings come from opening, so the LogCapture must be
 * created before that new store. expectRefusedStore opens the damaged folder itself, so its
 * callers must not open it first.
 */
#include "platform/prefs/SecureStore.h"

#include <climits>
#include <functional>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "prefs/PrefsTestSupport.h"
#include "support/CaseNames.h"

namespace hl {
namespace {

using test::LogCapture;
using test::NameOf;
using test::PrintTo;  // table cases print as their name
using test::readFile;
using test::TempFolder;
using test::writeFile;
using ::testing::HasSubstr;

// The length is explicit because construction from a plain pointer would stop at the NUL after
// "a". Ten takes in the literal's own terminator, so the value ends in a NUL as well.
const std::string kBinaryText("a\0b\xff\xfe end", 10);  // embedded NUL and invalid UTF-8

// EXPECT is used because ASSERT returns without a value and compiles only in void functions. The
// mask drops the file type but keeps setuid, setgid and sticky, so a comparison with 0600 is
// exact.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat info{};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Saves values at the edges: both int limits, both bools, an empty string and binary text. A
// failed ASSERT leaves only this function, and the calling test runs on.
void fillGameKeys(SecureStore& store) {
    ASSERT_TRUE(store.setInt("inGame.saveMapid", 7));
    ASSERT_TRUE(store.setInt("inGame.tempLife", -1));
    ASSERT_TRUE(store.setInt("min", INT_MIN));
    ASSERT_TRUE(store.setInt("max", INT_MAX));
    ASSERT_TRUE(store.setBool("newbie", false));
    ASSERT_TRUE(store.setBool("inGame.ending", true));
    ASSERT_TRUE(store.setString("inGame.remainChicken", "0 1 3 4"));
    ASSERT_TRUE(store.setString("empty", ""));
    ASSERT_TRUE(store.setString("binary", kBinaryText));
}

TEST(SecureStore, FreshFolderGivesDefaultsAndWritesNothing) {
    TempFolder dir;
    LogCapture log;
    SecureStore store(dir.path());
    EXPECT_EQ(store.getInt("inGame.saveMapid", 0), 0);
    EXPECT_EQ(store.getInt("inGame.tempLife", 9), 9);
    EXPECT_TRUE(store.getBool("newbie", true));
    EXPECT_EQ(store.getString("inGame.remainChicken", "0 1 2 3 4"), "0 1 2 3 4");
    EXPECT_TRUE(store.entries().empty());
    // Not even a key file may appear, since opening and reading must leave the folder as it was.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_TRUE(log.warnings().empty());
}

TEST(SecureStore, ValuesSurviveReopeningWithTheirTypes) {
    TempFolder dir;
    LogCapture log;
    {
        SecureStore store(dir.path());
        fillGameKeys(store);
        ASSERT_TRUE(store.setInt("inGame.saveMapid", 8));  // the last write wins
    }
    SecureStore store(dir.path());
    EXPECT_EQ(store.getInt("inGame.saveMapid", 0), 8);
    EXPECT_EQ(store.getInt("inGame.tempLife", 9), -1);
    EXPECT_EQ(store.getInt("min", 0), INT_MIN);
    EXPECT_EQ(store.getInt("max", 0), INT_MAX);
    EXPECT_FALSE(store.getBool("newbie", true));
    EXPECT_TRUE(store.getBool("inGame.ending", false));
    EXPECT_EQ(store.getString("inGame.remainChicken", "x"), "0 1 3 4");
    EXPECT_EQ(store.getString("empty", "x"), "");
    EXPECT_EQ(store.getString("binary", "x"), kBinaryText);
    EXPECT_EQ(store.getInt("absent", 42), 42);

    // The whole map is compared so that an extra key fails too, which the single reads above would
    // not notice. "inGame.saveMapid" is 8 because the later write replaced the 7 from
    // fillGameKeys.
    std::map<std::string, PrefValue> expected{
        {"binary", kBinaryText},         {"empty", std::string()},
        {"inGame.ending", true},         {"inGame.remainChicken", std::string("0 1 3 4")},
        {"inGame.saveMapid", 8},         {"inGame.tempLife", -1},
        {"max", INT_MAX},                {"min", INT_MIN},
        {"newbie", false},
    };
    EXPECT_EQ(store.entries(), expected);
    EXPECT_TRUE(log.warnings().empty());
}

TEST(SecureStore, ReadingAnotherTypeGivesTheDefault) {
    TempFolder dir;
    SecureStore store(dir.path());
    // The values look convertible on purpose: the int 1 must not be read as true or "1", nor the
    // string "1" as 1.
    ASSERT_TRUE(store.setInt("int", 1));
    ASSERT_TRUE(store.setBool("bool", true));
    ASSERT_TRUE(store.setString("string", "1"));

    EXPECT_EQ(store.getString("int", "def"), "def");
    EXPECT_FALSE(store.getBool("int", false));
    EXPECT_EQ(store.getInt("bool", 5), 5);
    EXPECT_EQ(store.getString("bool", "def"), "def");
    EXPECT_EQ(store.getInt("string", 5), 5);
    EXPECT_FALSE(store.getBool("string", false));

    // A set of another type replaces the value and its type.
    ASSERT_TRUE(store.setString("int", "now text"));
    SecureStore reopened(dir.path());
    EXPECT_EQ(reopened.getInt("int", -7), -7);
    EXPECT_EQ(reopened.getString("int", ""), "now text");
}

TEST(SecureStore, FilesRevealNeitherKeysNorValues) {
    TempFolder dir;
    {
        SecureStore store(dir.path());
        fillGameKeys(store);
        ASSERT_TRUE(store.setString("inGame.secretWord", "featherduster"));
    }
    const std::vector<std::string> plain{"inGame", "saveMapid", "remainChicken", "newbie", "secretWord",
                                         "featherduster", "0 1 3 4", kBinaryText};
    // Scans whatever lies in the folder instead of two named files, so a leftover temporary file
    // would be caught too.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        std::string bytes = readFile(entry.path());
        for (const auto& text : plain)
            EXPECT_EQ(bytes.find(text), std::string::npos) << entry.path() << " shows \"" << text << '"';
    }
}

TEST(SecureStore, KeyAndStoreFilesAreOwnerOnly) {
    TempFolder dir;
    SecureStore store(dir.path());
    ASSERT_TRUE(store.setBool("inGame.BGM", false));
    EXPECT_EQ(modeOf(store.keyPath()), 0600u);
    EXPECT_EQ(modeOf(store.storePath()), 0600u);
    EXPECT_EQ(std::filesystem::file_size(store.keyPath()), 32u);

    // The key is drawn once per install, not on every save.
    std::string key = readFile(store.keyPath());
    ASSERT_TRUE(store.setBool("inGame.BGM", true));
    SecureStore reopened(dir.path());
    // A save after reopening has to reuse the key read from disk; drawing another would change the
    // bytes compared below.
    ASSERT_TRUE(reopened.setBool("inGame.SFX", true));
    EXPECT_EQ(readFile(store.keyPath()), key);
}

TEST(SecureStore, TwoInstallsDrawDifferentKeys) {
    TempFolder a, b;
    SecureStore storeA(a.path()), storeB(b.path());
    // Both sets are needed, because a fresh store has no key file yet and readFile would give two
    // equal empty strings.
    ASSERT_TRUE(storeA.setInt("k", 1));
    ASSERT_TRUE(storeB.setInt("k", 1));
    EXPECT_NE(readFile(storeA.keyPath()), readFile(storeB.keyPath()));
}

// After a store file is refused: one warning naming it, defaults, the
// refused bytes kept aside, and a fresh store from the next set on.
void expectRefusedStore(const TempFolder& dir, const std::string& refusedBytes, const LogCapture& log) {
    // Opening triggers the refusal, so log must already be capturing, and no other store may have
    // opened the folder since its bytes were changed.
    SecureStore store(dir.path());
    auto lines = log.warnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_THAT(lines[0].text, HasSubstr(store.storePath().string()));
    EXPECT_EQ(store.getInt("inGame.saveMapid", -3), -3);
    EXPECT_EQ(store.getString("inGame.remainChicken", "0 1 2 3 4"), "0 1 2 3 4");
    EXPECT_TRUE(store.entries().empty());
    // The refused file is moved, not copied: its old name stays free until the next set.
    EXPECT_FALSE(std::filesystem::exists(store.storePath()));
    EXPECT_EQ(readFile(dir / "secure.store.corrupt"), refusedBytes);

    ASSERT_TRUE(store.setInt("inGame.tempLife", 4));
    SecureStore reopened(dir.path());
    EXPECT_EQ(reopened.entries(), (std::map<std::string, PrefValue>{{"inGame.tempLife", 4}}));
    // The count is still one, so neither the save nor the reopening warned again.
    EXPECT_EQ(log.warnings().size(), 1u);
}

// One way to spoil a sealed store file; apply edits the bytes in place, and the name labels the
// test case.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
};

class SecureStoreDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(SecureStoreDamage, IsRefusedOnceAndKeptAside) {
    TempFolder dir;
    {
        SecureStore store(dir.path());
        fillGameKeys(store);
    }
    std::string bytes = readFile(dir / SecureStore::kStoreFile);
    GetParam().apply(bytes);
    writeFile(dir / SecureStore::kStoreFile, bytes);
    LogCapture log;
    expectRefusedStore(dir, bytes, log);
}

// A negative position counts from the end: -1 in a file of 100 bytes gives index 99. XOR with 0x01
// changes the byte whatever it held, so the damage is never a no-op. The position must lie inside
// the file.
auto flipAt(std::ptrdiff_t fromStart) {
    return [fromStart](std::string& b) {
        std::size_t at = fromStart >= 0 ? static_cast<std::size_t>(fromStart) : b.size() + fromStart;
        b[at] = static_cast<char>(b[at] ^ 0x01);
    };
}

// The flips keep the length and change one bit, while the remaining cases change the length: one
// byte less, one byte more, 20 bytes and none. The flip at 40 needs a store longer than that, so
// the test saves the full set of game keys first.
INSTANTIATE_TEST_SUITE_P(
    Bytes, SecureStoreDamage,
    ::testing::Values(Damage{"Magic", flipAt(0)}, Damage{"Version", flipAt(4)}, Damage{"Nonce", flipAt(10)},
                      Damage{"Ciphertext", flipAt(40)}, Damage{"Tag", flipAt(-1)},
                      Damage{"Truncated", [](std::string& b) { b.resize(b.size() - 1); }},
                      Damage{"TooShort", [](std::string& b) { b.resize(20); }},
                      Damage{"Extended", [](std::string& b) { b.push_back('\0'); }},
                      Damage{"Empty", [](std::string& b) { b.clear(); }}),
    NameOf{});

TEST(SecureStore, StoreSealedWithAnotherInstallsKeyIsRefused) {
    TempFolder mine, theirs;
    {
        SecureStore store(mine.path());
        ASSERT_TRUE(store.setInt("inGame.saveMapid", 1));
        SecureStore other(theirs.path());
        ASSERT_TRUE(other.setInt("inGame.saveMapid", 9));
    }
    // The foreign file is intact, so the refusal can only come from the key that does not match
    // it.
    std::string foreign = readFile(theirs / SecureStore::kStoreFile);
    writeFile(mine / SecureStore::kStoreFile, foreign);
    LogCapture log;
    expectRefusedStore(mine, foreign, log);
}

TEST(SecureStore, StoreWithoutItsKeyIsRefused) {
    TempFolder dir;
    {
        SecureStore store(dir.path());
        fillGameKeys(store);
    }
    std::filesystem::remove(dir / SecureStore::kKeyFile);
    std::string bytes = readFile(dir / SecureStore::kStoreFile);
    LogCapture log;
    expectRefusedStore(dir, bytes, log);
    // The helper has saved and reopened by now, so a new key must stand where the old one was
    // removed.
    EXPECT_EQ(std::filesystem::file_size(dir / SecureStore::kKeyFile), 32u);
}

class SecureStoreBadKey : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SecureStoreBadKey, IsReplacedWithOneWarning) {
    TempFolder dir;
    {
        SecureStore store(dir.path());
        fillGameKeys(store);
    }
    const std::string badKey(GetParam(), 'k');
    writeFile(dir / SecureStore::kKeyFile, badKey);
    // Read before the store is opened, because opening moves the file away.
    const std::string sealed = readFile(dir / SecureStore::kStoreFile);

    LogCapture log;
    SecureStore store(dir.path());
    auto lines = log.warnings();
    // Two files are set aside here, yet there is a single warning, and it names the key file.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_THAT(lines[0].text, HasSubstr(store.keyPath().string()));
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(readFile(dir / "secure.key.corrupt"), badKey);
    // The old store cannot be opened without its key; it is kept aside too.
    EXPECT_EQ(readFile(dir / "secure.store.corrupt"), sealed);

    ASSERT_TRUE(store.setString("inGame.remainChicken", "2"));
    EXPECT_EQ(std::filesystem::file_size(store.keyPath()), 32u);
    EXPECT_EQ(modeOf(store.keyPath()), 0600u);
    SecureStore reopened(dir.path());
    EXPECT_EQ(reopened.getString("inGame.remainChicken", ""), "2");
    EXPECT_EQ(log.warnings().size(), 1u);
}

// The lengths surround the valid 32 bytes: empty, one short, one over and twice the size.
INSTANTIATE_TEST_SUITE_P(Sizes, SecureStoreBadKey, ::testing::Values(0u, 31u, 33u, 64u));

TEST(SecureStore, BadKeyWithoutStoreStartsCleanly) {
    TempFolder dir;
    writeFile(dir / SecureStore::kKeyFile, "short");
    LogCapture log;
    SecureStore store(dir.path());
    EXPECT_EQ(log.warnings().size(), 1u);
    // With no store file to refuse, the bad key must not leave an aside copy of one.
    EXPECT_FALSE(std::filesystem::exists(store.storePath().string() + ".corrupt"));
    ASSERT_TRUE(store.setInt("debug.startChicken", 3));
    EXPECT_EQ(SecureStore(dir.path()).getInt("debug.startChicken", 0), 3);
}

TEST(SecureStore, FailedSaveIsReportedAndValueKeptForTheRun) {
    TempFolder dir;
    const std::filesystem::path gone = dir / "removed";
    std::filesystem::create_directory(gone);
    // Opened while the folder still exists, so the save is what fails. The removal below works
    // only on an empty folder, which holds because opening writes nothing.
    SecureStore store(gone);
    std::filesystem::remove(gone);

    LogCapture log;
    EXPECT_FALSE(store.setInt("inGame.saveMapid", 2));
    EXPECT_EQ(store.getInt("inGame.saveMapid", 0), 2);
    auto lines = log.atLeast(LogLevel::Error);
    // Stops the test before lines[0] is read from an empty list; how many errors are logged is
    // left open.
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines[0].text, HasSubstr(gone.string()));
}

}  // namespace
}  // namespace hl

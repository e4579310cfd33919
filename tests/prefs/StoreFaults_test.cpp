// The data folder's files under faults that are not the game's doing: links
// and leftovers planted under the names the game writes, a store or key that
// cannot be read, damage that comes back, and saves the disk refuses.
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/PlainStore.h"
#include "platform/prefs/SecureStore.h"
#include "prefs/PrefsTestSupport.h"
#include "support/CaseNames.h"

namespace hl {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::NameOf;
using test::PrintTo;  // table cases print as their name
using test::readFile;
using test::TempFolder;
using test::writeFile;
using ::testing::HasSubstr;

constexpr const char* kVictimText = "a file of the player's\n";

unsigned modeOf(const fs::path& path) {
    struct stat info{};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

bool isLink(const fs::path& path) {
    struct stat info{};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A file outside the data folder that a link planted inside it points at.
struct Victim {
    TempFolder elsewhere;
    fs::path path = elsewhere / "victim.txt";
    Victim() {
        writeFile(path, kVictimText);
        ::chmod(path.c_str(), 0644);
    }
    void expectUntouched() const {
        EXPECT_EQ(readFile(path), kVictimText);
        EXPECT_EQ(modeOf(path), 0644u);
    }
};

// Each file the game replaces, and a set on running stores that writes it.
struct Written {
    const char* name;
    const char* file;  // in the data folder
    std::function<void(SecureStore&)> before;  // brings the folder to the moment of that write
    std::function<bool(SecureStore&, PlainStore&)> write;
};

const Written kWritten[] = {
    {"Store", "secure.store", [](SecureStore& s) { EXPECT_TRUE(s.setInt("inGame.saveMapid", 1)); },
     [](SecureStore& s, PlainStore&) { return s.setInt("inGame.saveMapid", 4); }},
    {"Key", "secure.key", [](SecureStore&) {},  // the first set of an install draws the key
     [](SecureStore& s, PlainStore&) { return s.setInt("inGame.saveMapid", 4); }},
    {"Settings", "prefs.json", [](SecureStore&) {}, [](SecureStore&, PlainStore& p) { return p.setInt("Mute", 1); }},
};

class PlantedTemporary : public ::testing::TestWithParam<Written> {};

// A link planted under the temporary name while the game runs is removed,
// never written through: the file it points at keeps its bytes and mode.
TEST_P(PlantedTemporary, LinkIsNotFollowed) {
    TempFolder dir;
    Victim victim;
    const fs::path temp = dir / (std::string(GetParam().file) + ".tmp");
    SecureStore store(dir.path());
    PlainStore settings(dir.path());
    GetParam().before(store);
    fs::create_symlink(victim.path, temp);

    EXPECT_TRUE(GetParam().write(store, settings));
    victim.expectUntouched();
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    EXPECT_FALSE(isLink(dir / GetParam().file));
    EXPECT_EQ(modeOf(dir / GetParam().file), 0600u);
}

TEST_P(PlantedTemporary, LeftoverIsRemovedAtStart) {
    TempFolder dir;
    Victim victim;
    const fs::path temp = dir / (std::string(GetParam().file) + ".tmp");
    fs::create_symlink(victim.path, temp);
    LogCapture log;
    SecureStore store(dir.path());
    PlainStore settings(dir.path());
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    victim.expectUntouched();

    writeFile(temp, "half a save from a crash");  // a plain leftover goes the same way
    SecureStore again(dir.path());
    PlainStore settingsAgain(dir.path());
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    EXPECT_TRUE(log.warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, PlantedTemporary, ::testing::ValuesIn(kWritten), NameOf{});

// Makes a file unreadable and back. Permissions do not stop root, so a root
// run puts a folder in its place instead (reading it fails the same way).
class Unreadable {
public:
    explicit Unreadable(fs::path path) : path_(std::move(path)), kept_(path_.string() + ".kept") {
        if (::geteuid() != 0) {
            ::chmod(path_.c_str(), 0);
        } else {
            fs::rename(path_, kept_);
            fs::create_directory(path_);
        }
    }
    void restore() {
        if (::geteuid() != 0) {
            ::chmod(path_.c_str(), 0600);
        } else {
            fs::remove(path_);
            fs::rename(kept_, path_);
        }
    }
    std::string bytes() const { return readFile(::geteuid() != 0 ? path_ : kept_); }

private:
    fs::path path_;
    fs::path kept_;
};

struct ReadFault {
    const char* name;
    const char* file;
};

class UnreadableStore : public ::testing::TestWithParam<ReadFault> {};

// What cannot be read may be a sound save: it stays as it is, the run goes on
// from defaults without saving over it, and once readable again it is all there.
TEST_P(UnreadableStore, IsLeftInPlaceAndNothingIsSaved) {
    TempFolder dir;
    {
        SecureStore store(dir.path());
        ASSERT_TRUE(store.setInt("inGame.saveMapid", 7));
        ASSERT_TRUE(store.setString("inGame.remainChicken", "0 1 4"));
    }
    const std::string storeBytes = readFile(dir / SecureStore::kStoreFile);
    const std::string keyBytes = readFile(dir / SecureStore::kKeyFile);
    Unreadable fault(dir / GetParam().file);

    LogCapture log;
    {
        SecureStore store(dir.path());
        EXPECT_FALSE(store.saving());
        EXPECT_EQ(store.getInt("inGame.saveMapid", 0), 0);
        auto lines = log.warnings();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_THAT(lines[0].text, HasSubstr((dir / GetParam().file).string()));

        EXPECT_FALSE(store.unsavedProgress());
        EXPECT_FALSE(store.setInt("inGame.saveMapid", 2));
        EXPECT_EQ(store.getInt("inGame.saveMapid", 0), 2);  // the run plays on in memory
        EXPECT_TRUE(store.unsavedProgress());
        EXPECT_THAT(store.lastError(), HasSubstr((dir / GetParam().file).string()));
    }
    for (const char* aside : {"secure.store.corrupt", "secure.key.corrupt"}) EXPECT_FALSE(fs::exists(dir / aside));
    fault.restore();
    EXPECT_EQ(readFile(dir / SecureStore::kStoreFile), storeBytes);
    EXPECT_EQ(readFile(dir / SecureStore::kKeyFile), keyBytes);
    SecureStore reopened(dir.path());
    EXPECT_TRUE(reopened.saving());
    EXPECT_EQ(reopened.getInt("inGame.saveMapid", 0), 7);
    EXPECT_EQ(reopened.getString("inGame.remainChicken", ""), "0 1 4");
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableStore,
                         ::testing::Values(ReadFault{"Store", SecureStore::kStoreFile},
                                           ReadFault{"Key", SecureStore::kKeyFile}),
                         NameOf{});

TEST(UnreadableSettings, AreLeftInPlaceAndNotSaved) {
    TempFolder dir;
    ASSERT_TRUE(PlainStore(dir.path()).setInt("Mute", 1));
    Unreadable fault(dir / PlainStore::kFileName);
    LogCapture log;
    {
        PlainStore settings(dir.path());
        EXPECT_EQ(settings.getInt("Mute", 0), 0);
        EXPECT_FALSE(settings.setInt("Mute", 0));
        EXPECT_THAT(settings.lastError(), HasSubstr(PlainStore::kFileName));
    }
    EXPECT_EQ(log.warnings().size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
    fault.restore();
    EXPECT_EQ(PlainStore(dir.path()).getInt("Mute", 0), 1);
}

// Damage that comes back does not wipe the copy kept from the last time: the
// newest is "<store>.corrupt", older ones move down, the oldest few are kept.
TEST(DamagedStore, EarlierCopiesAreKeptForAFewGenerations) {
    TempFolder dir;
    const int times = AtomicFile::kKeptCorrupt + 1;
    std::vector<std::string> damaged;
    for (int i = 0; i < times; ++i) {
        {
            SecureStore store(dir.path());
            ASSERT_TRUE(store.setInt("round", i));
        }
        std::string bytes = readFile(dir / SecureStore::kStoreFile);
        bytes.back() = static_cast<char>(bytes.back() ^ 0x01);
        writeFile(dir / SecureStore::kStoreFile, bytes);
        damaged.push_back(bytes);
        LogCapture log;
        SecureStore refused(dir.path());
        EXPECT_EQ(log.warnings().size(), 1u);
    }
    auto generation = [&dir](int n) {
        return dir / (std::string("secure.store.corrupt") + (n == 0 ? "" : "." + std::to_string(n)));
    };
    for (int n = 0; n < AtomicFile::kKeptCorrupt; ++n)
        EXPECT_EQ(readFile(generation(n)), damaged[static_cast<std::size_t>(times - 1 - n)]) << "generation " << n;
    EXPECT_FALSE(fs::exists(generation(AtomicFile::kKeptCorrupt)));
}

// Saves the disk refuses: the value is kept for the run, the set says no,
// and the reason names the file and the cause.
struct SaveFault {
    const char* name;
    const char* cause;  // part of the reason
    std::function<void(const fs::path& folder)> apply;
    std::function<void(const fs::path& folder)> undo;
};

// A full disk, as a write sees it: the file cannot grow past a few bytes.
void fillTheDisk(const fs::path&) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}
void freeTheDisk(const fs::path&) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

const SaveFault kSaveFaults[] = {
    {"FullDisk", "writing failed", fillTheDisk, freeTheDisk},
    {"ReadOnlyFolder", "creating the temporary file failed",
     [](const fs::path& folder) { ::chmod(folder.c_str(), 0500); },
     [](const fs::path& folder) { ::chmod(folder.c_str(), 0700); }},
    {"FolderGone", "creating the temporary file failed",
     [](const fs::path& folder) { fs::remove_all(folder); },
     [](const fs::path& folder) { fs::create_directory(folder); }},
};

class RefusedSave : public ::testing::TestWithParam<SaveFault> {};

TEST_P(RefusedSave, IsReportedWithItsReasonAndTheValueKept) {
    if (GetParam().name == std::string("ReadOnlyFolder") && ::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    TempFolder root;
    const fs::path dir = root / "data";
    fs::create_directory(dir);
    SecureStore store(dir);
    PlainStore settings(dir);
    ASSERT_TRUE(store.setInt("inGame.saveMapid", 1));

    LogCapture log;
    GetParam().apply(dir);
    const bool saved = store.setInt("inGame.saveMapid", 2);
    const bool settingSaved = settings.setInt("Mute", 1);
    GetParam().undo(dir);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(settingSaved);
    EXPECT_EQ(store.getInt("inGame.saveMapid", 0), 2);
    EXPECT_TRUE(store.unsavedProgress());
    EXPECT_TRUE(store.saving());  // the next set tries again
    EXPECT_THAT(store.lastError(), HasSubstr((dir / SecureStore::kStoreFile).string()));
    EXPECT_THAT(store.lastError(), HasSubstr(GetParam().cause));
    EXPECT_THAT(settings.lastError(), HasSubstr(GetParam().cause));
    ASSERT_FALSE(log.atLeast(LogLevel::Error).empty());
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_NE(entry.path().extension(), ".tmp") << "a failed save left " << entry.path();

    ASSERT_TRUE(store.setInt("inGame.saveMapid", 3));  // once the disk takes it again
    EXPECT_TRUE(store.lastError().empty());
    if (fs::exists(dir / SecureStore::kKeyFile)) {
        EXPECT_EQ(SecureStore(dir).getInt("inGame.saveMapid", 0), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusedSave, ::testing::ValuesIn(kSaveFaults), NameOf{});

// The log is appended to in the data folder; what is planted under its name
// (a link, a second name of another file) is refused, not written through.
struct LogPlant {
    const char* name;
    std::function<void(const fs::path& victim, const fs::path& log)> plant;
};

class PlantedLog : public ::testing::TestWithParam<LogPlant> {};

TEST_P(PlantedLog, IsNotWrittenThrough) {
    TempFolder dir;
    Victim victim;
    const fs::path logPath = dir / "henloop.log";
    GetParam().plant(victim.path, logPath);
    LogCapture capture;
    Log::openFile(logPath.string());
    Log::info("a line for the log");
    Log::openFile("");
    victim.expectUntouched();
    auto lines = capture.warnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].text, HasSubstr(logPath.string()));
}

INSTANTIATE_TEST_SUITE_P(
    Plants, PlantedLog,
    ::testing::Values(LogPlant{"Symlink", [](const fs::path& v, const fs::path& l) { fs::create_symlink(v, l); }},
                      LogPlant{"HardLink", [](const fs::path& v, const fs::path& l) { fs::create_hard_link(v, l); }}),
    NameOf{});

TEST(LogFile, IsCreatedOwnerOnlyAndAppended) {
    TempFolder dir;
    const fs::path logPath = dir / "henloop.log";
    for (const char* text : {"first run", "second run"}) {
        Log::openFile(logPath.string());
        Log::info("{}", text);
        Log::openFile("");
    }
    const std::string written = readFile(logPath);
    EXPECT_THAT(written, HasSubstr("first run"));
    EXPECT_THAT(written, HasSubstr("second run"));
    EXPECT_EQ(modeOf(logPath), 0600u);
}

}  // namespace
}  // namespace hl

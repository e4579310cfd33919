// A child process saves in a tight loop and is killed with SIGKILL at many
// different moments. Whatever instant the kill lands on, the store it leaves
// must open cleanly with a state the child actually saved.
#include "platform/prefs/SecureStore.h"

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "prefs/PrefsTestSupport.h"

namespace hl {
namespace {

using test::LogCapture;
using test::TempFolder;

// Each round saves "counter" = n and then "mirror" = n as text, so a saved
// state always has mirror equal to counter or one behind it.
[[noreturn]] void saveForever(const std::filesystem::path& folder, int startedPipe) {
    Log::setEcho(false);
    std::signal(SIGPIPE, SIG_IGN);  // a parent that stopped listening is no reason to stop saving
    SecureStore store(folder);
    int n = store.getInt("counter", 0);
    bool told = false;
    for (;;) {
        ++n;
        if (!store.setInt("counter", n) || !store.setString("mirror", std::to_string(n))) ::_exit(3);
        if (!told) {
            char byte = 1;
            [[maybe_unused]] ssize_t ignored = ::write(startedPipe, &byte, 1);
            told = true;
        }
    }
}

// Never leaves a saving child behind, even when an assertion ends the test early.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() {
        if (pid_ > 0) killAndReap();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int killAndReap() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_;
};

TEST(SecureStoreCrash, KillAtAnyMomentLeavesOldOrNewState) {
    TempFolder root;
    constexpr int kKills = 40;
    constexpr int kKillsPerFolder = 8;
    std::filesystem::path folder;
    int lastCounter = 0;

    for (int i = 0; i < kKills; ++i) {
        // Each folder's first kill does not wait for a save, so it also lands
        // while the key file and the first store are being created.
        const bool freshFolder = i % kKillsPerFolder == 0;
        if (freshFolder) {
            folder = root / ("install" + std::to_string(i / kKillsPerFolder));
            std::filesystem::create_directory(folder);
            lastCounter = 0;
        }
        SCOPED_TRACE("kill " + std::to_string(i));

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            saveForever(folder, fds[1]);
        }
        Child child(pid);
        ::close(fds[1]);
        if (!freshFolder) {
            char byte = 0;
            ASSERT_EQ(::read(fds[0], &byte, 1), 1) << "the child stopped before its first save";
        }
        ::close(fds[0]);
        ::usleep(static_cast<useconds_t>((i * 397) % 2500));
        int status = child.killAndReap();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own, status " << status;

        LogCapture log;
        SecureStore store(folder);
        EXPECT_TRUE(log.warnings().empty()) << log.warnings().front().text;
        EXPECT_FALSE(std::filesystem::exists(store.storePath().string() + ".corrupt"));
        EXPECT_FALSE(std::filesystem::exists(store.keyPath().string() + ".corrupt"));

        const int counter = store.getInt("counter", 0);
        const std::string mirror = store.getString("mirror", "none");
        EXPECT_GE(counter, lastCounter) << "a saved state was lost";
        if (counter == 0)
            EXPECT_EQ(mirror, "none");
        else if (counter == 1)
            EXPECT_TRUE(mirror == "1" || mirror == "none") << mirror;
        else
            EXPECT_TRUE(mirror == std::to_string(counter) || mirror == std::to_string(counter - 1))
                << "counter " << counter << " with mirror " << mirror;
        lastCounter = counter;
    }
}

}  // namespace
}  // namespace hl

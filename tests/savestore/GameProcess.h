#pragma once
// The game program as a child under the driver, with its answers read back
// line by line, for tests that need to stop it at a moment of their choosing
// or start it under a shell's limits.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace hl::test {

class GameProcess {
public:
    // shellPrefix runs before the game in the same shell (limits, traps).
    GameProcess(const std::string& args, const std::string& shellPrefix = "") {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            std::string cmd = shellPrefix + " exec " + std::string(HENLOOP_EXE) + " " + args;
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        toGame_ = in[1];
        fromGame_ = out[0];
    }
    ~GameProcess() {
        if (pid_ > 0) kill();
        if (toGame_ >= 0) ::close(toGame_);
        if (fromGame_ >= 0) ::close(fromGame_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    int output() const { return fromGame_; }

    bool send(const std::string& line) {
        std::string l = line + "\n";
        const char* p = l.data();
        std::size_t left = l.size();
        while (left > 0) {
            ssize_t n = ::write(toGame_, p, left);
            if (n <= 0) return false;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        return true;
    }

    // Reads what is there (waiting up to timeoutMs for something) and returns
    // the whole lines completed by it. Empty at end of output or on timeout.
    std::vector<std::string> readLines(int timeoutMs) {
        std::vector<std::string> lines;
        pollfd p{fromGame_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return lines;
        char buffer[4096];
        ssize_t n = ::read(fromGame_, buffer, sizeof buffer);
        if (n <= 0) {
            ended_ = true;
            return lines;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = pending_.find('\n')) != std::string::npos;) {
            lines.push_back(pending_.substr(0, nl));
            pending_.erase(0, nl + 1);
        }
        return lines;
    }
    bool ended() const { return ended_; }

    // The answer to one command sent now (the next line out).
    std::string ask(const std::string& line, int timeoutMs = 20000) {
        if (!send(line)) return {};
        while (!ended_) {
            auto lines = readLines(timeoutMs);
            if (lines.empty() && !ended_) return {};
            for (auto& l : lines) queued_.push_back(l);
            if (!queued_.empty()) {
                std::string first = queued_.front();
                queued_.erase(queued_.begin());
                return first;
            }
        }
        return {};
    }

    // SIGKILL and reap; the status as waitpid gives it.
    int kill() {
        ::kill(pid_, SIGKILL);
        return wait();
    }
    int wait() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int toGame_ = -1;
    int fromGame_ = -1;
    std::string pending_;
    std::vector<std::string> queued_;
    bool ended_ = false;
};

}  // namespace hl::test

#pragma once
// The game program as a child under the headless driver, talked to one
// command at a time: a test can step until the game reaches a moment
// (the chicken in the air, dead, at the goal) and then look at it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hl::test {

class DrivenGame {
public:
    explicit DrivenGame(const std::vector<std::string>& args) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0) return;
        if (::pipe(fromChild) != 0) {
            ::close(toChild[0]);
            ::close(toChild[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            std::FILE* quiet = std::fopen("/dev/null", "w");
            if (quiet) ::dup2(::fileno(quiet), 2);
            ::close(toChild[0]);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::close(fromChild[1]);
            std::vector<char*> argv;
            std::string exe = HENLOOP_EXE;
            argv.push_back(exe.data());
            std::vector<std::string> copy = args;
            copy.insert(copy.end(), {"--screenshot-dir", HENLOOP_BINARY_DIR});  // the pictures stay in the build folder
            for (auto& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = ::fdopen(toChild[1], "w");
        out_ = ::fdopen(fromChild[0], "r");
    }

    ~DrivenGame() {
        if (in_) {
            std::fputs("{\"cmd\":\"quit\"}\n", in_);
            std::fclose(in_);
        }
        if (out_) std::fclose(out_);
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }

    DrivenGame(const DrivenGame&) = delete;
    DrivenGame& operator=(const DrivenGame&) = delete;

    bool running() const { return in_ && out_; }

    // One command, one answer; a dead or silent program answers null.
    nlohmann::json send(const nlohmann::json& command) {
        if (!running()) return nullptr;
        std::string line = command.dump() + "\n";
        if (std::fputs(line.c_str(), in_) < 0 || std::fflush(in_) != 0) return nullptr;
        std::string answer;
        char buf[65536];
        while (std::fgets(buf, sizeof buf, out_)) {
            answer += buf;
            if (!answer.empty() && answer.back() == '\n') break;
        }
        return nlohmann::json::parse(answer, nullptr, false);
    }

    nlohmann::json state() { return send({{"cmd", "state"}}); }
    void step(int frames = 1) { send({{"cmd", "step"}, {"frames", frames}}); }
    void key(const std::string& name, bool down) { send({{"cmd", "key"}, {"key", name}, {"down", down}}); }
    void tap(const std::string& name) {
        key(name, true);
        step();
        key(name, false);
    }
    bool screenshot(const std::string& path) { return send({{"cmd", "screenshot"}, {"path", path}}).value("ok", false); }

    // Steps one frame at a time until the state passes the check; the last
    // state seen, or null when the limit ran out first.
    nlohmann::json stepUntil(const std::function<bool(const nlohmann::json&)>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            nlohmann::json s = state();
            if (s.is_discarded() || s.is_null()) return nullptr;
            if (done(s)) return s;
            step();
        }
        return nullptr;
    }

private:
    pid_t pid_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
};

}  // namespace hl::test

#pragma once
// The headless driver: one JSON command per line in, one JSON answer per
// line out. Tests, benchmarks and tools play the game through it; the
// command set is documented in docs/DRIVER.md.
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace hl {

class Engine;
class Input;
class InputTape;

// What the driver needs from the running program beyond the engine.
struct DriverHost {
    std::function<void()> stepFrame;                           // run one frame
    std::function<nlohmann::json()> prefs;                     // every stored key, decoded
    std::function<bool(const std::string& key, const nlohmann::json& value, std::string& error)> setPref;
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    std::function<bool(const std::string& objectName, std::string& error)> click;
    std::function<bool(const std::string& scene, const std::string& via, std::string& error)> loadVia;
};

class Driver {
public:
    Driver(Engine& engine, Input& input, InputTape& tape, DriverHost host);

    // Extra sections of the state answer ("game", "player", "statics", ...).
    using StateSection = std::function<nlohmann::json()>;
    void addStateSection(const std::string& name, StateSection section) { sections_[name] = std::move(section); }
    // A section that only observes (what the sound does): shown in state, left
    // out of the hash, so watching it never moves a recording's final hash.
    void addWatchSection(const std::string& name, StateSection section) { watchSections_[name] = std::move(section); }

    // Extra commands ({"cmd":NAME,...}); the handler answers the whole command.
    using Command = std::function<nlohmann::json(const nlohmann::json& command)>;
    void addCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

    // The UI layer presses its buttons for the "click" command.
    void setClickHandler(std::function<bool(const std::string&, std::string&)> fn) { host_.click = std::move(fn); }
    // {"cmd":"load","scene":S,"via":V}: the game enters S the way it does itself.
    void setLoadViaHandler(std::function<bool(const std::string&, const std::string&, std::string&)> fn) {
        host_.loadVia = std::move(fn);
    }

    // Handles one command line; the answer is one JSON object.
    nlohmann::json handle(const std::string& line);
    // Reads commands until quit or end of input.
    void run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }

    nlohmann::json state() const;
    std::uint64_t stateHash() const;

private:
    nlohmann::json find(const std::string& name) const;

    Engine& engine_;
    Input& input_;
    InputTape& tape_;
    DriverHost host_;
    std::map<std::string, StateSection> sections_;
    std::map<std::string, StateSection> watchSections_;
    std::map<std::string, Command> commands_;
    bool quit_ = false;
};

}  // namespace hl

#pragma once
// The program: parses options, opens the data folder and the stores, makes
// the engine and its services, starts the first scene and runs frames —
// in a window, headless as fast as possible, or under the driver.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/InputRecording.h"

namespace hl {

class AtlasPreload;
class Engine;
class Input;
class Renderer;
class SecureStore;
class PlainStore;
class Driver;
class SdlInputSource;

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Game code hooks in here: register components, add systems, add driver state.
    using Installer = std::function<void(GameApp&)>;
    void addInstaller(Installer fn) { installers_.push_back(std::move(fn)); }
    // Extra content checks for --validate: append "file: path: message" lines.
    using Validator = std::function<void(std::vector<std::string>& problems)>;
    void addValidator(Validator fn) { validators_.push_back(std::move(fn)); }
    // Run once the driver exists (to add state sections).
    void addLateInstaller(Installer fn) { lateInstallers_.push_back(std::move(fn)); }

    int run();
    // Sets up as run() does and loads the start scene, but runs no loop: for
    // programs that drive the game in process (the fuzzers, the soak bot).
    bool startInProcess() { return setUp(); }

    Engine& engine() { return *engine_; }
    Input& input() { return *input_; }
    Renderer* renderer() { return renderer_.get(); }
    // The first scene's sprites, made on other threads while the window opens:
    // for the render system to take (null once taken, or when none was started).
    std::shared_ptr<AtlasPreload> takeAtlasPreload() { return std::move(atlasPreload_); }
    Driver* driver() { return driver_.get(); }
    const AppOptions& options() const { return options_; }
    const std::string& assetsDir() const { return assetsDir_; }
    std::string buildAssetsDir() const;  // generated assets (sounds) of this build

    // Keeps a service alive until the scenes are gone, then frees it before the engine.
    void own(std::shared_ptr<void> service) { owned_.push_back(std::move(service)); }

    // One frame (the driver's step, the headless loop and the window loop all come here).
    void stepFrame();

private:
    bool setUp(bool startScene = true);
    int runHeadless();
    int runWindow();
    int runDrive();
    int runValidate();
    std::string findAssets() const;

    AppOptions options_;
    std::string assetsDir_;
    std::string dataDir_;
    std::unique_ptr<SecureStore> secure_;
    std::unique_ptr<PlainStore> plain_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Input> input_;
    std::shared_ptr<AtlasPreload> atlasPreload_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlInputSource> sdlInput_;
    std::unique_ptr<Driver> driver_;
    InputTape tape_;
    std::vector<Installer> installers_;
    std::vector<Installer> lateInstallers_;
    std::vector<Validator> validators_;
    std::vector<std::shared_ptr<void>> owned_;
    double frameStep_ = 1.0 / 60.0;
    double windowDelta_ = 1.0 / 60.0;
};

}  // namespace hl

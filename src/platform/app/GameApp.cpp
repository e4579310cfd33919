/*
 * Builds the running program from its options, runs it in one of four ways and takes it down
 * again. setUp opens the data folder and stores, makes the engine, renderer and driver, calls the
 * game's installers and loads the first scene; later steps lean on earlier ones, so their order
 * matters. run then validates content, obeys the driver, runs headless or runs a window. The three
 * that play share stepFrame, which feeds replayed input, ticks the engine and presents. The tape,
 * the clock's frame number and the options tie these parts together.
 */
#include "platform/app/GameApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/app/Driver.h"
#include "platform/app/ScreenshotTarget.h"
#include "platform/app/SdlInputSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/level/ContentValidator.h"
#include "platform/level/LevelComponents.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/WindowRenderer.h"
#include "platform/view/AtlasPreload.h"
#include "platform/view/RenderSystem.h"

#ifndef HENLOOP_SOURCE_ASSETS
// Used when the build does not set a path; being relative, it is looked up from the working
// directory.
#define HENLOOP_SOURCE_ASSETS "assets"
#endif
#ifndef HENLOOP_BUILD_ASSETS
#define HENLOOP_BUILD_ASSETS "assets"
#endif

namespace hl {

namespace fs = std::filesystem;

constexpr PixelSize kWindowSize{1280, 720};  // the window a start opens

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    // The driver goes first: it holds references to the engine, input and tape, and its callbacks
    // point back to this object.
    driver_.reset();
    // setUp can fail before the engine is made, so it may be null here.
    if (engine_) engine_->clearScenes();  // objects may still use services while they go
    while (!owned_.empty()) owned_.pop_back();  // services, newest first
    // The engine goes before the input because it was handed a bare pointer to it as a system.
    engine_.reset();
    input_.reset();
    renderer_.reset();
    sdlInput_.reset();
    // The stores themselves are members freed after this body ends, so the global pointers to them
    // are taken back first.
    Preferences::install(nullptr, nullptr);
    Log::openFile("");
}

// An explicit option wins unchecked, then a folder beside the program, then the path fixed at
// build time.
std::string GameApp::findAssets() const {
    if (!options_.assetsDir.empty()) return options_.assetsDir;
    std::error_code ec;
    // This link exists on Linux. Elsewhere the call sets ec instead of throwing, and the build
    // path is used.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        // Looking for a scene file, not just a folder, keeps an unrelated "assets" folder beside
        // the program from being picked.
        if (fs::is_regular_file(beside / "scenes" / "Title.json", ec)) return beside.string();
    }
    return HENLOOP_SOURCE_ASSETS;
}

std::string GameApp::buildAssetsDir() const { return HENLOOP_BUILD_ASSETS; }

// Each false return comes after a logged reason, and run turns it into exit code 1. What was made
// up to then stays in the members for the destructor. With startScene false, everything is
// prepared but no atlas is preloaded and no scene is loaded.
bool GameApp::setUp(bool startScene) {
    auto data = DataDir::resolve(options_.dataDir);
    if (!data) {
        Log::error("no folder for saves could be made; use --data-dir DIR");
        return false;
    }
    // The folder is settled before the rest because the log file and both stores live in it.
    dataDir_ = data->string();
    Log::openFile((*data / "henloop.log").string());
    assetsDir_ = findAssets();

    // A replay carries the seed and the scene it was made with.
    std::optional<InputRecording> replay;
    if (!options_.replay.empty()) {
        replay = InputRecording::load(options_.replay);
        if (!replay) return false;
        // These replace the command line's values before the engine, the preload and a new
        // recording's header read them.
        options_.seed = replay->seed;
        options_.scene = replay->scene;
        // The recording can only switch this on; one without the flag leaves the command line's
        // choice as it is.
        if (replay->development) options_.development = true;
        frameStep_ = replay->frameStep;
        tape_.startReplay(*replay);
    } else {
        frameStep_ = options_.frameStep;
    }

    secure_ = std::make_unique<SecureStore>(*data);
    plain_ = std::make_unique<PlainStore>(*data);
    Preferences::install(secure_.get(), plain_.get());
    // The keys the recording was made with, before anything reads them.
    if (replay)
        for (const StoredKey& k : replay->prefs) {
            switch (k.type) {
                case StoredKey::Type::Int: secure_->setInt(k.key, k.intValue); break;
                case StoredKey::Type::Bool: secure_->setBool(k.key, k.boolValue); break;
                case StoredKey::Type::Text: secure_->setString(k.key, k.text); break;
            }
        }

    EngineConfig cfg;
    cfg.assetsDir = assetsDir_;
    cfg.dataDir = dataDir_;
    cfg.seed = options_.seed;
    cfg.headless = options_.headless;
#ifdef NDEBUG
    // With NDEBUG defined the option decides; without it the engine is always a development build.
    cfg.developmentBuild = options_.development;
#else
    cfg.developmentBuild = true;
#endif
    engine_ = std::make_unique<Engine>(cfg);
    input_ = std::make_unique<Input>();
    // Added before the installers run, so it comes ahead of the systems they add.
    engine_->addSystem(input_.get());
    engine_->layers().load(engine_->assetPath("engine/layers.json"));

    RendererOptions ro;
    ro.fontPath = options_.fontPath;
    PixelSize offscreenSize;
    // Read before the preload below, which needs the size to choose its density. "1920x1080"
    // passes, "1920" yields only one number and "8x8" is below the smallest side of 16. The option
    // has no effect without headless.
    if (options_.headless && !options_.offscreen.empty()) {
        int w = 0, h = 0;
        if (std::sscanf(options_.offscreen.c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 8192 ||
            h > 8192) {
            Log::error("--offscreen: expected WIDTHxHEIGHT, e.g. 1920x1080");
            return false;
        }
        offscreenSize = {w, h};
    }
    if (startScene) {
        // Opening a window and its GL context takes the main thread a while: the
        // atlases are read meanwhile, and the first scene's are given their pixels.
        AtlasPreload::Request preload;
        preload.assetsDir = assetsDir_;
        preload.scene = options_.scene;
        // Only a headless run without an offscreen size skips the pixels, as it gets the
        // NullRenderer.
        preload.rasterize = !options_.headless || !options_.offscreen.empty();
        preload.density = RenderSystem::densityFor(options_.headless ? offscreenSize : kWindowSize);
        preload.cacheFolder = AtlasPageCache::defaultFolder();
        atlasPreload_ = AtlasPreload::start(std::move(preload));
    }
    if (options_.headless) {
        if (!options_.offscreen.empty()) {
            auto offscreen = std::make_unique<OffscreenRenderer>(offscreenSize, ro);
            offscreen->setDrawOnDemand(true);  // only screenshots need the pixels
            renderer_ = std::move(offscreen);
        } else {
            renderer_ = std::make_unique<NullRenderer>();
        }
    } else {
        auto window = WindowRenderer::create(kWindowSize, ro);
        if (!window) {
            Log::error("no window could be opened (no display?); run with --headless to play without one");
            return false;
        }
        if (options_.fullscreen) window->setFullscreen(true);
        renderer_ = std::move(window);
        // Made only along with the window; runWindow relies on both being there.
        sdlInput_ = std::make_unique<SdlInputSource>();
    }

    // Comes after the replay's values were taken over, so a recording made over a replay carries
    // that replay's seed, scene and frame step.
    if (!options_.record.empty()) {
        InputRecording header;
        header.seed = options_.seed;
        header.scene = options_.scene;
        header.frameStep = frameStep_;
        header.development = options_.development;
        if (replay) header.prefs = replay->prefs;  // recorded over a replay: the same stored keys
        tape_.startRecording(header);
    }

    // Installers may use the engine, input and renderer, but driver() is still null. They register
    // the game's components, so the execution order is loaded after them and the first scene later
    // still.
    for (auto& install : installers_) install(*this);
    engine_->registry().loadExecutionOrder(engine_->assetPath("engine/execution_order.json"));

    // The callbacks capture this object, which is why the driver must not outlive it. click and
    // loadVia stay empty until someone sets them on the driver.
    DriverHost host;
    host.stepFrame = [this] { stepFrame(); };
    host.prefs = [this] {
        nlohmann::json secure = nlohmann::json::object();
        // Named copies of the key: clang does not let a lambda capture a structured binding.
        for (const auto& entry : secure_->entries()) {
            const std::string& k = entry.first;
            // Each stored value keeps its own type in the JSON, so a number, a flag and a text can
            // be told apart in the answer.
            std::visit([&](const auto& value) { secure[k] = value; }, entry.second);
        }
        return nlohmann::json{{"secure", secure}, {"plain", {{"Mute", plain_->getInt("Mute", 0)}}}};
    };
    host.setPref = [this](const std::string& key, const nlohmann::json& value, std::string& error) {
        // A value kept but not saved is an error with the store's reason (full disk, read-only folder).
        auto saved = [&error](bool ok, const std::string& why) {
            if (!ok) error = why.empty() ? std::string("the value was kept but could not be saved") : why;
            return ok;
        };
        // Only "Mute" given as an int goes to the plain store; every other key, and "Mute" given
        // as another type, goes to the secure one. The driver has already refused whole numbers
        // outside 32 bits, so the conversion to int keeps the value.
        if (key == "Mute" && value.contains("int") && value["int"].is_number_integer())
            return saved(plain_->setInt(key, value["int"].get<int>()), plain_->lastError());
        if (value.contains("int") && value["int"].is_number_integer())
            return saved(secure_->setInt(key, value["int"].get<int>()), secure_->lastError());
        if (value.contains("bool") && value["bool"].is_boolean())
            return saved(secure_->setBool(key, value["bool"].get<bool>()), secure_->lastError());
        if (value.contains("string") && value["string"].is_string())
            return saved(secure_->setString(key, value["string"].get<std::string>()), secure_->lastError());
        error = "the value does not match its type";
        return false;
    };
    host.screenshot = [this](const std::string& path, std::string& error) {
        // The cast gives null for the window and null renderers, which cannot save a picture here.
        auto* off = dynamic_cast<OffscreenRenderer*>(renderer_.get());
        if (!off) {
            error = "screenshots need --headless --offscreen WxH";
            return false;
        }
        ScreenshotTarget target =
            screenshotTarget(path, dataDir_, {options_.screenshotDirs.begin(), options_.screenshotDirs.end()});
        // An empty path means the target was refused, with the reason in its error.
        if (target.path.empty()) {
            error = target.error;
            return false;
        }
        if (!off->saveScreenshot(target.path)) {
            error = "could not write " + path;
            return false;
        }
        return true;
    };
    driver_ = std::make_unique<Driver>(*engine_, *input_, tape_, std::move(host));
    // Run after the driver exists and before the first scene loads, so sections and commands are
    // in place when play starts.
    for (auto& install : lateInstallers_) install(*this);

    if (!startScene) return true;
    engine_->scenes().loadNow(options_.scene);
    // loadNow's outcome is judged by the scene that is active afterwards, so a misspelt scene name
    // ends the start here.
    if (engine_->scenes().activeName() != options_.scene) {
        Log::error("cannot start: scene '{}' did not load", options_.scene);
        return false;
    }
    return true;
}

void GameApp::stepFrame() {
    std::int64_t next = engine_->clock().frame() + 1;
    // Replayed input must be in place before the tick that uses it. The clock still shows the last
    // finished frame, hence the + 1.
    tape_.feed(next, *input_);
    // Headless runs advance by the same step each frame, so the result does not depend on the
    // machine's speed. Otherwise the time measured by runWindow counts; under the driver without
    // headless nobody measures it and it stays at 1/60.
    engine_->tick(options_.headless ? frameStep_ : windowDelta_);
    if (renderer_) renderer_->present();
}

int GameApp::runHeadless() {
    std::int64_t frames = options_.frames;
    // An explicit frame count wins over the replay's length; -2 is used only inside this function.
    if (frames < 0 && tape_.replaying()) frames = -2;  // until the replay ends
    if (frames == -1) {
        Log::error("--headless without --drive needs --frames N or --replay FILE");
        return 2;
    }
    while (!engine_->quitRequested()) {
        // Compared with the clock, not with a count of steps, and checked before stepping: with
        // --frames 600 the loop stops once the clock shows 600.
        if (frames >= 0 && engine_->clock().frame() >= frames) break;
        if (frames == -2 && tape_.replayFinished(engine_->clock().frame())) break;
        stepFrame();
    }
    // The one result line on standard output, for comparing runs. Its hash is text for the same
    // reason as in the driver's state answer.
    std::cout << nlohmann::json{{"frame", engine_->clock().frame()}, {"scene", engine_->scenes().activeName()},
                                {"hash", std::to_string(driver_->stateHash())}}.dump()
              << std::endl;
    return 0;
}

int GameApp::runDrive() {
    driver_->run(std::cin, std::cout);
    // Failed commands are reported in their own answers, so the exit code stays 0.
    return 0;
}

int GameApp::runWindow() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!engine_->quitRequested()) {
        auto now = clock::now();
        // The first delta is close to zero because last was taken just before the loop.
        windowDelta_ = std::chrono::duration<double>(now - last).count();
        last = now;
        // The cast holds because run comes here only when not headless, and setUp then made a
        // WindowRenderer.
        auto* window = static_cast<WindowRenderer*>(renderer_.get());
        auto toCanvas = [&](Vec2 screen) {
            return renderer_->view(OrthoCamera{}).screenToCanvas(screen);
        };
        auto size = renderer_->outputSize();
        // Polled under the number stepFrame is about to run, so events taped now belong to the
        // coming frame.
        auto r = sdlInput_->poll(*input_, tape_, engine_->clock().frame() + 1, toCanvas, size.width, size.height);
        if (r.quit) break;
        if (r.toggleFullscreen) window->toggleFullscreen();
        stepFrame();
        // Checked after the step, so at least one frame runs even with --frames 0.
        if (options_.frames >= 0 && engine_->clock().frame() >= options_.frames) break;
    }
    return 0;
}

int GameApp::runValidate() {
    // Every scene and prefab is built once with problems collected, not logged.
    // Map components are engine parts: content may use them even if the game registered none.
    if (!engine_->registry().find("MapInstance")) registerLevelComponents(engine_->registry());
    auto& loader = engine_->loader();
    loader.clearProblems();
    loader.setCollectOnly(true);
    std::vector<std::string> lines;
    std::error_code ec;
    for (const char* folder : {"prefabs", "scenes"}) {
        std::vector<fs::path> files;
        // A missing folder sets ec and gives an empty loop, so it adds no problem of its own.
        for (const auto& entry : fs::directory_iterator(engine_->assetPath(folder), ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory order is not defined; sorting keeps the report the same from run to run.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            if (std::string(folder) == "prefabs") {
                auto o = loader.buildPrefab(f.stem().string());
                // The object was built only to be checked, so the whole tree is marked for
                // removal. A prefab that failed to build comes back null.
                if (o) o->markDestroyedTree();
            } else {
                // Lives for one file only, so no scene is checked among another's objects.
                Scene scratch(*engine_, f.stem().string());
                scratch.setStaged();
                loader.loadSceneFile(f.string(), scratch);
            }
        }
    }
    // Copied before clearProblems below wipes the loader's list.
    for (const auto& p : loader.problems()) lines.push_back(p.text());
    // Maps, atlases, animation files and sound recipes. Prefabs the maps build
    // were checked above: their own problems are not repeated.
    loader.clearProblems();
    for (const auto& p : ContentValidator(*engine_, buildAssetsDir()).run()) lines.push_back(p.text());
    loader.clearProblems();
    for (auto& v : validators_) v(lines);
    loader.setCollectOnly(false);
    for (const auto& l : lines) std::cout << l << "\n";
    std::cout << (lines.empty() ? "henloop: content is valid" : "henloop: " + std::to_string(lines.size()) + " problem(s)")
              << std::endl;
    // 0 for clean content and 1 for problems, so a build script can stop on it.
    return lines.empty() ? 0 : 1;
}

int GameApp::run() {
    if (options_.validate) {
        // Set before setUp, so checking content needs no display.
        options_.headless = true;
        if (!setUp(false)) return 1;
        return runValidate();
    }
    if (!setUp()) return 1;
    // The driver comes before headless, so both options together give a driven headless run.
    int code = options_.drive ? runDrive() : options_.headless ? runHeadless() : runWindow();
    if (!options_.screenshotAtExit.empty() && renderer_) {
        PixelImage img;
        std::string refused;
        if (auto* off = dynamic_cast<OffscreenRenderer*>(renderer_.get())) {
            // The target is checked before it is written, and a refusal is logged without changing
            // the exit code.
            if (mayReplaceWithScreenshot(options_.screenshotAtExit, refused)) off->saveScreenshot(options_.screenshotAtExit);
            else Log::error("{}", refused);
        } else if (renderer_->capture(img)) Log::info("screenshots of the window are saved with --headless --offscreen");
    }
    // Saved after the loop, when the last frame is known. A recording that cannot be written turns
    // even a good run into exit code 1.
    if (!options_.record.empty() && !tape_.finishRecording(options_.record, engine_->clock().frame())) code = 1;
    return code;
}

}  // namespace hl

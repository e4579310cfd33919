// The driver's command handler on one script of lines per input, answering
// into memory as it answers on stdout, over the whole game (seeds: scripts
// of every command under fuzz/seeds/driver).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzGame.h"
#include "platform/app/Driver.h"
#include "platform/app/InputRecording.h"
#include "platform/app/ScreenshotTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static hl::fuzz::FuzzGame game("scenes");
    // Frames cost real time: each input plays at most this many, however many it asks for.
    constexpr int kFramesPerInput = 240;
    int framesLeft = kFramesPerInput;
    hl::DriverHost host;
    host.stepFrame = [&] {
        if (framesLeft-- > 0) game.app->stepFrame();
    };
    host.prefs = [] { return nlohmann::json::object(); };
    host.setPref = [](const std::string&, const nlohmann::json&, std::string&) { return true; };
    host.screenshot = [&](const std::string& path, std::string& error) {
        hl::ScreenshotTarget t = hl::screenshotTarget(path, game.assets.root().parent_path() / "data", {});
        error = t.error;
        return !t.path.empty();
    };
    hl::InputTape tape;
    hl::Driver driver(game.app->engine(), game.app->input(), tape, host);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    driver.run(in, out);
    hl::Log::clearMemory();
    return 0;
}

/*
 * Declares the command line with CLI11 and fills an AppOptions. Each option writes straight into
 * its field, so one that is not given keeps the value the struct already holds. The result tells
 * the caller whether to go on: an empty optional means run, while a number, including 0, is the
 * exit code to stop with.
 */
#include "platform/app/AppOptions.h"

#include <cmath>
#include <cstdlib>

#include <CLI/CLI.hpp>

namespace hl {

std::optional<int> AppOptions::parse(int argc, char** argv, AppOptions& o) {
    CLI::App app{"henloop: five chickens, one power over time each, run and jump through four chapters."};
    app.add_flag("--headless", o.headless, "Run without a window or sound device, at a fixed frame step, as fast as possible");
    app.add_flag("--drive", o.drive, "Read one JSON command per line on stdin, answer one JSON line each on stdout");
    app.add_flag("--validate", o.validate, "Load every scene, prefab, map, atlas, animation and sound; print problems");
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
    app.add_flag("--dev", o.development, "Development build features (debug panels, test advert units)");
    app.add_option("--offscreen", o.offscreen, "With --headless: draw into an offscreen WxH image (for screenshots)");
    app.add_option("--data-dir", o.dataDir, "Folder for saves and the log (default $XDG_DATA_HOME/henloop)");
    app.add_option("--assets", o.assetsDir, "Asset folder (default: beside the binary, else the source tree's assets/)");
    app.add_option("--font", o.fontPath, "Korean font file to use instead of fontconfig's choice");
    // The option handles are kept so that, after parsing, a value the user typed can be told from
    // the default.
    auto* scene = app.add_option("--scene", o.scene, "Scene to start in (default Title)");
    auto* seed = app.add_option("--seed", o.seed, "Seed for every random choice (default 1)");
    app.add_option("--frames", o.frames, "Run this many frames, then exit");
    // "nan" reads as a number and passes any range check; it would freeze the game's clock.
    const CLI::Validator finite(
        [](std::string& text) {
            return std::isfinite(std::strtod(text.c_str(), nullptr)) ? std::string() : "expected a finite number";
        },
        "FINITE");
    app.add_option("--frame-step", o.frameStep, "Seconds per frame when headless (default 1/60)")
        ->check(finite)
        ->check(CLI::Range(0.001, 1.0));
    app.add_option("--screenshot-dir", o.screenshotDirs,
                   "Folder the driver's screenshot command may write into, besides the data folder (may repeat)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--record", o.record, "Write the input of every frame to this file");
    app.add_option("--replay", o.replay, "Play the input of a recording (its seed and scene win)");
    app.add_option("--screenshot", o.screenshotAtExit, "Save the last frame as PNG at exit (window or --offscreen)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports a help request through this exception too; exit() prints the fitting text
        // and returns 0 for help, nonzero for an error.
        return app.exit(e);
    }
    // Only count() can tell: "--seed 1" leaves the same value as no flag, yet seedGiven is true.
    o.sceneGiven = scene->count() > 0;
    o.seedGiven = seed->count() > 0;
    return std::nullopt;
}

}  // namespace hl

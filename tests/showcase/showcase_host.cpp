// The game program with the debug scenes installed on top, for the showcase
// test to spawn while the game's own registration may not install them yet
// (installing them twice is harmless).
#include "GameRegistration.h"
#include "debug/DebugInstall.h"
#include "platform/app/GameApp.h"

int main(int argc, char** argv) {
    hl::AppOptions options;
    if (auto code = hl::AppOptions::parse(argc, argv, options)) return *code;
    hl::GameApp app(options);
    hl::installGame(app);
    hl::installDebug(app);
    return app.run();
}

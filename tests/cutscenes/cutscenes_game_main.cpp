// The game program with the chapter cutscenes and the temple door installed;
// once the main program installs them too, this is the same game.
#include "GameRegistration.h"
#include "frontend/CutsceneInstall.h"
#include "platform/app/GameApp.h"

int main(int argc, char** argv) {
    hl::AppOptions options;
    if (auto code = hl::AppOptions::parse(argc, argv, options)) return *code;
    hl::GameApp app(options);
    hl::installGame(app);
    hl::installCutscenes(app);
    return app.run();
}

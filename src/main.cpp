// henloop: the program entry point. Everything the game is made of is
// registered by the installers in GameRegistration.
#include "GameRegistration.h"
#include "platform/app/GameApp.h"

int main(int argc, char** argv) {
    hl::AppOptions options;
    if (auto code = hl::AppOptions::parse(argc, argv, options)) return *code;
    hl::GameApp app(options);
    hl::installGame(app);
    return app.run();
}

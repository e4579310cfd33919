#include "GameRegistration.h"

#include "platform/app/GameApp.h"

namespace hl {

void installGame(GameApp& app) {
    (void)app;
}

}  // namespace hl

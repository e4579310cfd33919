#include "frontend/FrontendInstall.h"

#include "platform/app/GameApp.h"

namespace hl {

void installFrontend(GameApp&) {}

}  // namespace hl

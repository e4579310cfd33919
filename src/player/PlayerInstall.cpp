#include "player/PlayerInstall.h"

#include "platform/app/GameApp.h"

namespace hl {

void installPlayer(GameApp&) {}

}  // namespace hl

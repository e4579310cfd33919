#include "flow/AdvertInstall.h"

#include "platform/app/GameApp.h"

namespace hl {

void installAdverts(GameApp&) {}

}  // namespace hl

#include "flow/ServicesInstall.h"

#include "platform/app/GameApp.h"

namespace hl {

void installServices(GameApp&) {}

}  // namespace hl

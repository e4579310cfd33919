#include "flow/FlowInstall.h"

#include "platform/app/GameApp.h"

namespace hl {

void installFlow(GameApp&) {}

}  // namespace hl

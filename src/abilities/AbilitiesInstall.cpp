#include "abilities/AbilitiesInstall.h"

#include "platform/app/GameApp.h"

namespace hl {

void installAbilities(GameApp&) {}

}  // namespace hl

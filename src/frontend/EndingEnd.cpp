#include "frontend/EndingEnd.h"

#include "flow/PoolManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace hl {

void EndingEnd::onEnable() {
    // A timeline that holds its end may switch us on again; one scene change is enough.
    if (done_) return;
    done_ = true;
    PoolManager::ResetPool();
    engine().scenes().loadScene("ChickenSelectScene");
}

}  // namespace hl

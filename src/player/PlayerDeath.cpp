#include "player/PlayerDeath.h"

#include "flow/GameManager.h"
#include "flow/SaveKeys.h"
#include "platform/prefs/Preferences.h"

namespace hl {

void PlayerDeath::spendLife(GameManager& gm) {
    if (gm.isInfinityLife) {
        // Lives are not counted here, so a count left below 0 by an earlier
        // attempt must not end this one.
        gm.SceneReset();
        return;
    }
    gm.tempLife -= 1;
    Preferences::secure().setInt(SaveKeys::tempLife, gm.tempLife);
    if (gm.tempLife < 0) gm.LifeOver();
    else gm.SceneReset();
}

}  // namespace hl

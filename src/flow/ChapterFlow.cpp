/*
 * Ends a chapter in three steps: stores the target map id, takes the played chicken out of the
 * party and loads the cutscene scene.
 */
#include "flow/ChapterFlow.h"

#include "flow/GameManager.h"
#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Preferences.h"

namespace hl {

void ChapterFlow::EndChapter(int playedChicken) {
    Preferences::secure().setInt(SaveKeys::saveMapid, SceneController::targetMapId);
    // Without a GameManager only the party step is skipped.
    if (GameManager* gm = GameManager::Instance) gm->RemoveRemainChicken(playedChicken);
    engine().scenes().loadScene("CutScenes");
}

}  // namespace hl

/*
 * Keeps the GameManager's list of zoom areas in step with the player's trigger reports. Entering
 * adds this area and leaving takes one entry out, and after each change the manager is asked to
 * set the zoom again from the list.
 */
#include "flow/CameraZoomOut.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "flow/GameTags.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"

namespace hl {

void CameraZoomOut::describe(TypeBuilder<CameraZoomOut>& t) { t.field("zoomValue", &CameraZoomOut::zoomValue); }

void CameraZoomOut::onTriggerEnter(const ContactReport& other) {
    GameManager* gm = GameManager::Instance;
    if (!gm || other.otherTag() != tag::Player) return;
    gm->zoomOuts.push_back(Ref<CameraZoomOut>(this));
    gm->CameraZoomSet();
}

void CameraZoomOut::onTriggerExit(const ContactReport& other) {
    GameManager* gm = GameManager::Instance;
    if (!gm || other.otherTag() != tag::Player) return;
    // One entry per entry report: a player with two colliders inside leaves one each time.
    auto it = std::find_if(gm->zoomOuts.begin(), gm->zoomOuts.end(),
                           [this](const Ref<CameraZoomOut>& z) { return z.get() == this; });
    // The entry can be absent, for instance when no GameManager existed on entry; then nothing is
    // erased and the zoom is still set again.
    if (it != gm->zoomOuts.end()) gm->zoomOuts.erase(it);
    gm->CameraZoomSet();
}

}  // namespace hl

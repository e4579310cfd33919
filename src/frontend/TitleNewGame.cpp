/*
 * Guards the reset of saved progress behind a question panel. Open and Confirm both refuse once
 * the title's isStarting is set, while Close always works.
 */
#include "frontend/TitleNewGame.h"

#include "flow/PoolManager.h"
#include "flow/SaveKeys.h"
#include "frontend/TitleIntro.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Preferences.h"

namespace hl {

void TitleNewGame::describe(TypeBuilder<TitleNewGame>& t) {
    t.field("title", &TitleNewGame::title).field("openButton", &TitleNewGame::openButton).field("panel", &TitleNewGame::panel);
    t.operation("Open", &TitleNewGame::Open).operation("Close", &TitleNewGame::Close).operation("Confirm", &TitleNewGame::Confirm);
}

void TitleNewGame::awake() {
    if (GameObject* p = panel.get()) p->setActive(false);
    // A save without the flag reads as a new player, so the button stays hidden.
    if (GameObject* b = openButton.get()) b->setActive(!Preferences::secure().getBool(SaveKeys::newbie, true));
}

void TitleNewGame::Open() {
    // Once the start tap is taken the screen is on its way out.
    if (const TitleIntro* t = title.get(); t && t->isStarting) return;
    if (GameObject* p = panel.get()) p->setActive(true);
}

void TitleNewGame::Close() {
    if (GameObject* p = panel.get()) p->setActive(false);
}

void TitleNewGame::Confirm() {
    TitleIntro* t = title.get();
    // The panel may already be open when the start tap lands, so the check is repeated here;
    // otherwise progress would be wiped while the title is leaving.
    if (!t || t->isStarting) return;
    // Must precede loadScene, because the reloaded title reads these values in awake.
    t->NewbieOn();
    Log::info("title: saved progress reset for a new game");
    PoolManager::ResetPool();
    engine().scenes().loadScene("Title");
}

}  // namespace hl

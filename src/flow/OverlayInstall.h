#pragma once

namespace hl {

class GameApp;

// The in-game overlay (timer text, interaction prompt, quit popup, persistent
// overlay) and the pause menu.
void installOverlay(GameApp& app);

}  // namespace hl

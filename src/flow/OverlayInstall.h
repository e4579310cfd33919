#pragma once

namespace hl {

class GameApp;
class ComponentRegistry;

// The in-game overlay (timer text, interaction prompt, quit popup, persistent
// overlay) and the pause menu.
void installOverlay(GameApp& app);
// The same components on a bare registry (tests build engines of their own).
void registerOverlayComponents(ComponentRegistry& registry);

}  // namespace hl

#pragma once
// Game flow: saved progress, scene flow, the game manager and its driver sections.
namespace hl {
class GameApp;
void installFlow(GameApp& app);
}  // namespace hl

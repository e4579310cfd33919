#pragma once
// The chicken: controller, input, presentation, checkpoints and goal.
namespace hl {
class GameApp;
void installPlayer(GameApp& app);
}  // namespace hl

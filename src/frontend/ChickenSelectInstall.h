#pragma once
// The chicken select screen's components and its driver state section.
namespace hl {
class GameApp;
void installChickenSelect(GameApp& app);
}  // namespace hl

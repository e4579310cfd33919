#pragma once
// The chickens' powers: the ability frame, each power, the timer cost text.
namespace hl {
class GameApp;
void installAbilities(GameApp& app);
}  // namespace hl

#pragma once
namespace hl {
class GameApp;
// Registers every component type and service of the game with the program.
void installGame(GameApp& app);
}  // namespace hl

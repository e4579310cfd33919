#pragma once
// The chapter cutscenes and the temple door.
namespace hl {

class GameApp;

void installCutscenes(GameApp& app);

}  // namespace hl

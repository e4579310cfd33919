#pragma once
// The front end: title, chicken select, options and pause, the story and chapter cutscenes.
namespace hl {
class GameApp;
void installFrontend(GameApp& app);
}  // namespace hl

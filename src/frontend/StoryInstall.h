#pragma once
namespace hl {
class GameApp;
// The story scene's component and its driver section "story".
void installStory(GameApp& app);
}  // namespace hl

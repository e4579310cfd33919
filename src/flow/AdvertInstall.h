#pragma once
// Adverts: the advert client service and the in-game advert component.
namespace hl {
class GameApp;
void installAdverts(GameApp& app);
}  // namespace hl

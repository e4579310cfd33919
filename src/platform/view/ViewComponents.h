#pragma once
namespace hl {
class ComponentRegistry;
// Camera, SpriteRenderer, TextLabel, Shape and ScreenGlitch.
void registerViewComponents(ComponentRegistry& registry);
}  // namespace hl

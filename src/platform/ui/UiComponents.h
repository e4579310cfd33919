#pragma once
namespace hl {

class ComponentRegistry;

// RectTransform, Canvas, CanvasGroup, Graphic, Image, RawImage, UiText, Button.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace hl

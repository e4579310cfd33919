/*
 * Registers the UI component types under fixed names. Image, RawImage and UiText also pass their
 * base class Graphic as a second type argument, so a new drawable widget should follow that form,
 * while the other types are added alone.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

namespace hl {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<RectTransform>("RectTransform");
    registry.add<Canvas>("Canvas");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<Graphic>("Graphic");
    registry.add<Image, Graphic>("Image");
    registry.add<RawImage, Graphic>("RawImage");
    registry.add<UiText, Graphic>("UiText");
    registry.add<Button>("Button");
    registry.add<FocusGroup>("FocusGroup");
}

}  // namespace hl

#include "platform/view/ScreenGlitch.h"

#include "platform/core/ComponentRegistry.h"

namespace hl {
namespace {
// A Ref, so a glitch freed with its scene at shutdown (no hooks run then) reads as gone.
Ref<ScreenGlitch> g_instance;
}

void ScreenGlitch::describe(TypeBuilder<ScreenGlitch>& t) {
    t.field("intensity", &ScreenGlitch::intensity)
        .field("flipIntensity", &ScreenGlitch::flipIntensity)
        .field("colorIntensity", &ScreenGlitch::colorIntensity);
}

ScreenGlitch* ScreenGlitch::instance() { return g_instance.get(); }

void ScreenGlitch::onEnable() { g_instance = this; }

void ScreenGlitch::onDisable() {
    if (g_instance.get() == this) g_instance.reset();
}

void ScreenGlitch::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

}  // namespace hl

#include "abilities/TimerMinusEffect.h"

#include <string>

#include "flow/GameManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

namespace hl {

void TimerMinusEffect::describe(TypeBuilder<TimerMinusEffect>& t) {
    t.field("text", &TimerMinusEffect::text);
    t.operation("OnEffect", &TimerMinusEffect::ShowGain).operation("OnEffectMinus", &TimerMinusEffect::ShowCost);
}

void TimerMinusEffect::awake() {
    if (!text) text = gameObject().getComponent<UiText>();
}

void TimerMinusEffect::ShowGain(int usingTime) { startSequence(OnEffect(usingTime, false)); }
void TimerMinusEffect::ShowCost(int usingTime) { startSequence(OnEffect(usingTime, true)); }

void TimerMinusEffect::fadeTo(Color target, float seconds) {
    UiText* label = text.get();
    if (!label) return;
    fade_ = tweens::propertyTo(label, &UiText::color, &UiText::setColor, target, seconds);
}

Task TimerMinusEffect::OnEffect(int usingTime, bool isMinus) {
    Ref<TimerMinusEffect> self(this);
    GameManager* gm = GameManager::Instance;
    Color normal = gm ? gm->timerDefaultColor : Color::white();
    Color shown = isMinus ? Color{1.0f, 0.0f, 0.0f, 1.0f} : normal;
    if (UiText* label = text.get()) {
        std::string shownText(isMinus ? "-" : "+");  // appended: GCC 12 at -O3 misreads a chained +
        shownText += std::to_string(usingTime);
        label->setText(shownText);
        label->setColor(shown);
    }
    if (auto* rect = gameObject().getComponent<RectTransform>()) {
        rect->anchoredPosition = kStart;
        // A new number restarts the slide; the old one would pull it back.
        slide_.kill();
        slide_ = tweens::propertyTo(
            rect, [](const RectTransform& t) { return t.anchoredPosition.y; },
            [](RectTransform& t, float y) { t.anchoredPosition.y = y; }, kEndY, 1.0f);
    }
    fade_.kill();
    fadeTo({shown.r, shown.g, shown.b, 1.0f}, 0.3f);
    co_await WaitSeconds{0.6};
    if (!self) co_return;
    fadeTo({shown.r, shown.g, shown.b, 0.0f}, 0.8f);
}

}  // namespace hl

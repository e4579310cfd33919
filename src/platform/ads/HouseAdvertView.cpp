#include "platform/ads/HouseAdvertView.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "platform/ads/AdvertCard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

namespace hl {
namespace {

constexpr Color kBackdrop{0.09f, 0.12f, 0.22f, 0.97f};
constexpr Color kCloseColor{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kCountdownColor{1.0f, 0.86f, 0.35f, 1.0f};

RectTransform* place(GameObject* o, Vec2 centre, Vec2 size) {
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* stretch(GameObject* o) {
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->sizeDelta = {0.0f, 0.0f};
    return rt;
}

UiText* caption(GameObject* o, const std::string& text, float size, Color color) {
    auto* t = o->addComponent<UiText>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = TextAnchor::Center;
    t->outlineColor = Color::black();
    t->outlineWidth = 3.0f;
    return t;
}

void art(Scene& scene, GameObject* root, const char* name, const char* sprite, Vec2 centre, Vec2 size) {
    GameObject* o = scene.createObject(name, root);
    place(o, centre, size);
    auto* image = o->addComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
}

std::string countdownText(AdvertFormat format, float secondsLeft, bool closable, bool rewardEarned) {
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
    if (format == AdvertFormat::Rewarded)
        return rewardEarned ? std::string("보상 획득! 닫기를 누르세요") : fmt::format("보상까지 {}초", whole);
    return closable ? std::string() : fmt::format("{}초 후 닫을 수 있어요", whole);
}

}  // namespace

HouseAdvertView::~HouseAdvertView() { close(); }

void HouseAdvertView::open(Engine& engine, AdvertFormat format, const std::string& unitId,
                           std::function<void()> onClose) {
    close();
    engine_ = &engine;
    format_ = format;
    Scene& scene = engine.scene();
    GameObject* root = scene.createObject(kRootName);
    root->addComponent<Canvas>()->sortingOrder = kSortingOrder;
    stretch(root);
    auto* card = root->addComponent<AdvertCard>();
    card->format = advertFormatName(format);
    card->unitId = unitId;
    engine.dontDestroyOnLoad(root);

    // Catches every press: the game's buttons under the card do not answer.
    GameObject* backdrop = scene.createObject("Advert Backdrop", root);
    stretch(backdrop);
    backdrop->addComponent<Image>()->color = kBackdrop;
    art(scene, root, "Advert Logo", "ui/title_logo", {960, 700}, {1000, 420});
    art(scene, root, "Advert Hen", "chicken_white/idle_0", {960, 380}, {220, 220});
    const char* line = format == AdvertFormat::Rewarded ? "광고를 끝까지 보면 이 자리에서 다시 도전할 수 있어요"
                                                        : "다섯 마리 닭과 시간을 넘나드는 모험, 지금 henloop에서!";
    GameObject* lineObject = scene.createObject("Advert Line", root);
    place(lineObject, {960, 190}, {1700, 120});
    caption(lineObject, line, 60.0f, kTextColor);
    GameObject* countdownObject = scene.createObject("Advert Countdown", root);
    place(countdownObject, {1440, 1000}, {640, 80});
    countdown_ = caption(countdownObject, "", 44.0f, kCountdownColor);
    GameObject* closeObject = scene.createObject(kCloseName, root);
    place(closeObject, {1840, 1000}, {110, 110});
    closeObject->addComponent<Image>()->color = kCloseColor;
    auto* button = closeObject->addComponent<Button>();
    button->addListener(std::move(onClose));
    GameObject* mark = scene.createObject("Advert Close Mark", closeObject);
    stretch(mark);
    caption(mark, "X", 64.0f, Color::black())->outlineWidth = 0.0f;

    root_ = root;
    card_ = card;
    close_ = button;
}

void HouseAdvertView::update(float secondsLeft, bool closable, bool rewardEarned) {
    if (AdvertCard* card = card_.get()) {
        card->secondsLeft = std::max(0.0f, secondsLeft);
        card->closable = closable;
        card->rewardEarned = rewardEarned;
    }
    if (UiText* t = countdown_.get()) t->text = countdownText(format_, secondsLeft, closable, rewardEarned);
    if (Button* b = close_.get()) b->setInteractable(closable);
}

void HouseAdvertView::close() {
    if (GameObject* root = root_.get(); root && engine_) engine_->destroy(root);
    root_.reset();
    card_.reset();
    countdown_.reset();
    close_.reset();
}

}  // namespace hl

/*
 * Builds the house advert's card as a tree of UI objects and keeps it current until it is closed.
 * open() creates the root canvas, backdrop, pictures, texts and close button from the look, then
 * stores Refs to the parts that change. The owner calls update() with the time and flags, since
 * nothing here counts time itself. A press on the button runs the owner's callback, and the card
 * goes away when close() is called, by the owner, a new open() or the destructor.
 */
#include "platform/ads/HouseAdvertView.h"

#include <algorithm>
#include <string>

#include "platform/ads/AdvertCard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

namespace hl {
namespace {

// A box keeps its distance to its anchor: on a 16:9 screen it sits exactly
// where its canvas position says.
RectTransform* place(GameObject* o, const HouseAdvertBox& box) {
    const Vec2 canvas{RectTransform::kCanvasRect.w, RectTransform::kCanvasRect.h};
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = box.anchor;
    rt->pivot = {0.5f, 0.5f};
    // Turns a canvas position into an offset from the anchor. The default close button at [1840,
    // 1000] with anchor [1, 1] gets 1840 - 1920 = -80 and 1000 - 1080 = -80, so it stays 80 units
    // in from the top-right corner on other screen shapes.
    rt->anchoredPosition = {box.position.x - box.anchor.x * canvas.x, box.position.y - box.anchor.y * canvas.y};
    rt->sizeDelta = box.size;
    return rt;
}

RectTransform* stretch(GameObject* o) {
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 1.0f};
    // With the anchors at opposite corners the size is relative to the parent, so zero means
    // exactly as large as the parent.
    rt->sizeDelta = {0.0f, 0.0f};
    return rt;
}

UiText* caption(GameObject* o, const std::string& text, const HouseAdvertTextStyle& style) {
    auto* t = o->addComponent<UiText>();
    t->text = text;
    t->fontSize = style.fontSize;
    t->color = style.color;
    t->alignment = TextAnchor::Center;
    t->outlineColor = style.outlineColor;
    t->outlineWidth = style.outlineWidth;
    return t;
}

void picture(Scene& scene, GameObject* root, const HouseAdvertPicture& p) {
    GameObject* o = scene.createObject(p.name, root);
    place(o, p.box);
    auto* image = o->addComponent<Image>();
    image->sprite = p.sprite;
    image->preserveAspect = true;
    // Pictures are decoration and take no presses; the backdrop and the close button do that.
    image->raycastTarget = false;
}

// Picks the flag that ends the countdown. A rewarded advert may be closable before its reward is
// earned, so using closable there would show the finished text too early.
bool finished(AdvertFormat format, bool closable, bool rewardEarned) {
    return format == AdvertFormat::Rewarded ? rewardEarned : closable;
}

}  // namespace

HouseAdvertView::~HouseAdvertView() { close(); }

void HouseAdvertView::open(Engine& engine, AdvertFormat format, const std::string& unitId,
                           std::function<void()> onClose) {
    // Removes a card still showing; otherwise its Refs would be overwritten below and it would
    // stay on screen with nothing left to destroy it.
    close();
    // close() destroys the card through this plain pointer, so the engine must outlive an open
    // card.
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
    backdrop->addComponent<Image>()->color = look_.backdrop;
    for (const HouseAdvertPicture& p : look_.pictures) picture(scene, root, p);
    GameObject* lineObject = scene.createObject("Advert Line", root);
    place(lineObject, look_.line.box);
    caption(lineObject, look_.texts(format).line, look_.line);
    GameObject* countdownObject = scene.createObject("Advert Countdown", root);
    place(countdownObject, look_.countdown.box);
    // Empty until the first update() writes the countdown.
    countdown_ = caption(countdownObject, "", look_.countdown);
    GameObject* closeObject = scene.createObject(kCloseName, root);
    place(closeObject, look_.close.box);
    auto* closeImage = closeObject->addComponent<Image>();
    closeImage->color = look_.close.color;
    closeImage->sprite = look_.close.sprite;
    // Without a sprite the image is a plain square that should fill its box, so there is no aspect
    // to keep.
    closeImage->preserveAspect = !look_.close.sprite.empty();
    auto* button = closeObject->addComponent<Button>();
    button->addListener(std::move(onClose));
    // Keys and gamepads: the card takes them all while it shows, and the
    // back key closes it once it may be closed.
    auto* focus = root->addComponent<FocusGroup>();
    focus->modal = true;
    focus->buttons = {Ref<Button>(button)};
    focus->first = button;
    focus->back = button;
    GameObject* mark = scene.createObject("Advert Close Mark", closeObject);
    stretch(mark);
    // Only size and colour come from the look. The style's box goes unused because the mark is
    // stretched over the button.
    HouseAdvertTextStyle markStyle;
    markStyle.fontSize = look_.close.markSize;
    markStyle.color = look_.close.markColor;
    caption(mark, look_.close.mark, markStyle);

    root_ = root;
    card_ = card;
    close_ = button;
}

void HouseAdvertView::update(float secondsLeft, bool closable, bool rewardEarned) {
    // Each Ref is tested on its own, so a call after close() changes nothing.
    if (AdvertCard* card = card_.get()) {
        card->secondsLeft = std::max(0.0f, secondsLeft);
        card->closable = closable;
        card->rewardEarned = rewardEarned;
    }
    if (UiText* t = countdown_.get())
        t->text = look_.texts(format_).countdownText(secondsLeft, finished(format_, closable, rewardEarned));
    if (Button* b = close_.get()) b->setInteractable(closable);
}

void HouseAdvertView::close() {
    // Resetting the Refs below makes a second call harmless, which open() and the destructor rely
    // on.
    if (GameObject* root = root_.get(); root && engine_) engine_->destroy(root);
    root_.reset();
    card_.reset();
    countdown_.reset();
    close_.reset();
}

}  // namespace hl

/*
 * Places a warning box on the canvas, tints box and sign with the start colour, and lets both
 * blink until the wait is over. CreateAnchor takes a canvas position and CreatePosition converts a
 * world position first; both end in show, which starts the tweens and the LifeTime sequence. The
 * sequence starts there and not in onEnable, because the duration is known only then.
 */
#include "flow/Effect_WarningBox.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"

namespace hl {

namespace {

// Endless back-and-forth colour tween of one image, keyed by its object.
void blink(Image* img, Color endColor, float interval) {
    // A loop count of -1 never completes, so the tween ends only when stopBlinking kills it.
    if (!img) return;
    tweens::fieldTo(img, &Image::color, endColor, interval).setLoops(-1, LoopType::Yoyo);
}

// Where the main camera shows a world point on the 1920 x 1080 canvas.
Vec2 worldToCanvas(Vec2 world) {
    const Rect canvas = RectTransform::kCanvasRect;
    Vec2 camPos{};
    float halfHeight = 5.0f;
    // Without an engine or a main camera the view defaults to one centred on the origin with a
    // half height of 5.
    if (Engine* eng = Engine::currentOrNull()) {
        if (GameObject* camObject = eng->scene().find("Main Camera")) {
            if (auto* cam = camObject->getComponent<Camera>()) {
                const OrthoCamera o = cam->ortho();
                camPos = o.position;
                halfHeight = o.orthographicSize;
            }
        }
    }
    if (halfHeight <= 0.0f) halfHeight = 5.0f;
    // With a canvas height of 1080 and a half height of 5, one world unit is 108 canvas units, so
    // a point 2 units right of the camera lands 216 right of the canvas centre.
    const float unitsToCanvas = canvas.h / (2.0f * halfHeight);
    return {canvas.x + canvas.w * 0.5f + (world.x - camPos.x) * unitsToCanvas,
            canvas.y + canvas.h * 0.5f + (world.y - camPos.y) * unitsToCanvas};
}

}  // namespace

void Effect_WarningBox::awake() {
    rectTransform = gameObject().getComponent<RectTransform>();
    image = gameObject().getComponent<Image>();
}

Image* Effect_WarningBox::frameImage() const {
    GameObject* c = gameObject().child(0);
    return c ? c->getComponent<Image>() : nullptr;
}

Image* Effect_WarningBox::signImage() const {
    GameObject* c = gameObject().child(1);
    return c ? c->getComponent<Image>() : nullptr;
}

void Effect_WarningBox::CreateAnchor(Vec2 position, Vec2 size, float waitTime, Color startColor, Color endColor,
                                     float colorInterval, float signSize) {
    if (RectTransform* rt = rectTransform.get()) rt->setAnchoredPosition(position);
    show(size, waitTime, startColor, endColor, colorInterval, signSize);
}

void Effect_WarningBox::CreatePosition(Vec2 position, Vec2 size, float waitTime, Color startColor, Color endColor,
                                       float colorInterval, float signSize) {
    gameObject().setPosition(position);
    if (RectTransform* rt = rectTransform.get()) {
        // The pivot lands on the canvas point the camera shows the world point at.
        const Rect parent = rt->parentRect();
        // lo and hi are the corners of the anchor area inside the parent. The pivot's place
        // between them is where the box sits at anchored position zero, so subtracting it turns a
        // canvas point into an anchored position.
        const Vec2 lo{parent.x + rt->anchorMin.x * parent.w, parent.y + rt->anchorMin.y * parent.h};
        const Vec2 hi{parent.x + rt->anchorMax.x * parent.w, parent.y + rt->anchorMax.y * parent.h};
        const Vec2 pivotAtZero{lo.x + (hi.x - lo.x) * rt->pivot.x, lo.y + (hi.y - lo.y) * rt->pivot.y};
        rt->setAnchoredPosition(worldToCanvas(position) - pivotAtZero);
    }
    // A 2 x 10 pillar gives 0.2 and a 10 x 2 strip gives 5, both thin; a height of zero counts as
    // ratio 0 and so as thin too.
    const float ratio = size.y != 0.0f ? size.x / size.y : 0.0f;
    if (ratio <= 0.3f || ratio >= 3.0f)
        if (Image* frame = frameImage()) frame->pixelsPerUnitMultiplier = kThinFrameMultiplier;
    show(size, waitTime, startColor, endColor, colorInterval, signSize);
}

void Effect_WarningBox::show(Vec2 size, float waitTime, Color startColor, Color endColor, float colorInterval,
                             float signSize) {
    if (RectTransform* rt = rectTransform.get()) rt->setSize(size);
    Image* box = image.get();
    Image* sign = signImage();
    // A box handed out again restarts from its start colour.
    stopBlinking();
    if (box) box->color = startColor;
    if (sign) {
        sign->color = startColor;
        if (RectTransform* srt = sign->gameObject().getComponent<RectTransform>()) srt->setSize({signSize, signSize});
    }
    blink(box, endColor, colorInterval);
    blink(sign, endColor, colorInterval);
    // LifeTime awaits lifeWait, so it must be set before the sequence starts.
    lifeWait = WaitSeconds{waitTime};
    startSequence(LifeTime());
}

void Effect_WarningBox::stopBlinking() {
    if (Image* box = image.get()) tweens::killAll(&box->gameObject());
    if (Image* sign = signImage()) tweens::killAll(&sign->gameObject());
}

Task Effect_WarningBox::LifeTime() {
    co_await lifeWait;
    stopBlinking();
    gameObject().setActive(false);
}

}  // namespace hl

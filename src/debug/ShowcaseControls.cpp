/*
 * Runs the showcase from button operations and a per-frame update. Glitch changes go through
 * setGlitch, which keeps the flag, the effect, the button label and the status line in step. Drops
 * and recycled props share dropSpot, indexed from the running count dropsMade_, while dropped_
 * remembers the order of drops so that the oldest can be removed first. Each update advances the
 * fade, brings fallen props back and refreshes the status text on a timer.
 */
#include "debug/ShowcaseControls.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiText.h"
#include "platform/view/ScreenGlitch.h"

namespace hl {

ShowcaseControls* ShowcaseControls::Instance = nullptr;

void ShowcaseControls::describe(TypeBuilder<ShowcaseControls>& t) {
    t.field("glitch", &ShowcaseControls::glitch)
        .field("glitchIntensity", &ShowcaseControls::glitchIntensity)
        .field("glitchFlipIntensity", &ShowcaseControls::glitchFlipIntensity)
        .field("glitchColorIntensity", &ShowcaseControls::glitchColorIntensity)
        .field("glitchLabel", &ShowcaseControls::glitchLabel)
        .field("glitchOnText", &ShowcaseControls::glitchOnText)
        .field("glitchOffText", &ShowcaseControls::glitchOffText)
        .field("dropPrefabs", &ShowcaseControls::dropPrefabs)
        .field("dropParent", &ShowcaseControls::dropParent)
        .field("dropPoint", &ShowcaseControls::dropPoint)
        .field("dropSpread", &ShowcaseControls::dropSpread)
        .field("maxDropped", &ShowcaseControls::maxDropped)
        .field("recycleBelow", &ShowcaseControls::recycleBelow)
        .field("statusLabel", &ShowcaseControls::statusLabel)
        .field("statusEvery", &ShowcaseControls::statusEvery)
        .field("fadeInGroup", &ShowcaseControls::fadeInGroup)
        .field("fadeInSeconds", &ShowcaseControls::fadeInSeconds)
        .operation("ToggleGlitch", &ShowcaseControls::ToggleGlitch)
        .operation("GlitchOn", &ShowcaseControls::GlitchOn)
        .operation("GlitchOff", &ShowcaseControls::GlitchOff)
        .operation("DropProp", &ShowcaseControls::DropProp);
}

void ShowcaseControls::awake() { Instance = this; }

void ShowcaseControls::onDestroy() {
    // A newer component may have registered itself since; its pointer must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void ShowcaseControls::start() {
    // The scene opens calm: whatever the data left in the glitch is cleared.
    setGlitch(false);
    // With a fade time of zero or less, update never enters its fade branch, so the panel has to
    // be fully visible from here.
    if (CanvasGroup* g = fadeInGroup.get()) g->setAlpha(fadeInSeconds > 0.0f ? 0.0f : 1.0f);
}

void ShowcaseControls::update() {
    // Real time: the panel and the counts keep up even with the game slowed.
    float dt = static_cast<float>(engine().clock().realDelta());
    // The clock is clamped to fadeInSeconds, so the last step sets alpha to exactly 1 and the
    // branch is not entered again. At 0.2 of the default 0.8 seconds alpha is 0.25. The strict
    // comparison also rules out a division by zero, since the clock starts at 0.
    if (CanvasGroup* g = fadeInGroup.get(); g && fadeClock_ < fadeInSeconds) {
        fadeClock_ = std::min(fadeInSeconds, fadeClock_ + dt);
        g->setAlpha(fadeClock_ / fadeInSeconds);
    }
    recycleFallen();
    statusClock_ += dt;
    if (statusClock_ >= statusEvery) {
        // The excess over statusEvery is dropped, so a long frame causes one refresh and no
        // catching up afterwards.
        statusClock_ = 0.0f;
        if (UiText* s = statusLabel.get()) s->setText(statusText());
    }
}

void ShowcaseControls::ToggleGlitch() { setGlitch(!glitchOn_); }
void ShowcaseControls::GlitchOn() { setGlitch(true); }
void ShowcaseControls::GlitchOff() { setGlitch(false); }

// The flag is set first because statusText reads it. The status line is rewritten here as well, so
// a press shows at once and does not wait for the timer. The default labels name what the next
// press does: glitchOnText, shown while the glitch is on, offers to turn it off.
void ShowcaseControls::setGlitch(bool on) {
    glitchOn_ = on;
    if (ScreenGlitch* g = glitch.get()) {
        g->intensity = on ? glitchIntensity : 0.0f;
        g->flipIntensity = on ? glitchFlipIntensity : 0.0f;
        g->colorIntensity = on ? glitchColorIntensity : 0.0f;
    }
    if (UiText* label = glitchLabel.get()) label->setText(on ? glitchOnText : glitchOffText);
    if (UiText* s = statusLabel.get()) s->setText(statusText());
}

void ShowcaseControls::DropProp() {
    if (dropPrefabs.empty()) return;
    // The running count picks the prefab in rotation: with three entries, the fifth drop has count
    // 4 and takes index 1.
    const std::string& prefab = dropPrefabs[static_cast<std::size_t>(dropsMade_) % dropPrefabs.size()];
    GameObject* made = engine().instantiate(prefab, dropSpot(dropsMade_), dropParent.get());
    // Counted before the null check, so a prefab that cannot be made is passed over next time and
    // does not block the rotation.
    ++dropsMade_;
    if (!made) {
        Log::warning("ShowcaseControls: no prefab '{}' to drop", prefab);
        return;
    }
    // References to objects already gone leave first, so they do not use up places under
    // maxDropped.
    std::erase_if(dropped_, [](const Ref<GameObject>& r) { return !r; });
    dropped_.push_back(made);
    // New drops are appended, so the front is the oldest. A maxDropped of zero or less means no
    // limit.
    while (maxDropped > 0 && static_cast<int>(dropped_.size()) > maxDropped) {
        if (GameObject* old = dropped_.front().get()) engine().destroy(old);
        dropped_.erase(dropped_.begin());
    }
}

Vec2 ShowcaseControls::dropSpot(int index) const {
    // Landing spots walk across the spread so drops do not stack in one column.
    static constexpr float kSteps[] = {0.0f, 0.6f, -0.8f, 0.3f, -0.4f, 1.0f, -1.0f};
    // With a dropSpread of 1.5, index 2 gives 1.2 units left of dropPoint, and index 7 begins the
    // pattern again at the centre.
    return dropPoint + Vec2{kSteps[static_cast<std::size_t>(index) % std::size(kSteps)] * dropSpread, 0.0f};
}

void ShowcaseControls::recycleFallen() {
    GameObject* parent = dropParent.get();
    if (!parent) return;
    int n = 0;
    for (const auto& child : parent->children()) {
        Rigidbody2D* body = child->getComponent<Rigidbody2D>();
        if (!body || child->position().y >= recycleBelow) continue;
        // The counter n gives props recycled in the same frame different spots, without advancing
        // dropsMade_ and so without disturbing the prefab rotation. Spin and speed are cleared
        // below, otherwise the prop would come back with the velocity it had gained while falling.
        child->setPosition(dropSpot(dropsMade_ + n++));
        child->setRotation(0.0f);
        body->setVelocity({});
        body->setAngularVelocity(0.0f);
    }
}

std::string ShowcaseControls::statusText() const {
    std::size_t particles = 0;
    for (const ParticleSystem* p : engine().scene().findObjectsOfType<ParticleSystem>()) particles += p->particleCount();
    std::size_t bodies = 0;
    for (const Rigidbody2D* b : engine().scene().findObjectsOfType<Rigidbody2D>())
        if (b->bodyType == Rigidbody2D::kDynamic) ++bodies;
    return fmt::format("입자 {}개 · 상자와 공 {}개 · 글리치 {}", particles, bodies, glitchOn_ ? "켬" : "끔");
}

}  // namespace hl

#pragma once
// The showcase scene's switchboard: the buttons on its canvas call these
// operations by name. ToggleGlitch switches the screen glitch between off and
// the strengths set here and relabels its button; DropProp drops the next
// crate or ball from the sky (the oldest dropped one goes once there are too
// many); a prop that rolls off the map falls back in from the drop point; a
// status line counts what is alive, and the title panel fades in.
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class CanvasGroup;
class ScreenGlitch;
class UiText;

class ShowcaseControls : public Component {
public:
    static ShowcaseControls* Instance;

    Ref<ScreenGlitch> glitch;
    float glitchIntensity = 0.5f;
    float glitchFlipIntensity = 0.25f;
    float glitchColorIntensity = 0.5f;
    Ref<UiText> glitchLabel;
    std::string glitchOnText = "글리치 끄기";
    std::string glitchOffText = "글리치 켜기";

    std::vector<std::string> dropPrefabs;  // taken in turn
    Ref<GameObject> dropParent;
    Vec2 dropPoint{};
    float dropSpread = 1.5f;               // dropped props land up to this far either side
    int maxDropped = 12;
    float recycleBelow = -4.0f;            // props under dropParent lower than this come back

    Ref<UiText> statusLabel;
    float statusEvery = 0.25f;             // seconds between status refreshes
    Ref<CanvasGroup> fadeInGroup;
    float fadeInSeconds = 0.8f;

    static void describe(TypeBuilder<ShowcaseControls>& t);

    void ToggleGlitch();
    void GlitchOn();
    void GlitchOff();
    void DropProp();

    bool glitchOn() const { return glitchOn_; }
    int dropsMade() const { return dropsMade_; }
    // What the status line shows, worked out now.
    std::string statusText() const;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    // An engine shut down without its hooks (a second game in one process, tests)
    // destroys its objects without onDestroy: never leave Instance on a freed one.
    ~ShowcaseControls() override { if (Instance == this) Instance = nullptr; }

private:
    void setGlitch(bool on);
    void recycleFallen();
    Vec2 dropSpot(int index) const;

    bool glitchOn_ = false;
    int dropsMade_ = 0;
    std::vector<Ref<GameObject>> dropped_;
    float statusClock_ = 0.0f;
    float fadeClock_ = 0.0f;
};

}  // namespace hl

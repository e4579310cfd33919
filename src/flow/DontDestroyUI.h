#pragma once
// A persistent overlay over every scene: a clear panel and a menu panel that
// the up and down arrow keys open and close (they stop the game's time while
// shown), and the mute button. One for the whole run; later copies remove
// themselves.
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class CanvasGroup;
class Canvas;
class Camera;
class Button;

class DontDestroyUI : public Component {
public:
    static inline DontDestroyUI* Instance = nullptr;

    Ref<CanvasGroup> clearCG;  // own group, taken before the first frame
    Ref<Canvas> clearCanvas;
    Ref<GameObject> clear;
    Ref<GameObject> menu;
    Ref<Camera> main;      // on "Main Camera", found before the first frame
    Ref<Button> soundBtn;  // on "MuteButton", found before the first frame
    bool isMute = false;
    // The time scale the overlay found when it opened, given back when it
    // closes: over a paused game or an aiming teleport it must not restart time.
    float foundTimeScale = 1.0f;

    static constexpr Color kMutedTint{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};

    static void describe(TypeBuilder<DontDestroyUI>& t);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    // An engine shut down without its hooks (a second game in one process, tests)
    // destroys its objects without onDestroy: never leave Instance on a freed one.
    ~DontDestroyUI() override { if (Instance == this) Instance = nullptr; }

    void OnClickExitBtn();
    void OnClickContinueBtn();
    void OnClickTitleBtn();
    void SoundOnOffBtn();

    bool isShown() const;

private:
    // Instance as a safe reference: an engine shut down without hooks (tests)
    // leaves Instance dangling, and the next overlay must not mistake it for
    // a live one.
    static inline Ref<DontDestroyUI> alive_;
    void show(GameObject* panel);
    void hide();
};

}  // namespace hl

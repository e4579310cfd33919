#pragma once
// The chicken's stage (input, a game manager, the chicken's prefab) with the
// platforms' real prefabs placed around it, for driving through time. The
// brown and blue chickens' powers are stood in for by a FakeAbility on their
// slot, running or not.
#include <string>

#include "flow/SaveKeys.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/Scene.h"
#include "player/PlayerFixture.h"
#include "stage/ResetAbleTrap.h"
#include "stage/StageInstall.h"

namespace hl::test {

class PlatformFixture : public PlayerFixture {
public:
    // chicken: the stored choice (0 white, 1 brown with the foresight, 2 blue with acceleration).
    explicit PlatformFixture(int chicken = 0) {
        secure->setInt(SaveKeys::saveMapid, 1);  // map 0 would always be the white chicken's
        secure->setInt(SaveKeys::saveCurrentChickenIndex, chicken);
        registerStageComponents(engine->registry());
    }

    // Loads a stage of the chicken at `at` and `objects` (scene objects, comma separated), and lets
    // `frames` physics steps pass.
    void stage(Vec2 at, const std::string& objects, int frames = 10) {
        write("scenes/InGame.json", R"({"objects": [
  {"name": "PlayerInput", "components": [{"type": "PlayerInput"}]},
  {"name": "GameManager", "components": [{"type": "GameManager", "currentStage": 1, "isDebug": true,
     "isNeedTimer": false, "player": {"ref": "player"}, "timeOverUI": {"ref": "timeOver"}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "timeOver", "name": "TimeOver", "active": false,
     "components": [{"type": "RectTransform", "anchoredPosition": [0, 400]}]}]},
  {"name": "ADs", "id": "ads", "components": [{"type": "ADs"}]},
  {"prefab": "Player", "id": "player", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                                           R"(], "components": [{"type": "PlayerController", "ads": {"ref": "ads"}}]},
  )" + objects + "]}");
        loadStage(frames);
    }

    GameObject& find(const std::string& name) {
        GameObject* o = engine->scene().find(name, true);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    template <class T>
    T& on(const std::string& name) {
        T* c = find(name).getComponentInChildren<T>(true);
        if (!c) throw std::runtime_error("no such component on " + name);
        return *c;
    }

    GameObject& chicken() { return player().gameObject(); }
    Vec2 where() { return chicken().position(); }
    Rigidbody2D& body() { return *player().rb; }
    void walk(float direction) { input().joystickKeyHorizontalRaw = direction; }
    void jump() {
        input().joystickKeyJump = true;
        steps(1);
    }

    // A stand-in power on a slot, running (the future, the acceleration) or ready.
    FakeAbility& power(int slot, bool running) {
        GameObject& o = *player().abilitys[static_cast<std::size_t>(slot)];
        auto* p = o.getComponent<FakeAbility>();
        if (!p) p = o.addComponent<FakeAbility>();
        p->isAbilityEnable = running;
        return *p;
    }
    // The end of the future: Reset on every resettable object, as the foresight does it.
    void futureEnds() { ResetAbleTrap::ResetAll(ResetAbleTrap::GatherActive(engine->scene())); }
};

}  // namespace hl::test

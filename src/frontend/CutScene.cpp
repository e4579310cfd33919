/*
 * Sets up and starts a chapter's closing cutscene in a single pass through start. The chapter
 * comes from SceneController::targetMapId and selects the figure group, the timeline and the dying
 * figure. The stored current chicken is given to the dying figure, random survivors to the others,
 * and only then does the timeline play. The party is drawn from a local copy, so the stored list
 * is not changed here. The FieldCodec pair loads and saves each chapter's list of figures.
 */
#include "frontend/CutScene.h"

#include <algorithm>

#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "platform/anim/TimelinePlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Preferences.h"
#include "player/PlayerSprites.h"

namespace hl {

namespace {

constexpr int kFreshLives = 9;

}  // namespace

bool FieldCodec<CutScene::Dack>::read(const nlohmann::json& j, CutScene::Dack& f, LoadContext& ctx, std::string& err) {
    if (!j.is_object() || !j.contains("dack")) {
        err = "expected {\"dack\": [...]}";
        return false;
    }
    if (!FieldCodec<std::vector<Ref<PlayerSprites>>>::read(j["dack"], f.dack, ctx, err)) {
        err = "dack" + err;
        return false;
    }
    return true;
}

// Writes the same one-key object that read insists on, so the two must change together.
nlohmann::json FieldCodec<CutScene::Dack>::write(const CutScene::Dack& f, const SaveContext& ctx) {
    return nlohmann::json{{"dack", FieldCodec<std::vector<Ref<PlayerSprites>>>::write(f.dack, ctx)}};
}

void CutScene::describe(TypeBuilder<CutScene>& t) {
    t.field("cutScenes", &CutScene::cutScenes)
        .field("Timelines", &CutScene::Timelines)
        .field("CutSceneObjs", &CutScene::CutSceneObjs)
        .field("dieChickenObjs", &CutScene::dieChickenObjs)
        .field("scene", &CutScene::scene)
        .field("director", &CutScene::director);
}

void CutScene::start() {
    // At a chapter's end the map id already points at the next chapter's first map.
    cutScenes = SceneController::targetMapId / 3 - 1;

    SecureStore& store = Preferences::secure();
    // This reset and the time scale below come before the chapter check, so they also apply when
    // that check skips the cutscene.
    store.setInt(SaveKeys::tempLife, kFreshLives);
    engine().clock().setTimeScale(1.0f);

    for (std::size_t i = 0; i < CutSceneObjs.size(); ++i) {
        if (GameObject* group = CutSceneObjs[i].get())
            group->setActive(false);
        else
            Log::warning("CutSceneObjs 의{}번째 오브젝트가 null 입니다", i);
    }

    // Map ids 6, 7 and 8 all give chapter 1, and 3 gives 0. Id 0 gives -1, which becomes a huge
    // index here, so nothing may be indexed before the check below.
    const auto chapter = static_cast<std::size_t>(cutScenes);
    TimelinePlayer* player = director.get();
    if (!player) player = gameObject().getComponent<TimelinePlayer>();
    if (cutScenes < 0 || chapter >= Timelines.size() || chapter >= CutSceneObjs.size() || !player) {
        // A map id outside the chapters (or a scene short of its data) would leave the
        // player in front of a still screen: go on to the chicken select instead.
        Log::error("CutScene: no cutscene for map {} (chapter {}); going on to the chicken select",
                   SceneController::targetMapId, cutScenes);
        engine().scenes().loadScene("ChickenSelectScene");
        return;
    }
    if (GameObject* group = CutSceneObjs[chapter].get()) group->setActive(true);

    std::vector<int> survivors = SaveKeys::readPartyList();
    leaving_ = store.getInt(SaveKeys::saveCurrentChickenIndex, 0);
    if (leaving_ < 0 || leaving_ >= SaveKeys::chickenCount) {
        Log::warning("CutScene: {} holds {}, no chicken; the white chicken leaves",
                     SaveKeys::saveCurrentChickenIndex, leaving_);
        leaving_ = 0;
    }
    // The leaving chicken is never a survivor, even in a hand-edited store.
    survivors.erase(std::remove(survivors.begin(), survivors.end(), leaving_), survivors.end());

    // The check above does not cover dieChickenObjs or scene, so each has its own bounds test.
    // With no dying figure, the leaving chicken is not cast at all.
    GameObject* dying = chapter < dieChickenObjs.size() ? dieChickenObjs[chapter].get() : nullptr;
    cast_.clear();
    if (chapter < scene.size()) {
        for (const Ref<PlayerSprites>& ref : scene[chapter].dack) {
            PlayerSprites* figure = ref.get();
            if (!figure) {
                // A null figure still adds an entry, which keeps cast_ in step with the figure
                // order.
                cast_.push_back(-1);
                continue;
            }
            int chicken = -1;
            if (&figure->gameObject() == dying) {
                chicken = leaving_;
            } else if (!survivors.empty()) {
                // Each pick is removed once used, so it cannot be dealt again: from {1, 3, 4},
                // pick 1 casts chicken 3 and leaves {1, 4}.
                const int pick = engine().random().range(0, static_cast<int>(survivors.size()));
                chicken = survivors[static_cast<std::size_t>(pick)];
                survivors.erase(survivors.begin() + pick);
            }
            if (chicken < 0) {
                // More figures than survivors: the spare figure stays out of the picture.
                figure->gameObject().setActive(false);
            } else {
                figure->targetSheet = chicken;
                figure->applySheet();
            }
            cast_.push_back(chicken);
        }
    }

    // Comes last so that the figures are dressed and the spares hidden before the timeline starts.
    player->play(Timelines[chapter]);
}

}  // namespace hl

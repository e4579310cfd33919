#pragma once
// The cutscene after a chapter: the chicken that played the chapter leaves
// the party for good, and the survivors see it go. One timeline, one group of
// figures and one "dying" figure per chapter; the group of the chapter just
// finished is shown, dressed with the real party, and its timeline plays.
// The timeline ends by switching on an EndingEnd, which moves on to the
// chicken select.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "frontend/CutScenes.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Ref.h"
#include "player/PlayerSprites.h"

namespace hl {

class GameObject;
class TimelinePlayer;

class CutScene : public Component {
public:
    // The figures of one chapter's group.
    struct Dack {
        std::vector<Ref<PlayerSprites>> dack;
    };

    int cutScenes = 0;                       // a CutScenes value, set before the first frame
    std::vector<std::string> Timelines;      // timeline assets, one per chapter
    std::vector<Ref<GameObject>> CutSceneObjs;
    std::vector<Ref<GameObject>> dieChickenObjs;
    std::vector<Dack> scene;
    Ref<TimelinePlayer> director;            // defaults to the player on this object

    static void describe(TypeBuilder<CutScene>& t);

    void start() override;

    CutScenes chapter() const { return static_cast<CutScenes>(cutScenes); }
    // The chicken each figure of the shown group was dressed as, in figure order.
    const std::vector<int>& castChickens() const { return cast_; }
    int leavingChicken() const { return leaving_; }

private:
    std::vector<int> cast_;
    int leaving_ = -1;
};

template <>
struct FieldCodec<CutScene::Dack> {
    static bool read(const nlohmann::json& j, CutScene::Dack& f, LoadContext& ctx, std::string& err);
    static nlohmann::json write(const CutScene::Dack& f, const SaveContext& ctx);
};

}  // namespace hl

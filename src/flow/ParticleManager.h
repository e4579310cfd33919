#pragma once
// The stage's effect pools, its warning boxes and one-off block debris, one
// per "InGame" scene and reached through Instance. The templates are prefabs
// (assets/prefabs/<name>.json) named by the fields below.
#include <string>

#include "flow/BlockParticleType.h"
#include "flow/PoolManager.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace hl {

class Effect_WarningBox;
class ParticleSystem;

class ParticleManager : public Component {
public:
    static ParticleManager* Instance;

    static constexpr int kPoolSize = 5;

    // Debris textures ("<atlas>/<sprite>") and their sheet rows.
    std::string boxFrag = "effects/debris_box";
    std::string BrickFrag = "effects/debris_brick";
    std::string darkBrickFrag = "effects/debris_darkbrick";
    static constexpr int kBoxRows = 4;
    static constexpr int kBrickRows = 3;
    static constexpr int kDarkBrickRows = 3;

    // Templates, by prefab name.
    std::string effect_StoneFragment = "effect_StoneFragment";
    std::string effect_PortalMoving = "effect_PortalMoving";
    std::string effect_PortalDirt = "effect_PortalDirt";
    std::string effect_EagleFeather = "effect_EagleFeather";
    std::string effect_Tooth = "effect_Tooth";
    std::string effect_heart = "effect_heart";
    std::string PatternWarningBox = "PatternWarningBox";
    std::string blockParticle = "blockParticle";
    Ref<GameObject> WarningBox_Box;  // the warning canvas the boxes live on

    static void describe(TypeBuilder<ParticleManager>& t);

    // The next effect of T's pool at (x, y); nullptr (and nothing shown) when
    // T has no pool right now, e.g. between ResetPool and the next stage.
    template <class T>
    static T* CreateParticle(Vec2 pos) {
        T* item = PoolManager::GetItem<T>();
        if (!item) return nullptr;
        item->gameObject().setPosition(pos);
        return item;
    }

    // A one-off debris burst of a broken block at (x, y), gone destroyTime seconds later.
    static GameObject* CreateBlockParticle(BlockParticleType type, Vec2 pos, float destroyTime);

    static Effect_WarningBox* CreateWarningAnchorBox(Vec2 position, Vec2 size, float waitTime, Color startColor,
                                                     Color endColor, float colorInterval, float signSize);
    static Effect_WarningBox* CreateWarningPosBox(Vec2 position, Vec2 size, float waitTime, Color startColor,
                                                  Color endColor, float colorInterval, float signSize);

    void awake() override;
    void start() override;
    void onDestroy() override;
    // An engine shut down without its hooks (a second game in one process, tests)
    // destroys its objects without onDestroy: never leave Instance on a freed one.
    ~ParticleManager() override { if (Instance == this) Instance = nullptr; }
};

}  // namespace hl

#pragma once
// Lets one set of chicken animations show any of the five chickens: after the
// animation has picked this frame's sprite (drawn from the first sheet), the
// same frame of the chosen chicken's sheet replaces it.
//
//   {"type": "PlayerSprites", "targetSheet": 2,
//    "spriteSheet": [{"sprites": ["chicken_white/idle_0", ...]}, {"sprites": ["chicken_brown/idle_0", ...]}, ...]}
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/ComponentDecl.h"
#include "platform/core/Ref.h"

namespace hl {

class SpriteRenderer;

class PlayerSprites : public Component {
public:
    struct Sheet {
        std::vector<std::string> sprites;
    };

    std::vector<Sheet> spriteSheet;  // one per chicken index, same frames in the same order
    int targetSheet = 0;
    int currentSheet = 0;            // the frame index found last
    Ref<SpriteRenderer> spriteRenderer;

    static void describe(TypeBuilder<PlayerSprites>& t);

    void start() override;
    void lateUpdate() override;

    // The re-dressing step on its own (also run each frame by lateUpdate).
    void applySheet();

private:
    bool warned_ = false;
};

template <>
struct FieldCodec<PlayerSprites::Sheet> {
    static bool read(const nlohmann::json& j, PlayerSprites::Sheet& f, LoadContext& ctx, std::string& err);
    static nlohmann::json write(const PlayerSprites::Sheet& f, const SaveContext& ctx);
};

}  // namespace hl

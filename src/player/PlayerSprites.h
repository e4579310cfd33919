#pragma once
// Lets one set of chicken animations show any of the five chickens: after the
// animation has picked this frame's sprite (drawn from the first sheet), the
// same frame of the chosen chicken's sheet replaces it.
//
//   {"type": "PlayerSprites", "targetSheet": 2,
//    "spriteSheet": [{"sprites": ["chicken_white/idle_0", ...]}, {"sprites": ["chicken_brown/idle_0", ...]}, ...]}
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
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
    static bool read(const nlohmann::json& j, PlayerSprites::Sheet& f, LoadContext& ctx, std::string& err) {
        if (!j.is_object() || !j.contains("sprites")) {
            err = "expected {\"sprites\": [...]}";
            return false;
        }
        if (!FieldCodec<std::vector<std::string>>::read(j["sprites"], f.sprites, ctx, err)) {
            err = "sprites" + err;
            return false;
        }
        return true;
    }
    static nlohmann::json write(const PlayerSprites::Sheet& f, const SaveContext& ctx) {
        return nlohmann::json{{"sprites", FieldCodec<std::vector<std::string>>::write(f.sprites, ctx)}};
    }
};

}  // namespace hl

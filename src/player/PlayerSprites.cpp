/*
 * Finds the renderer's current sprite in the first sheet and shows the sprite at the same index of
 * the target sheet instead. lateUpdate() repeats this each frame, and currentSheet carries the
 * index over when the shown sprite is not in the first sheet. The codec reads and writes a sheet
 * as an object with one "sprites" list.
 */
#include "player/PlayerSprites.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/view/SpriteRenderer.h"

namespace hl {

bool FieldCodec<PlayerSprites::Sheet>::read(const nlohmann::json& j, PlayerSprites::Sheet& f, LoadContext& ctx,
                                            std::string& err) {
    if (!j.is_object() || !j.contains("sprites")) {
        err = "expected {\"sprites\": [...]}";
        return false;
    }
    if (!FieldCodec<std::vector<std::string>>::read(j["sprites"], f.sprites, ctx, err)) {
        // The field name goes in front of the list's own error, so the message tells where the
        // read failed.
        err = "sprites" + err;
        return false;
    }
    return true;
}

nlohmann::json FieldCodec<PlayerSprites::Sheet>::write(const PlayerSprites::Sheet& f, const SaveContext& ctx) {
    return nlohmann::json{{"sprites", FieldCodec<std::vector<std::string>>::write(f.sprites, ctx)}};
}

void PlayerSprites::describe(TypeBuilder<PlayerSprites>& t) {
    t.field("spriteSheet", &PlayerSprites::spriteSheet)
        .field("targetSheet", &PlayerSprites::targetSheet)
        .runtimeField("currentSheet", &PlayerSprites::currentSheet);
}

void PlayerSprites::start() { spriteRenderer = gameObject().getComponent<SpriteRenderer>(); }

void PlayerSprites::lateUpdate() { applySheet(); }

void PlayerSprites::applySheet() {
    SpriteRenderer* renderer = spriteRenderer.get();
    // Covers a call to applySheet() before start() has filled the ref.
    if (!renderer) renderer = gameObject().getComponent<SpriteRenderer>();
    if (!renderer || spriteSheet.empty()) return;
    const std::vector<std::string>& authored = spriteSheet.front().sprites;
    const std::string& shown = renderer->spriteName();
    // With sheets {a, b} and {c, d} and target 1, a shown b gives index 1 and becomes d. If d is
    // still showing next frame, nothing matches and index 1 stays.
    for (std::size_t i = 0; i < authored.size(); ++i)
        if (authored[i] == shown) currentSheet = static_cast<int>(i);  // the last match wins

    // A chicken without a sheet, or a sheet short of this frame, keeps the
    // animation's own sprite: one warning, no crash.
    if (targetSheet < 0 || targetSheet >= static_cast<int>(spriteSheet.size())) {
        if (!warned_) Log::warning("{}: PlayerSprites has no sheet {}", gameObject().name(), targetSheet);
        // The missing-frame case below shares this flag, so only the first of the two problems is
        // logged.
        warned_ = true;
        return;
    }
    const std::vector<std::string>& target = spriteSheet[static_cast<std::size_t>(targetSheet)].sprites;
    if (currentSheet < 0 || currentSheet >= static_cast<int>(target.size())) {
        if (!warned_)
            Log::warning("{}: PlayerSprites sheet {} has no frame {}", gameObject().name(), targetSheet, currentSheet);
        warned_ = true;
        return;
    }
    const std::string& wanted = target[static_cast<std::size_t>(currentSheet)];
    if (shown != wanted) renderer->setSprite(wanted);
}

}  // namespace hl

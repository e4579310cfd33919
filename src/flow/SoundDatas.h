#pragma once
// The sound table: every clip the traps, enemies and bosses play, by role.
// Authored as assets/data/<name>.json ({"BGM_Boss": "bgm_boss", ...}); a scene
// field names the table ("soundData": "SoundDatas") and it is read once.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldCodecDecl.h"

namespace hl {

class SoundDatas {
public:
    std::string BGM_Boss;
    std::string Audio_bearTrap;
    std::string Audio_HeosuFall;
    std::string Audio_Falling;
    std::string Audio_Thunder;
    std::string Audio_Cat_Meow;
    std::string Audio_Cat_Die;
    std::string Audio_Cat_Purring;
    std::string Audio_Weasel_Growl;
    std::string Audio_Eagle_Crying;
    std::string Audio_Eagle_Die;
    std::string Audio_Rock_Breaking;
    std::string Audio_StarSpirit_Rusing;
    std::string Audio_StarSpirit_Die;
    std::string Audio_AppearBlock;
    std::string Audio_BrickBreak;
    std::string Audio_BlockItem;
    std::string Audio_BlockHit;
    std::string Audio_BossAppear;
    std::string Audio_Bat;
    std::string Audio_Bat_Die;
    std::string Audio_BossEagleShout;
    std::string Audio_BossEagleAmbient;
    std::string Audio_BossJokJeBiShout;
    std::string Audio_BossJokJeBiSmallSmash;
    std::string Audio_BossBatWing;
    std::string Audio_BossBatBite;
    std::string Audio_BossBatScream;
    std::string Audio_BossBatSwing;
    std::string Audio_GameClear;

    // The asset this table was read from ("" when filled by hand).
    std::string assetName;

    // Reads the table named `name` from <assets>/data/<name>.json, once per
    // name. A missing file or field is logged (file and field) and left empty.
    static const SoundDatas& load(const std::string& name);
    // Fills from JSON text already read; `file` names the source in log lines.
    static SoundDatas fromJson(const nlohmann::json& j, const std::string& file);
    // The clip of a field by its name, or nullptr for an unknown name.
    const std::string* clip(const std::string& field) const;
    // Field names in table order.
    static const char* const* fieldNames(int& count);
    static void forgetLoaded();  // tests: read the files again
};

// A scene field holding a sound table: the asset's name, or the table itself inline.
template <>
struct FieldCodec<SoundDatas> {
    static bool read(const nlohmann::json& j, SoundDatas& f, LoadContext& ctx, std::string& err);
    static nlohmann::json write(const SoundDatas& f, const SaveContext& ctx);
};

}  // namespace hl

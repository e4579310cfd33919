/*
 * Turns JSON sound tables into SoundDatas objects and caches them by asset name. A scene field
 * enters through the codec's read(), which goes to load() for a name or straight to fromJson() for
 * an inline object. Reading and writing both walk kNames and reach the matching string member
 * through clip(). A table that cannot be read ends up with empty clips and a log line instead of
 * stopping the load.
 */
#include "flow/SoundDatas.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

namespace hl {

namespace {

// Each name here must also be a key of the map in clip(), because fromJson() and the codec's
// write() dereference the lookup result without a null check.
constexpr const char* kNames[] = {
    "BGM_Boss", "Audio_bearTrap", "Audio_HeosuFall", "Audio_Falling", "Audio_Thunder", "Audio_Cat_Meow",
    "Audio_Cat_Die", "Audio_Cat_Purring", "Audio_Weasel_Growl", "Audio_Eagle_Crying", "Audio_Eagle_Die",
    "Audio_Rock_Breaking", "Audio_StarSpirit_Rusing", "Audio_StarSpirit_Die", "Audio_AppearBlock",
    "Audio_BrickBreak", "Audio_BlockItem", "Audio_BlockHit", "Audio_BossAppear", "Audio_Bat", "Audio_Bat_Die",
    "Audio_BossEagleShout", "Audio_BossEagleAmbient", "Audio_BossJokJeBiShout", "Audio_BossJokJeBiSmallSmash",
    "Audio_BossBatWing", "Audio_BossBatBite", "Audio_BossBatScream", "Audio_BossBatSwing", "Audio_GameClear",
};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));

// Writable twin of clip(). Casting const away is allowed because the caller's table is itself not
// const.
std::string* slot(SoundDatas& d, const std::string& field) {
    return const_cast<std::string*>(static_cast<const SoundDatas&>(d).clip(field));
}

// A std::map keeps its elements in place as others are added, so references handed out by load()
// stay valid until forgetLoaded() clears it.
std::map<std::string, SoundDatas>& loaded() {
    static std::map<std::string, SoundDatas> tables;
    return tables;
}

}  // namespace

const char* const* SoundDatas::fieldNames(int& count) {
    count = kCount;
    return kNames;
}

// Looks the name up in a map of member pointers built on the first call, then applies the pointer
// to this table. The result points into this object and lives no longer than it does.
const std::string* SoundDatas::clip(const std::string& field) const {
    static const std::map<std::string, std::string SoundDatas::*> members = {
        {"BGM_Boss", &SoundDatas::BGM_Boss},
        {"Audio_bearTrap", &SoundDatas::Audio_bearTrap},
        {"Audio_HeosuFall", &SoundDatas::Audio_HeosuFall},
        {"Audio_Falling", &SoundDatas::Audio_Falling},
        {"Audio_Thunder", &SoundDatas::Audio_Thunder},
        {"Audio_Cat_Meow", &SoundDatas::Audio_Cat_Meow},
        {"Audio_Cat_Die", &SoundDatas::Audio_Cat_Die},
        {"Audio_Cat_Purring", &SoundDatas::Audio_Cat_Purring},
        {"Audio_Weasel_Growl", &SoundDatas::Audio_Weasel_Growl},
        {"Audio_Eagle_Crying", &SoundDatas::Audio_Eagle_Crying},
        {"Audio_Eagle_Die", &SoundDatas::Audio_Eagle_Die},
        {"Audio_Rock_Breaking", &SoundDatas::Audio_Rock_Breaking},
        {"Audio_StarSpirit_Rusing", &SoundDatas::Audio_StarSpirit_Rusing},
        {"Audio_StarSpirit_Die", &SoundDatas::Audio_StarSpirit_Die},
        {"Audio_AppearBlock", &SoundDatas::Audio_AppearBlock},
        {"Audio_BrickBreak", &SoundDatas::Audio_BrickBreak},
        {"Audio_BlockItem", &SoundDatas::Audio_BlockItem},
        {"Audio_BlockHit", &SoundDatas::Audio_BlockHit},
        {"Audio_BossAppear", &SoundDatas::Audio_BossAppear},
        {"Audio_Bat", &SoundDatas::Audio_Bat},
        {"Audio_Bat_Die", &SoundDatas::Audio_Bat_Die},
        {"Audio_BossEagleShout", &SoundDatas::Audio_BossEagleShout},
        {"Audio_BossEagleAmbient", &SoundDatas::Audio_BossEagleAmbient},
        {"Audio_BossJokJeBiShout", &SoundDatas::Audio_BossJokJeBiShout},
        {"Audio_BossJokJeBiSmallSmash", &SoundDatas::Audio_BossJokJeBiSmallSmash},
        {"Audio_BossBatWing", &SoundDatas::Audio_BossBatWing},
        {"Audio_BossBatBite", &SoundDatas::Audio_BossBatBite},
        {"Audio_BossBatScream", &SoundDatas::Audio_BossBatScream},
        {"Audio_BossBatSwing", &SoundDatas::Audio_BossBatSwing},
        {"Audio_GameClear", &SoundDatas::Audio_GameClear},
    };
    auto it = members.find(field);
    return it == members.end() ? nullptr : &(this->*(it->second));
}

SoundDatas SoundDatas::fromJson(const nlohmann::json& j, const std::string& file) {
    SoundDatas out;
    if (!j.is_object()) {
        Log::error("{}: the sound table is not an object; every clip stays silent", file);
        return out;
    }
    // A bad or missing field costs just its own sound; the loop goes on with the next name.
    for (int i = 0; i < kCount; ++i) {
        auto it = j.find(kNames[i]);
        if (it == j.end()) {
            Log::warning("{}: field '{}' is missing; that sound stays silent", file, kNames[i]);
        } else if (!it->is_string()) {
            Log::warning("{}: field '{}' is not a clip name; that sound stays silent", file, kNames[i]);
        } else {
            *slot(out, kNames[i]) = it->get<std::string>();
        }
    }
    // Second pass, for misspelt keys. A key starting with an underscore, such as "_note", passes
    // without a warning.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!out.clip(it.key()) && it.key().rfind('_', 0) != 0)
            Log::warning("{}: field '{}' is not a sound of the table; ignored", file, it.key());
    return out;
}

// The name "SoundDatas" leads to data/SoundDatas.json. A failed read is cached as an empty table
// too, so its error is logged once and the file is not tried again until forgetLoaded().
const SoundDatas& SoundDatas::load(const std::string& name) {
    auto& tables = loaded();
    auto it = tables.find(name);
    if (it != tables.end()) return it->second;
    Engine* eng = Engine::currentOrNull();
    const std::string relative = "data/" + name + ".json";
    // Without a running engine the path stays relative to the working directory.
    const std::string path = eng ? eng->assetPath(relative) : relative;
    nlohmann::json j = SceneLoader::readJsonFile(path);
    SoundDatas table;
    if (j.is_null())
        Log::error("{}: the sound table could not be read; every clip stays silent", path);
    else
        table = fromJson(j, path);
    // Set after fromJson(), whose result replaces the whole table and has no asset name.
    table.assetName = name;
    return tables.emplace(name, std::move(table)).first->second;
}

void SoundDatas::forgetLoaded() { loaded().clear(); }

bool FieldCodec<SoundDatas>::read(const nlohmann::json& j, SoundDatas& f, LoadContext& ctx, std::string& err) {
    if (j.is_string()) {
        // The field gets its own copy, so changing it does not alter the cached table.
        f = SoundDatas::load(j.get<std::string>());
        return true;
    }
    if (j.is_object()) {
        f = SoundDatas::fromJson(j, ctx.file);
        return true;
    }
    err = "expected the name of a sound table or the table itself";
    return false;
}

// A table loaded by name is saved as that name alone, so edits to its clips are not written; an
// inline table is written out field by field.
nlohmann::json FieldCodec<SoundDatas>::write(const SoundDatas& f, const SaveContext&) {
    if (!f.assetName.empty()) return f.assetName;
    nlohmann::json out = nlohmann::json::object();
    int n = 0;
    const char* const* names = SoundDatas::fieldNames(n);
    for (int i = 0; i < n; ++i) out[names[i]] = *f.clip(names[i]);
    return out;
}

}  // namespace hl

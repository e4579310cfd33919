#pragma once
// Builds scene objects from JSON data: scene files, prefab files and the
// written-out form of a live object that is being copied.
//
// An object:
//   {"id": "player", "name": "Player", "tag": "Player", "layer": "Object",
//    "active": true, "position": [0, 1], "rotation": 0, "scale": [1, 1],
//    "components": [{"type": "PlayerController", "moveSpeed": 5, "camera": {"ref": "cam"}}],
//    "children": [ ... ]}
// A prefab instance: {"prefab": "Cat", "id": "cat1", "position": [3, 2],
//    "components": [{"type": "CatEnemy", "speed": 3}]}   (fields merge into the prefab's)
// A scene file: {"objects": [ ... ]}. A prefab file: one object.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

namespace hl {

class Engine;
class GameObject;
class Scene;

struct LoadProblem {
    std::string file;
    std::string path;     // "object 'Player' / component 'PlayerController' / field 'moveSpeed'"
    std::string message;
    std::string text() const;
};

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    // Reads a JSON file; null json and one error line when unreadable.
    static nlohmann::json readJsonFile(const std::string& path, std::vector<LoadProblem>* problems = nullptr);

    // Builds every object of a scene file into the scene (asleep if the scene is staged).
    bool loadSceneFile(const std::string& path, Scene& scene);

    // Builds a prefab by name (assets/prefabs/<name>.json) as a new object tree, not yet in a scene.
    std::unique_ptr<GameObject> buildPrefab(const std::string& prefabName);
    // Writes out a live object tree and builds a copy; references inside the copy are remapped.
    std::unique_ptr<GameObject> copyObject(const GameObject& original);
    nlohmann::json writeObject(const GameObject& object, const SaveContext& ctx) const;

    // Staged building for background loads: parse, then build a few roots per frame.
    struct Staging {
        std::string file;
        std::shared_ptr<const nlohmann::json> document;  // the file as read (kept for the next load of it)
        const nlohmann::json* objects = nullptr;         // its list of objects, inside the document
        std::size_t next = 0;
        std::vector<GameObject*> built;
        LoadContext context;
        std::map<std::string, GameObject*> ids;
    };
    std::unique_ptr<Staging> beginStaged(const std::string& path);
    bool buildNext(Staging& staging, Scene& scene, std::size_t count);  // true when all are built
    void finishStaged(Staging& staging);

    const std::vector<LoadProblem>& problems() const { return problems_; }
    void clearProblems() { problems_.clear(); }
    // Every problem is also logged once; validation mode collects them.
    void setCollectOnly(bool collect) { collectOnly_ = collect; }

private:
    using IdMap = std::map<std::string, GameObject*>;
    std::unique_ptr<GameObject> buildObject(const nlohmann::json& spec, LoadContext& ctx, IdMap& ids,
                                            const std::string& parentPath, int prefabDepth);
    std::unique_ptr<GameObject> buildPrefabInstance(const nlohmann::json& spec, LoadContext& ctx, IdMap& ids,
                                                    const std::string& path, int prefabDepth);
    void applyObjectHeader(GameObject& o, const nlohmann::json& spec, LoadContext& ctx);
    void applyComponents(GameObject& o, const nlohmann::json& list, LoadContext& ctx, bool mergeExisting);
    void applyFields(Component& c, const nlohmann::json& spec, LoadContext& ctx);
    void resolve(LoadContext& ctx, const IdMap& ids);
    const nlohmann::json* prefabJson(const std::string& name);
    void problem(const std::string& file, const std::string& path, const std::string& message);

    Engine& engine_;
    std::map<std::string, nlohmann::json> prefabCache_;
    // Scene files read before, by path, with their bytes' length and hash: a scene
    // loaded again (a stage after a death) is built from the same document.
    struct SceneDocument {
        std::uintmax_t size = 0;
        std::uint64_t hash = 0;
        std::shared_ptr<const nlohmann::json> document;
    };
    std::map<std::string, SceneDocument> sceneCache_;
    std::vector<LoadProblem> problems_;
    bool collectOnly_ = false;
    bool copying_ = false;  // building a copy of a live object: its run-time fields come along
};

}  // namespace hl

#include "platform/core/SceneLoader.h"

#include <fstream>
#include <sstream>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hl {

using nlohmann::json;

std::string LoadProblem::text() const {
    if (path.empty()) return file + ": " + message;
    return file + ": " + path + ": " + message;
}

void SceneLoader::problem(const std::string& file, const std::string& path, const std::string& message) {
    LoadProblem p{file, path, message};
    if (!collectOnly_) Log::error("{}", p.text());
    problems_.push_back(std::move(p));
}

json SceneLoader::readJsonFile(const std::string& path, std::vector<LoadProblem>* problems) {
    std::ifstream in(path);
    if (!in) {
        LoadProblem p{path, "", "cannot open the file"};
        if (problems) problems->push_back(p);
        else Log::error("{}", p.text());
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    if (auto deep = checkJsonNesting(text)) {
        LoadProblem p{path, deep->path, deep->message};
        if (problems) problems->push_back(p);
        else Log::error("{}", p.text());
        return nullptr;
    }
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        LoadProblem p{path, "", std::string("not valid JSON: ") + e.what()};
        if (problems) problems->push_back(p);
        else Log::error("{}", p.text());
        return nullptr;
    }
}

const json* SceneLoader::prefabJson(const std::string& name) {
    auto it = prefabCache_.find(name);
    if (it != prefabCache_.end()) return it->second.is_null() ? nullptr : &it->second;
    // Prefab names are plain names, never paths: a name cannot reach outside the prefab folder.
    bool plain = !name.empty() && name.find("..") == std::string::npos && name.find('\\') == std::string::npos &&
                 name.front() != '/';
    json j = nullptr;
    if (!plain) {  // refused before any file is opened
        prefabCache_.emplace(name, nullptr);
        return nullptr;
    }
    std::string path = engine_.assetPath("prefabs/" + name + ".json");
    std::ifstream probe(path);
    if (probe) {  // a missing prefab is reported once, by the object that names it
        std::vector<LoadProblem> found;
        j = readJsonFile(path, &found);
        for (auto& p : found) problem(p.file, p.path, p.message);
    }
    auto [slot, _] = prefabCache_.emplace(name, std::move(j));
    return slot->second.is_null() ? nullptr : &slot->second;
}

void SceneLoader::applyObjectHeader(GameObject& o, const json& spec, LoadContext& ctx) {
    const std::string where = "object '" + ctx.objectPath + "'";
    auto bad = [&](const char* key, const char* expected) {
        problem(ctx.file, where + ": " + key, std::string("expected ") + expected);
    };
    if (spec.contains("name")) {
        if (spec["name"].is_string()) o.setName(spec["name"].get<std::string>());
        else bad("name", "a text");
    }
    if (spec.contains("tag")) {
        if (spec["tag"].is_string()) o.setTag(spec["tag"].get<std::string>());
        else bad("tag", "a text");
    }
    if (spec.contains("layer")) {
        const auto& l = spec["layer"];
        if (l.is_string()) {
            int i = engine_.layers().index(l.get<std::string>());
            if (i < 0) problem(ctx.file, where + ": layer", "unknown layer '" + l.get<std::string>() + "'");
            else o.setLayer(i);
        } else if (l.is_number_integer()) {
            o.setLayer(l.get<int>());
        } else {
            bad("layer", "a layer name");
        }
    }
    std::string err;
    if (spec.contains("position")) {
        Vec2 p;
        if (FieldCodec<Vec2>::read(spec["position"], p, ctx, err)) o.setLocalPosition(p);
        else bad("position", "[x, y]");
    }
    if (spec.contains("rotation")) {
        if (spec["rotation"].is_number()) o.setLocalRotation(spec["rotation"].get<float>());
        else bad("rotation", "a number of degrees");
    }
    if (spec.contains("scale")) {
        Vec2 s;
        if (spec["scale"].is_number()) o.setLocalScale({spec["scale"].get<float>(), spec["scale"].get<float>()});
        else if (FieldCodec<Vec2>::read(spec["scale"], s, ctx, err)) o.setLocalScale(s);
        else bad("scale", "[x, y] or a number");
    }
    if (spec.contains("active")) {
        if (spec["active"].is_boolean()) o.setActive(spec["active"].get<bool>());
        else bad("active", "true or false");
    }
}

void SceneLoader::applyFields(Component& c, const json& spec, LoadContext& ctx) {
    const TypeInfo* type = c.type() ? c.type() : engine_.registry().find(std::type_index(typeid(c)));
    const std::string typeName = type ? type->name : "?";
    for (auto it = spec.begin(); it != spec.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        std::string where = "object '" + ctx.objectPath + "': component '" + typeName + "': field '" + key + "'";
        if (key == "enabled") {
            if (it.value().is_boolean()) c.setEnabled(it.value().get<bool>());
            else problem(ctx.file, where, "expected true or false");
            continue;
        }
        const FieldInfo* f = type ? type->findField(key) : nullptr;
        if (!f) {
            problem(ctx.file, where, "unknown field");
            continue;
        }
        // A copy of a live object carries what the game has written so far; data starts every object afresh.
        if (f->runtime && !copying_) {
            problem(ctx.file, where, "set by the game at run time, not by data");
            continue;
        }
        std::string err;
        if (!f->read(c, it.value(), ctx, err)) problem(ctx.file, where, err);
    }
}

void SceneLoader::applyComponents(GameObject& o, const json& list, LoadContext& ctx, bool mergeExisting) {
    if (!list.is_array()) {
        problem(ctx.file, "object '" + ctx.objectPath + "': components", "expected a list");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& spec = list[i];
        std::string where = "object '" + ctx.objectPath + "': components[" + std::to_string(i) + "]";
        if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
            problem(ctx.file, where, "expected {\"type\": \"ComponentName\", ...}");
            continue;
        }
        std::string type = spec["type"].get<std::string>();
        Component* target = mergeExisting ? o.getComponent(type) : nullptr;
        if (!target) {
            auto made = engine_.registry().create(type);
            if (!made) {
                problem(ctx.file, where, "unknown component type '" + type + "'");
                continue;
            }
            // The type is known here already; the scene fills it in again on attach.
            target = o.addComponent(std::move(made));
        }
        applyFields(*target, spec, ctx);
    }
}

std::unique_ptr<GameObject> SceneLoader::buildObject(const json& spec, LoadContext& ctx, IdMap& ids,
                                                     const std::string& parentPath, int prefabDepth) {
    if (!spec.is_object()) {
        problem(ctx.file, parentPath.empty() ? "objects" : "object '" + parentPath + "'", "expected an object");
        return nullptr;
    }
    std::string name = spec.contains("name") && spec["name"].is_string() ? spec["name"].get<std::string>()
                       : spec.contains("prefab") && spec["prefab"].is_string() ? spec["prefab"].get<std::string>()
                                                                               : "GameObject";
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (spec.contains("prefab")) return buildPrefabInstance(spec, ctx, ids, path, prefabDepth);

    auto o = std::make_unique<GameObject>(name);
    std::string savedPath = ctx.objectPath;
    ctx.objectPath = path;
    applyObjectHeader(*o, spec, ctx);
    if (spec.contains("id")) {
        if (!spec["id"].is_string()) problem(ctx.file, "object '" + path + "': id", "expected a text");
        else if (!ids.emplace(spec["id"].get<std::string>(), o.get()).second)
            problem(ctx.file, "object '" + path + "': id", "duplicate id '" + spec["id"].get<std::string>() + "'");
    }
    if (spec.contains("components")) applyComponents(*o, spec["components"], ctx, false);
    if (spec.contains("children")) {
        if (!spec["children"].is_array()) {
            problem(ctx.file, "object '" + path + "': children", "expected a list");
        } else {
            for (const auto& c : spec["children"])
                if (auto child = buildObject(c, ctx, ids, path, prefabDepth)) o->adoptChild(std::move(child));
        }
    }
    ctx.objectPath = savedPath;
    return o;
}

std::unique_ptr<GameObject> SceneLoader::buildPrefabInstance(const json& spec, LoadContext& ctx, IdMap& ids,
                                                             const std::string& path, int prefabDepth) {
    if (!spec["prefab"].is_string()) {
        problem(ctx.file, "object '" + path + "': prefab", "expected a prefab name");
        return nullptr;
    }
    std::string prefab = spec["prefab"].get<std::string>();
    if (prefabDepth > 16) {
        problem(ctx.file, "object '" + path + "': prefab", "prefabs nest too deep (a prefab containing itself?)");
        return nullptr;
    }
    const json* pj = prefabJson(prefab);
    if (!pj) {
        problem(ctx.file, "object '" + path + "': prefab", "unknown prefab '" + prefab + "'");
        return nullptr;
    }
    // The prefab's own ids and references live in a scope of their own.
    LoadContext inner;
    inner.file = engine_.assetPath("prefabs/" + prefab + ".json");
    IdMap innerIds;
    auto o = buildObject(*pj, inner, innerIds, "", prefabDepth + 1);
    if (!o) return nullptr;
    resolve(inner, innerIds);

    std::string savedPath = ctx.objectPath;
    ctx.objectPath = path;
    applyObjectHeader(*o, spec, ctx);
    if (spec.contains("id") && spec["id"].is_string())
        if (!ids.emplace(spec["id"].get<std::string>(), o.get()).second)
            problem(ctx.file, "object '" + path + "': id", "duplicate id '" + spec["id"].get<std::string>() + "'");
    if (spec.contains("components")) applyComponents(*o, spec["components"], ctx, true);
    if (spec.contains("children") && spec["children"].is_array())
        for (const auto& c : spec["children"])
            if (auto child = buildObject(c, ctx, ids, path, prefabDepth)) o->adoptChild(std::move(child));
    ctx.objectPath = savedPath;
    return o;
}

void SceneLoader::resolve(LoadContext& ctx, const IdMap& ids) {
    for (auto& p : ctx.pending()) {
        GameObject* target = nullptr;
        if (p.spec.contains("ref")) {
            auto id = p.spec["ref"].get<std::string>();
            auto it = ids.find(id);
            if (it == ids.end()) problem(ctx.file, "", "reference to unknown id '" + id + "'");
            else target = it->second;
        } else if (p.spec.contains("refInstance")) {
            target = engine_.scene().findByInstanceId(p.spec["refInstance"].get<std::uint64_t>());
        }
        p.assign(target);
    }
    ctx.pending().clear();
}

bool SceneLoader::loadSceneFile(const std::string& path, Scene& scene) {
    auto staging = beginStaged(path);
    if (!staging) return false;
    buildNext(*staging, scene, staging->objects->size());
    finishStaged(*staging);
    return true;
}

std::unique_ptr<SceneLoader::Staging> SceneLoader::beginStaged(const std::string& path) {
    // The bytes are read every time (cheap); parsing them again is what a reload saves.
    std::uintmax_t size = 0;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::string text;
    if (std::ifstream in{path, std::ios::binary}) {
        std::stringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
        size = text.size();
        for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    }
    std::shared_ptr<const json> doc;
    auto known = sceneCache_.find(path);
    if (known != sceneCache_.end() && known->second.size == size && known->second.hash == hash && !text.empty()) {
        doc = known->second.document;
    } else {
        std::vector<LoadProblem> found;
        json parsed = readJsonFile(path, &found);
        for (auto& p : found) problem(p.file, p.path, p.message);
        if (parsed.is_null()) return nullptr;
        doc = std::make_shared<const json>(std::move(parsed));
        sceneCache_[path] = {size, hash, doc};
    }
    static const json kNoObjects = json::array();
    auto s = std::make_unique<Staging>();
    s->file = path;
    s->context.file = path;
    s->document = doc;
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        problem(path, "objects", "expected a list of objects");
        s->objects = &kNoObjects;
    } else {
        s->objects = &(*doc)["objects"];
    }
    return s;
}

bool SceneLoader::buildNext(Staging& staging, Scene& scene, std::size_t count) {
    for (std::size_t n = 0; n < count && staging.next < staging.objects->size(); ++n) {
        auto o = buildObject((*staging.objects)[staging.next++], staging.context, staging.ids, "", 0);
        if (o) staging.built.push_back(scene.addRoot(std::move(o)));
    }
    return staging.next >= staging.objects->size();
}

void SceneLoader::finishStaged(Staging& staging) { resolve(staging.context, staging.ids); }

std::unique_ptr<GameObject> SceneLoader::buildPrefab(const std::string& prefabName) {
    json spec = {{"prefab", prefabName}};
    LoadContext ctx;
    ctx.file = engine_.assetPath("prefabs/" + prefabName + ".json");
    IdMap ids;
    auto o = buildPrefabInstance(spec, ctx, ids, prefabName, 0);
    resolve(ctx, ids);
    return o;
}

json SceneLoader::writeObject(const GameObject& o, const SaveContext& ctx) const {
    json j;
    auto id = ctx.localIds.find(&o);
    if (id != ctx.localIds.end()) j["id"] = id->second;
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["active"] = o.activeSelf();
    j["position"] = {o.localPosition().x, o.localPosition().y};
    j["rotation"] = o.localRotation();
    j["scale"] = {o.localScale().x, o.localScale().y};
    json comps = json::array();
    for (const auto& c : o.components()) {
        if (c->isDestroyed()) continue;
        const TypeInfo* t = c->type();
        if (!t || !t->make) {
            Log::warning("copy of '{}': component '{}' cannot be copied and is left out", o.name(), c->typeName());
            continue;
        }
        json cj;
        cj["type"] = t->name;
        cj["enabled"] = c->enabled();
        for (const FieldInfo* f : t->allFields()) cj[f->name] = f->write(*c, ctx);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    json children = json::array();
    for (const auto& ch : o.children())
        if (!ch->isDestroyed()) children.push_back(writeObject(*ch, ctx));
    j["children"] = std::move(children);
    return j;
}

std::unique_ptr<GameObject> SceneLoader::copyObject(const GameObject& original) {
    SaveContext save;
    int next = 0;
    std::vector<const GameObject*> stack{&original};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        save.localIds[o] = "copy" + std::to_string(next++);
        for (const auto& ch : o->children()) stack.push_back(ch.get());
    }
    json spec = writeObject(original, save);
    LoadContext ctx;
    ctx.file = "copy of '" + original.name() + "'";
    IdMap ids;
    const bool wasCopying = copying_;
    copying_ = true;
    auto o = buildObject(spec, ctx, ids, "", 0);
    copying_ = wasCopying;
    resolve(ctx, ids);
    return o;
}

}  // namespace hl

/*
 * Keeps one active scene and replaces it either at once or at the end of a frame. Every load
 * builds its objects in a separate staged scene first, so the active scene stays in place until
 * swapTo exchanges the two. A direct request only stores a name and a background request stores an
 * Async record; endFrame acts on whichever is set, the name first. Background work advances one
 * batch per endFrame call and reports through the operation object shared with the caller.
 */
#include "platform/core/SceneManager.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hl {

namespace {
std::unique_ptr<Scene> makeStaged(Engine& engine, const std::string& name) {
    auto s = std::make_unique<Scene>(engine, name);
    s->setStaged();
    return s;
}
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine), active_(std::make_unique<Scene>(engine, "")) {}

SceneManager::~SceneManager() = default;

const std::string& SceneManager::activeName() const { return active_->name(); }

std::string SceneManager::pathOf(const std::string& name) const {
    return engine_.assetPath("scenes/" + name + ".json");
}

bool SceneManager::exists(const std::string& name) const {
    // Scene names are plain names; anything path-like is not a scene.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return false;
    // The error_code overload doesn't throw, so a path that cannot be examined counts as a scene
    // that does not exist.
    std::error_code ec;
    return std::filesystem::is_regular_file(pathOf(name), ec);
}

std::string SceneManager::loadingName() const {
    // Same priority as endFrame, where a pending name discards the background load.
    if (!pendingName_.empty()) return pendingName_;
    return async_ ? async_->op->sceneName : std::string();
}

void SceneManager::loadScene(const std::string& name) {
    if (!exists(name)) {
        Log::error("scene '{}' does not exist ({}); staying in '{}'", name, pathOf(name), activeName());
        return;
    }
    // Only the name is kept, so of several calls in one frame the last valid one wins.
    pendingName_ = name;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    if (!exists(name)) {
        Log::error("scene '{}' does not exist ({}); staying in '{}'", name, pathOf(name), activeName());
        op->failed = true;
        return op;
    }
    auto a = std::make_unique<Async>();
    a->op = op;
    a->staged = makeStaged(engine_, name);
    a->staging = engine_.loader().beginStaged(pathOf(name));
    if (!a->staging) {
        op->failed = true;
        return op;
    }
    // Assigned only after staging has begun, so a failed request leaves an earlier background load
    // running. A successful one replaces it, and the earlier staged scene is freed without
    // becoming active.
    async_ = std::move(a);
    return op;
}

void SceneManager::loadNow(const std::string& name) {
    if (!exists(name)) {
        Log::error("scene '{}' does not exist ({}); staying in '{}'", name, pathOf(name), activeName());
        return;
    }
    auto next = makeStaged(engine_, name);
    engine_.loader().loadSceneFile(pathOf(name), *next);
    swapTo(std::move(next), name);
}

void SceneManager::endFrame() {
    if (!pendingName_.empty()) {
        // Taken out before loading, so a loadScene call made by a listener during the swap
        // survives until the next endFrame.
        std::string name = std::move(pendingName_);
        pendingName_.clear();
        async_.reset();  // a direct load wins over a background one
        loadNow(name);
        return;
    }
    if (!async_) return;
    Async& a = *async_;
    if (!a.built) {
        a.built = engine_.loader().buildNext(*a.staging, *a.staged, kRootsPerFrame);
        std::size_t total = a.staging->objects->size();
        // With next at 64 of 160 objects the fraction is 0.4 and progress 0.36; an empty file
        // counts as fully built and gives 0.9.
        float fraction = total ? static_cast<float>(a.staging->next) / static_cast<float>(total) : 1.0f;
        a.op->progress = 0.9f * fraction;
        if (a.built) engine_.loader().finishStaged(*a.staging);
        return;  // activation never happens in the frame that finished building
    }
    if (!a.op->allowSceneActivation) return;
    // The reference a dies with async_, so the operation and the scene are moved to locals first.
    // Resetting before the swap also means a background load started by a listener is not wiped
    // afterwards.
    auto op = a.op;
    auto staged = std::move(a.staged);
    async_.reset();
    swapTo(std::move(staged), op->sceneName);
    op->progress = 1.0f;
    op->isDone = true;
}

void SceneManager::swapTo(std::unique_ptr<Scene> next, const std::string& name) {
    const std::string from = active_->name();
    for (auto& fn : beforeChange_) fn(from, name);
    for (auto* s : engine_.systems()) s->beforeSceneChange(engine_);
    // Persistent roots must leave the old scene before destroyAll, or they would be destroyed with
    // it.
    auto persistent = active_->takePersistentRoots();
    active_->destroyAll();
    auto old = std::move(active_);
    active_ = std::move(next);
    for (auto& p : persistent) active_->adoptPersistentRoot(std::move(p));
    // Freed only once active_ holds the new scene, so active() is never null while the old one is
    // torn down.
    old.reset();
    engine_.restartRandomForScene();
    active_->goLive();
    for (auto* s : engine_.systems()) s->afterSceneChange(engine_);
    Log::info("scene '{}' loaded", name);
}

}  // namespace hl

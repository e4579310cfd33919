#pragma once
// Named scenes from assets/scenes/<name>.json. A load at once happens at the
// end of the current frame; a background load builds the new scene over a
// few frames, stops at 0.9 until activation is allowed, then swaps scenes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneLoader.h"

namespace hl {

class Engine;
class Scene;

struct SceneLoadOperation {
    std::string sceneName;
    float progress = 0.0f;   // 0..0.9 while building, 1 once active
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    Scene& active() { return *active_; }
    const Scene& active() const { return *active_; }
    const std::string& activeName() const;

    bool exists(const std::string& name) const;
    std::string pathOf(const std::string& name) const;

    void loadScene(const std::string& name);  // at the end of this frame
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name);
    void loadNow(const std::string& name);    // immediately (start-up, tests, the driver)
    bool loadPending() const { return !pendingName_.empty() || static_cast<bool>(async_); }
    // The scene a load under way brings in; empty when there is none.
    std::string loadingName() const;

    // Called by the engine at the end of every frame.
    void endFrame();

    // Listeners run right before the old scene's objects are destroyed.
    void onBeforeChange(std::function<void(const std::string& from, const std::string& to)> fn) {
        beforeChange_.push_back(std::move(fn));
    }

    // Roots built per frame by background loads.
    static constexpr std::size_t kRootsPerFrame = 64;

private:
    void swapTo(std::unique_ptr<Scene> next, const std::string& name);

    Engine& engine_;
    std::unique_ptr<Scene> active_;
    std::string pendingName_;
    struct Async {
        std::shared_ptr<SceneLoadOperation> op;
        std::unique_ptr<Scene> staged;
        std::unique_ptr<SceneLoader::Staging> staging;
        bool built = false;
    };
    std::unique_ptr<Async> async_;
    std::vector<std::function<void(const std::string&, const std::string&)>> beforeChange_;
};

}  // namespace hl

#pragma once
// Loads animation controllers and timelines from the assets folder and
// keeps them: every animator of the same file shares one copy. A file that
// fails is remembered as failed, so its one log line is written once.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/TimelineAsset.h"

namespace hl {

class AnimationLibrary {
public:
    explicit AnimationLibrary(std::string assetsDir);

    // Paths are relative to the assets folder ("anim/player.json"); null when
    // the file is missing or broken.
    std::shared_ptr<const AnimatorController> controller(const std::string& path);
    std::shared_ptr<const TimelineAsset> timeline(const std::string& path);

    // Forgets every file, so edited files load again.
    void clear();

    std::string fullPath(const std::string& path) const;

private:
    // A path from data must stay inside the assets folder.
    static bool insideAssets(const std::string& path);
    bool readFile(const std::string& path, nlohmann::json& doc);

    std::string assetsDir_;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    std::map<std::string, std::shared_ptr<const TimelineAsset>> timelines_;
};

}  // namespace hl

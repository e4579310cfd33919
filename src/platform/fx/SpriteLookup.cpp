/*
 * Resolves an "<atlas>/<sprite>" name and remembers the result, misses included, so that repeated
 * calls cost only a comparison.
 */
#include "platform/fx/SpriteLookup.h"

#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"

namespace hl {

const Sprite* SpriteLookup::find(const std::string& name, const SpriteLibrary& library, std::uint64_t version,
                                 const char* component, const std::string& owner) {
    // looked_ tells a fresh cache from one that has already looked up an empty name at version 0.
    if (looked_ && name == name_ && version == version_) return sprite_;
    looked_ = true;
    name_ = name;
    version_ = version;
    sprite_ = nullptr;
    if (name.empty()) return nullptr;
    // Through the atlas, so the warning below (naming the object) is the only one.
    const auto slash = name.find('/');
    if (slash != std::string::npos)
        if (const SpriteAtlas* atlas = library.atlas(std::string_view(name).substr(0, slash)))
            sprite_ = atlas->find(std::string_view(name).substr(slash + 1));
    // reported_ survives a version change, so a name still missing after a library reload is not
    // reported again.
    if (!sprite_ && reported_ != name) {
        reported_ = name;
        Log::warning("{} on '{}': no sprite named '{}' (expected \"<atlas>/<sprite>\"); drawn untextured", component,
                     owner, name);
    }
    return sprite_;
}

}  // namespace hl

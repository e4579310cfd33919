#pragma once
// Finds a sprite by full name for an effect component, caching the pointer
// until the name or the library changes, and warning once per unknown name.
#include <cstdint>
#include <string>

namespace hl {

struct Sprite;
class SpriteLibrary;

class SpriteLookup {
public:
    // Null for an empty or unknown name. `owner` names the asking object in the warning.
    const Sprite* find(const std::string& name, const SpriteLibrary& library, std::uint64_t version,
                       const char* component, const std::string& owner);

private:
    std::string name_;
    std::uint64_t version_ = 0;
    const Sprite* sprite_ = nullptr;
    std::string reported_;
    bool looked_ = false;
};

}  // namespace hl

#pragma once
// What the player fires with the ability control: one call per press.
namespace hl {

class IAbility {
public:
    virtual ~IAbility() = default;
    virtual void OnAbility() = 0;
};

}  // namespace hl

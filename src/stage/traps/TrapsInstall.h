#pragma once
// The traps: falling pieces, stalactites, the repeating piece, the bear trap,
// the red scarecrow, the spring, the slippery and sticky surfaces and the
// storm cloud.
namespace hl {

class ComponentRegistry;

// Needs the resettable stage base registered first.
void registerTrapComponents(ComponentRegistry& registry);

}  // namespace hl

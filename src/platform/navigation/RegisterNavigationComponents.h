#pragma once
// Adds the navigation component types to a registry under the names scene
// and prefab data use: PathGridArea.
namespace hl {

class ComponentRegistry;

void registerNavigationComponents(ComponentRegistry& registry);

}  // namespace hl

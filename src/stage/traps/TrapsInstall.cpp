/*
 * Fills the component registry with the traps, each under the name that data uses for its type, in
 * one pass that a repeated call skips.
 */
#include "stage/traps/TrapsInstall.h"

#include "platform/core/ComponentRegistry.h"
#include "stage/ResetAbleTrap.h"
#include "stage/traps/BearTrap.h"
#include "stage/traps/LightningBolt.h"
#include "stage/traps/LightningTrap.h"
#include "stage/traps/MoveRepeatTrap.h"
#include "stage/traps/RedHeosuTrap.h"
#include "stage/traps/SlideTrap.h"
#include "stage/traps/SlowTrap.h"
#include "stage/traps/Spring.h"
#include "stage/traps/StalactiteTrap.h"
#include "stage/traps/TrapObj.h"

namespace hl {

void registerTrapComponents(ComponentRegistry& r) {
    // TrapObj stands for the whole set: it is added first, so finding it means an earlier call has
    // already been here.
    if (r.find("TrapObj")) return;  // installed twice (tools that also build the program's set)
    r.add<TrapObj>("TrapObj");
    // The second type is the base, which has to be in the registry before this call.
    r.add<StalactiteTrap, ResetAbleTrap>("StalactiteTrap");
    r.add<MoveRepeatTrap, ResetAbleTrap>("MoveRepeatTrap");
    r.add<BearTrap, ResetAbleTrap>("BearTrap");
    r.add<RedHeosuTrap, ResetAbleTrap>("RedHeosuTrap");
    r.add<Spring>("Spring");
    r.add<SlideTrap>("SlideTrap");
    r.add<SlowTrap>("SlowTrap");
    r.add<LightningTrap>("LightningTrap");
    r.add<LightningBolt>("LightningBolt");
}

}  // namespace hl

#pragma once
// Dirt kicked up at both ends of a portal jump.
// Only the lifetime of the base: the template carries the picture or the burst.
#include "flow/Effect.h"

namespace hl {

class Effect_PortalDirt : public Effect {};

}  // namespace hl

#pragma once
// The swirl at the destination portal while the chicken comes out.
// Only the lifetime of the base: the template carries the picture or the burst.
#include "flow/Effect.h"

namespace hl {

class Effect_PortalMoving : public Effect {};

}  // namespace hl

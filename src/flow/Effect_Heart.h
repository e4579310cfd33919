#pragma once
// The heart that rises from a picked-up extra life.
// Only the lifetime of the base: the template carries the picture or the burst.
#include "flow/Effect.h"

namespace hl {

class Effect_Heart : public Effect {};

}  // namespace hl

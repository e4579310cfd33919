#pragma once
// Feathers left where an eagle was stomped.
// Only the lifetime of the base: the template carries the picture or the burst.
#include "flow/Effect.h"

namespace hl {

class Effect_EagleFeather : public Effect {};

}  // namespace hl

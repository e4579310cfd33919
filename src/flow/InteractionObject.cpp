/*
 * Describes the base fields through the helper that derived types share.
 */
#include "flow/InteractionObject.h"

#include "platform/core/ComponentRegistry.h"

namespace hl {

void InteractionObject::describe(TypeBuilder<InteractionObject>& t) { describeBase(t); }

}  // namespace hl

#pragma once
// What a component's header needs: components, objects, refs, and the
// describe builder and field codecs by name only. The builder itself
// (platform/core/ComponentRegistry.h) brings the JSON library and the field
// codecs with it, so only .cpp files include it.
#include "platform/core/Component.h"
#include "platform/core/FieldCodecDecl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace hl {

template <class T>
class TypeBuilder;

}  // namespace hl

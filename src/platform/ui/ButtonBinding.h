#pragma once
// One entry of a button's onClick list in data:
//   {"target": {"ref": "gameManager"}, "operation": "Restart"}
#include <string>

#include "platform/core/FieldCodecDecl.h"
#include "platform/core/Ref.h"

namespace hl {

class GameObject;

struct ButtonBinding {
    Ref<GameObject> target;
    std::string operation;
};

template <>
struct FieldCodec<ButtonBinding>;  // ButtonBindingField.h

}  // namespace hl

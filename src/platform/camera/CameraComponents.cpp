/*
 * Registers the camera components by name and gives FollowCamera a hand-written JSON field for its
 * confiner rectangle, stored as a plain array of four numbers.
 */
#include "platform/camera/CameraComponents.h"

#include <algorithm>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/ComponentRegistry.h"

namespace hl {

namespace {
// confinerBounds as [x, y, w, h] (min corner, then size).
FieldInfo confinerBoundsField() {
    FieldInfo f;
    f.name = "confinerBounds";
    f.read = [](Component& c, const nlohmann::json& j, LoadContext&, std::string& err) {
        // The whole array is checked before anything is assigned, so bad input such as [0, 0, 20]
        // reports an error and leaves the old bounds untouched.
        if (!j.is_array() || j.size() != 4 ||
            !std::all_of(j.begin(), j.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            err = "expected [x, y, width, height]";
            return false;
        }
        // The cast is unchecked; it holds because this field is attached only to the FollowCamera
        // registration below.
        static_cast<FollowCamera&>(c).confinerBounds =
            Rect{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
        return true;
    };
    f.write = [](const Component& c, const SaveContext&) {
        const Rect& r = static_cast<const FollowCamera&>(c).confinerBounds;
        return nlohmann::json::array({r.x, r.y, r.w, r.h});
    };
    return f;
}
}  // namespace

void registerCameraComponents(ComponentRegistry& registry) {
    registry.add<FollowCamera>("FollowCamera").fields.push_back(confinerBoundsField());
    registry.add<CameraBrain>("CameraBrain").executionOrder = CameraBrain::kExecutionOrder;
    registry.add<CameraImpulseSource>("CameraImpulseSource");
}

}  // namespace hl

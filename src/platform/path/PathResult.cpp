/*
 * Turns a path failure into fixed lower-case text; a value outside the enum reads the same as
 * Unreachable.
 */
#include "platform/path/PathResult.h"

namespace hl {

const char* toString(PathFailure failure) {
    switch (failure) {
        case PathFailure::None: return "none";
        case PathFailure::StartBlocked: return "start blocked";
        case PathFailure::EndBlocked: return "end blocked";
        case PathFailure::Unreachable: return "unreachable";
    }
    return "unreachable";
}

}  // namespace hl

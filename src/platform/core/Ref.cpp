/*
 * Gives each new entity the next id, counted atomically from 1, and its own liveness token.
 */
#include "platform/core/Ref.h"

#include <atomic>

namespace hl {
namespace {
std::atomic<std::uint64_t> nextId{1};
}

SceneEntity::SceneEntity() : id_(nextId.fetch_add(1)), life_(std::make_shared<int>(0)) {}

}  // namespace hl

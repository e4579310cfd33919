#include "platform/render/TexturePage.h"

#include <atomic>

namespace hl {

std::uint64_t TexturePage::nextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace hl

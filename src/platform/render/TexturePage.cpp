/*
 * Hands out page ids and passes the restoring and release of pixels on to the owning atlas.
 */
#include "platform/render/TexturePage.h"

#include <atomic>

#include "platform/render/SpriteAtlas.h"

namespace hl {

std::uint64_t TexturePage::nextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

const PixelImage* TexturePage::pixelsForUpload() const {
    // Without an owner, pixels that are gone stay gone.
    if (!hasPixels() && owner_) owner_->remakePixels();
    return hasPixels() ? &image : nullptr;
}

void TexturePage::uploaded() const {
    if (owner_) owner_->dropPixels(*this);
}

}  // namespace hl

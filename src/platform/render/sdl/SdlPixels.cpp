/*
 * Copies SDL surfaces into PixelImage and lends PixelImage memory back to SDL, both as 32-bit
 * ARGB, so the two directions agree on layout.
 */
#include "platform/render/sdl/SdlPixels.h"

#include <cstring>

namespace hl::sdl {

bool toImage(SDL_Surface* surface, PixelImage& out) {
    if (!surface) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    out = PixelImage(argb->w, argb->h);
    SDL_LockSurface(argb);
    // Goes row by row because the surface's pitch may be more than width * 4 bytes, while the
    // image's rows are packed.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&out.raw(0, y), static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch,
                    std::size_t(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

SDL_Surface* wrap(PixelImage& image) {
    if (image.empty()) return nullptr;
    return SDL_CreateRGBSurfaceWithFormatFrom(image.argb.data(), image.width, image.height, 32, image.width * 4,
                                              SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace hl::sdl

#pragma once
// Private to the render module: moving pixels between SDL surfaces and PixelImage.
#include <SDL.h>

#include "platform/render/PixelImage.h"

namespace hl::sdl {

// Any surface to 0xAARRGGBB pixels; false when SDL cannot convert it.
bool toImage(SDL_Surface* surface, PixelImage& out);
// A surface that borrows the image's pixels (free with SDL_FreeSurface; the image must outlive it).
SDL_Surface* wrap(PixelImage& image);

}  // namespace hl::sdl

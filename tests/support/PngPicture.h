#pragma once
// Reads back a picture the game wrote (a driver screenshot) so a test can check
// what a player would see at places where the scene surely draws something
// known: the sky's colour, a chicken's white feathers, the timer's plate.
// Places are given as fractions of the picture, so one check fits every
// screen size the game runs at.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

#include "platform/render/PixelImage.h"

namespace hl::test {

// The picture's pixels, or an empty image when the file is missing or no PNG.
inline PixelImage readPng(const std::string& path) {
    PixelImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return image;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return image;
    image = PixelImage(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&image.raw(0, y), static_cast<const char*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

// The pixel at a place given as fractions of the width and height (0,0 top left).
inline Rgba8 pixelAt(const PixelImage& image, double fx, double fy) {
    const int x = std::min(image.width - 1, std::max(0, static_cast<int>(fx * image.width)));
    const int y = std::min(image.height - 1, std::max(0, static_cast<int>(fy * image.height)));
    return image.at(x, y);
}

// The share (0..1) of the pixels in a box around a place (fractions as above,
// the half sizes in pixels) that pass the test.
template <class Test>
double shareAround(const PixelImage& image, double fx, double fy, int halfW, int halfH, Test test) {
    const int cx = static_cast<int>(fx * image.width), cy = static_cast<int>(fy * image.height);
    int pass = 0, all = 0;
    for (int y = cy - halfH; y <= cy + halfH; ++y)
        for (int x = cx - halfW; x <= cx + halfW; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            ++all;
            pass += test(image.at(x, y)) ? 1 : 0;
        }
    return all ? static_cast<double>(pass) / all : 0.0;
}

// Within `tolerance` of a colour on each of red, green and blue.
inline bool near(Rgba8 c, Rgba8 want, int tolerance = 24) {
    auto close = [&](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return close(c.r, want.r) && close(c.g, want.g) && close(c.b, want.b);
}

inline bool whiteish(Rgba8 c) { return c.r > 225 && c.g > 225 && c.b > 225; }
inline int brightness(Rgba8 c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }
inline std::string rgb(Rgba8 c) {
    const std::string colour = std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b);
    return c.a == 255 ? "rgb(" + colour + ")" : "rgba(" + colour + ", " + std::to_string(c.a) + ")";
}

}  // namespace hl::test

namespace hl {
// gtest prints a colour in a failed check as rgb(r, g, b), with its alpha when not opaque.
inline void PrintTo(const Rgba8& c, std::ostream* os) { *os << test::rgb(c); }
}  // namespace hl

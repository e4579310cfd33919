/*
 * Draws one frame at a time through an SDL_Renderer. The draw list becomes a plan of a world pass
 * and a canvas pass; the world goes straight to the output, or through off-screen targets when a
 * glitch is active, and the canvas is drawn over the result. Atlas pages and rasterised texts are
 * turned into textures at first use and cached, pages until released and texts until they go
 * unused for a number of frames. The frame counter, raised at the start of each render, is what
 * dates the texts.
 */
#include "platform/render/sdl/SdlFrameDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/render/FontLocator.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/GlitchFrame.h"
#include "platform/render/TexturePage.h"
#include "platform/render/sdl/SoftwareTriangles.h"

namespace hl::sdl {
namespace {

// drawPass copies the plan's vertices into SDL's with one memcpy, so both structs must keep the
// same size and field offsets.
static_assert(sizeof(MeshVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(MeshVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(MeshVertex, u) == offsetof(SDL_Vertex, tex_coord));

// Clamps before scaling, so out-of-range colours saturate instead of wrapping; 0.5 gives 127.5,
// which rounds to 128.
Uint8 ch(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

void setDrawColor(SDL_Renderer* r, Color c, bool opaque = false) {
    SDL_SetRenderDrawColor(r, ch(c.r), ch(c.g), ch(c.b), opaque ? 255 : ch(c.a));
}

SDL_Rect toSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

SdlFrameDrawer::SdlFrameDrawer(SDL_Renderer* renderer, RendererOptions options)
    : renderer_(renderer), options_(std::move(options)) {
    SDL_RendererInfo info;
    // If the query fails this stays false and triangles are handed to SDL unsplit.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Asking fontconfig takes a while: it answers on another thread while the first frame is made.
    fontFound_ = std::async(std::launch::async, [path = options_.fontPath] { return FontLocator::find(path); });
}

// Textures belong to the renderer, so it must outlive this object. If no text was ever drawn,
// destroying fontFound_ also waits for the font search to end, as a future from std::async does.
SdlFrameDrawer::~SdlFrameDrawer() {
    releaseTextures();
    if (worldTarget_) SDL_DestroyTexture(worldTarget_);
    if (glitchTarget_) SDL_DestroyTexture(glitchTarget_);
}

// Forgets failed pages too, so they get another try at their next use. The two render targets are
// not touched here.
void SdlFrameDrawer::releaseTextures() {
    for (auto& [id, t] : pages_)
        if (t) SDL_DestroyTexture(t);
    pages_.clear();
    pageSizes_.clear();
    pageBytes_ = 0;
    for (auto& [key, e] : texts_) SDL_DestroyTexture(e.texture);
    texts_.clear();
}

void SdlFrameDrawer::releasePage(std::uint64_t pageId) {
    auto it = pages_.find(pageId);
    if (it == pages_.end()) return;
    if (it->second) SDL_DestroyTexture(it->second);
    pages_.erase(it);
    // A page whose texture failed has an entry in pages_ but no recorded size, so only bytes that
    // were really added are taken off.
    if (auto size = pageSizes_.find(pageId); size != pageSizes_.end()) {
        pageBytes_ -= size->second;
        pageSizes_.erase(size);
    }
}

// Returns null for a batch without a page, which is then drawn in plain vertex colours. A cached
// null from an earlier failure is returned as it is, without another attempt.
SDL_Texture* SdlFrameDrawer::pageTexture(const TexturePage* page) {
    if (!page) return nullptr;
    if (auto it = pages_.find(page->id); it != pages_.end()) return it->second;
    const PixelImage* img = page->pixelsForUpload();
    const int w = page->image.width, h = page->image.height;
    SDL_Texture* t =
        img ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h) : nullptr;
    if (t) {
        // The pitch is in bytes: rows are packed with four bytes per ARGB pixel.
        SDL_UpdateTexture(t, nullptr, img->argb.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        pageSizes_[page->id] = page->textureBytes();
        pageBytes_ += page->textureBytes();
        // The texture is the page's only copy now; the atlas makes it again if the device loses it.
        page->uploaded();
    } else {
        Log::error("render: cannot create a {}x{} atlas texture: {}", w, h, img ? SDL_GetError() : "no pixels");
    }
    pages_[page->id] = t;  // a failed page is not retried every frame
    return t;
}

// Keeps both targets at the viewport's size and rebuilds them only when it changes. One failure
// turns the glitch off for the life of the drawer, and frames are then drawn directly.
bool SdlFrameDrawer::ensureTargets(PixelSize size) {
    if (targetsFailed_) return false;
    if (worldTarget_ && targetSize_ == size) return true;
    if (worldTarget_) SDL_DestroyTexture(worldTarget_);
    if (glitchTarget_) SDL_DestroyTexture(glitchTarget_);
    worldTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    glitchTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    if (!worldTarget_ || !glitchTarget_) {
        Log::warning("render: no render targets ({}); the screen glitch is off", SDL_GetError());
        targetsFailed_ = true;
        return false;
    }
    targetSize_ = size;
    return true;
}

FrameStats SdlFrameDrawer::render(const DrawList& list, const FrameSettings& settings, PixelSize output) {
    ++frame_;
    const ViewTransform view(output, settings.camera);
    const PixelRect vp = view.viewport();
    // ensureTargets comes last so that the textures are only made for an active glitch on a
    // non-empty viewport.
    const bool glitch = settings.glitch && settings.glitch->active() && vp.w > 0 && vp.h > 0 &&
                        ensureTargets({vp.w, vp.h});
    // Pixel (0, 0) of the glitch target stands for the viewport's corner, so a viewport at x 160,
    // y 0 passes an offset of (-160, 0). Without a glitch the world keeps its output coordinates.
    FrameBuilder::build(list, view, glitch ? Vec2{-float(vp.x), -float(vp.y)} : Vec2{}, plan_, settings.overlayLayer,
                        !software_);

    // Target, clip and blend mode outlive a frame in the renderer, so they are put back to a known
    // state before the clear.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // A view that fills the output has no bars: one clear in the view's colour, no
    // second full-screen fill, and no clip (the output's edge clips the same).
    const bool fillsOutput = vp.x <= 0 && vp.y <= 0 && vp.x + vp.w >= output.width && vp.y + vp.h >= output.height;
    setDrawColor(renderer_, fillsOutput && !glitch ? settings.clearColor : settings.barColor, true);
    SDL_RenderClear(renderer_);
    const SDL_Rect vpRect = toSdl(vp);
    const SDL_Rect* viewClip = fillsOutput ? nullptr : &vpRect;

    if (glitch) {
        SDL_SetRenderTarget(renderer_, worldTarget_);
        setDrawColor(renderer_, settings.clearColor, true);
        SDL_RenderClear(renderer_);
        drawPass(plan_.world, view);
        plan_.stats.screenPasses = composeGlitch(*settings.glitch, vp);
    } else {
        // The bars already have their colour from the full clear; only the view inside them is
        // filled again.
        if (!fillsOutput) {
            SDL_RenderSetClipRect(renderer_, &vpRect);
            setDrawColor(renderer_, settings.clearColor, true);
            SDL_RenderFillRect(renderer_, &vpRect);
        }
        drawPass(plan_.world, view);
    }
    // Drawn after composeGlitch, so the canvas stays undistorted. Both paths arrive here with the
    // output as the render target.
    SDL_RenderSetClipRect(renderer_, viewClip);
    drawPass(plan_.canvas, view);
    SDL_RenderSetClipRect(renderer_, nullptr);
    evictTexts();
    return plan_.stats;
}

void SdlFrameDrawer::drawPass(const PlanPass& pass, const ViewTransform& view) {
    // Untextured triangles (plain colour images, shapes) take the renderer's draw
    // blend mode, which the clears above leave at "none": blend them like textures.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!pass.mesh.vertices.empty()) {
        // A member buffer, so its memory is reused from frame to frame.
        vertices_.resize(pass.mesh.vertices.size());
        std::memcpy(vertices_.data(), pass.mesh.vertices.data(), vertices_.size() * sizeof(SDL_Vertex));
        // SDL refuses a whole batch when one texture coordinate lies a rounding
        // error outside 0..1 (a sprite on its page's edge, a repeat cut at a
        // tile's end): every sprite of that page would vanish for the frame.
        for (SDL_Vertex& v : vertices_) {
            v.tex_coord.x = std::clamp(v.tex_coord.x, 0.0f, 1.0f);
            v.tex_coord.y = std::clamp(v.tex_coord.y, 0.0f, 1.0f);
        }
    }
    // Texts and batches are drawn in plan order, since later items cover earlier ones.
    for (const PlanItem& it : pass.items) {
        if (it.text) {
            drawText(*it.text, view);
            continue;
        }
        if (it.indexCount == 0) continue;
        SDL_Texture* texture = pageTexture(it.page);
        // An opaque batch replaces what is under it: no blending to pay for. SDL
        // takes the mode with each draw, so the page's texture serves both kinds.
        const SDL_BlendMode mode = it.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (texture) SDL_SetTextureBlendMode(texture, mode);
        else SDL_SetRenderDrawBlendMode(renderer_, mode);
        // The vertex pointer is moved to the batch's first vertex, so index 0 means that vertex
        // and not the first of the whole mesh.
        drawGeometry(texture, vertices_.data() + it.firstVertex, static_cast<int>(it.vertexCount),
                     pass.mesh.indices.data() + it.firstIndex, static_cast<int>(it.indexCount));
    }
}

void SdlFrameDrawer::drawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                                  const int* indices, int indexCount) {
    // Only the software renderer needs the triangles cut up; otherwise the indexed batch goes to
    // SDL unchanged.
    if (!software_) {
        SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    int tw = 0, th = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Pieces only need to reach the current clip (or the whole output).
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    // SDL reports an empty rectangle when clipping is off, so the whole output is used instead.
    if (SDL_RectEmpty(&clip)) {
        clip = {0, 0, 0, 0};
        SDL_GetRendererOutputSize(renderer_, &clip.w, &clip.h);
    }
    // One spare pixel on each side guards the edges against rounding: a 1280x720 clip at the
    // origin becomes (-1, -1, 1282, 722).
    const SDL_FRect area{float(clip.x) - 1.0f, float(clip.y) - 1.0f, float(clip.w) + 2.0f, float(clip.h) + 2.0f};
    splitVertices_.clear();
    SoftwareTriangles::split(vertices, indices, indexCount, std::max(tw, th), area, splitVertices_);
    if (splitVertices_.empty()) return;
    // Without an index list, SDL takes each three vertices in turn as a triangle.
    SDL_RenderGeometry(renderer_, texture, splitVertices_.data(), static_cast<int>(splitVertices_.size()), nullptr, 0);
}

// The key holds whatever is baked into the pixels. The text's own alpha is left out, because
// drawText applies it, so a fade reuses one texture; the outline's alpha is baked in and so is
// part of the key. The free text comes last, where a separator inside it cannot be confused with
// the fields before it. The returned pointer is good until the entry is erased.
SdlFrameDrawer::TextEntry* SdlFrameDrawer::textTexture(const TextCommand& t, int px, int outline, int wrapWidth) {
    auto key = fmt::format("{}|{}|{}|{}|{:.3f},{:.3f},{:.3f}|{:.3f},{:.3f},{:.3f},{:.3f}|{}", px, outline, wrapWidth,
                           anchorColumn(t.anchor), t.color.r, t.color.g, t.color.b, t.outlineColor.r,
                           t.outlineColor.g, t.outlineColor.b, t.outlineColor.a, t.text);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // A text whose colours change as it plays (a blinking caption) is the same
    // words in a new colour: the old colours go now, not a few seconds of them later.
    const std::size_t shape =
        std::hash<std::string>{}(fmt::format("{}|{}|{}|{}|{}", px, outline, wrapWidth, anchorColumn(t.anchor), t.text));
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Entries already used in this frame stay, so the same words can be shown in two colours
        // at once. A hash collision only drops an older texture, which is made again when needed.
        if (it->second.shape == shape && it->second.lastUsed < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    if (!fontTried_) {
        fontTried_ = true;
        // get() waits if the search is still running and empties the future. fontTried_ makes this
        // the only attempt, so without a font later texts are skipped at once.
        std::optional<std::string> path = fontFound_.valid() ? fontFound_.get() : FontLocator::find(options_.fontPath);
        if (path) rasterizer_ = TextRasterizer::open(*path);
    }
    if (!rasterizer_) return nullptr;
    TextRequest req;
    req.text = t.text;
    req.pixelSize = px;
    req.outlinePixels = outline;
    req.wrapWidth = wrapWidth;
    req.align = t.anchor;
    req.color = t.color.withAlpha(1.0f);  // the command's alpha fades the finished texture
    req.outlineColor = t.outlineColor;
    TextImage img;
    TextEntry e;
    e.lastUsed = frame_;
    e.shape = shape;
    // An entry is stored even when rasterising or texture creation fails. Its null texture makes
    // drawText skip it, and the work is not repeated every frame.
    if (rasterizer_->render(req, img)) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.pixels.width,
                                      img.pixels.height);
        if (e.texture) {
            SDL_UpdateTexture(e.texture, nullptr, img.pixels.argb.data(), img.pixels.width * 4);
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        }
        e.width = img.pixels.width;
        e.height = img.pixels.height;
        e.margin = img.margin;
    }
    return &texts_.emplace(std::move(key), e).first->second;
}

void SdlFrameDrawer::drawText(const TextCommand& t, const ViewTransform& view) {
    const float scale = view.pixelsPerCanvasUnit();
    // At least one pixel, however small the view. A size of 24 at scale 1.5 gives 36; an outline
    // that rounds to 0 is still drawn one pixel wide, and only a width of zero or less means none.
    const int px = std::max(1, static_cast<int>(std::lround(t.fontSize * scale)));
    const int outline = t.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * scale))) : 0;
    // The canvas has y growing upwards, so the top edge of the box is y + h; on screen y grows
    // downwards.
    const Vec2 topLeft = view.canvasToScreen({t.box.x, t.box.y + t.box.h});
    const float boxW = t.box.w * scale, boxH = t.box.h * scale;
    // Rounded down so that wrapped lines never get more room than the box has; 0 is passed when
    // wrapping is off or the box is under a pixel wide.
    const int wrap = t.wrap && boxW >= 1.0f ? static_cast<int>(std::floor(boxW)) : 0;
    TextEntry* e = textTexture(t, px, outline, wrap);
    if (!e || !e->texture) return;

    // Alignment goes by the text without its margin, which is then taken off the destination. A
    // 120-pixel texture with margin 4 has an inner width of 112; centred in a 300-pixel box it is
    // moved by 94, and the texture itself starts at 90.
    const float innerW = float(e->width - 2 * e->margin), innerH = float(e->height - 2 * e->margin);
    float x = topLeft.x, y = topLeft.y;
    const int column = anchorColumn(t.anchor), row = anchorRow(t.anchor);
    if (column == 1) x += (boxW - innerW) * 0.5f;
    else if (column == 2) x += boxW - innerW;
    if (row == 1) y += (boxH - innerH) * 0.5f;
    else if (row == 2) y += boxH - innerH;
    // Whole pixels keep the letters sharp.
    SDL_Rect dst{static_cast<int>(std::lround(x)) - e->margin, static_cast<int>(std::lround(y)) - e->margin, e->width,
                 e->height};
    // Set at each draw, because commands that differ only in alpha share the texture.
    SDL_SetTextureAlphaMod(e->texture, ch(t.color.a));
    SDL_RenderCopy(renderer_, e->texture, nullptr, &dst);
}

void SdlFrameDrawer::evictTexts() {
    // At least one frame is kept, so a text drawn every frame is never rebuilt. With 1, a text
    // last used in frame 10 survives frame 11 and goes in frame 12.
    const std::int64_t keep = std::max(1, options_.textCacheFrames);
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > keep) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Puts the finished world image into the viewport, first moving or flipping bands of it, then
// separating its colour channels. Expects targets of the viewport's size and a non-empty viewport,
// both checked by render. Returns the number of whole-view copies: 1 to 4.
int SdlFrameDrawer::composeGlitch(const GlitchFrame& g, const PixelRect& vp) {
    const int w = vp.w, h = vp.h;
    SDL_Texture* image = worldTarget_;
    int copies = 0;
    if (!g.bands.empty()) {
        ++copies;
        // A texture cannot be read while it is the render target, so the bands are built in a
        // second one, over a full copy that supplies the rows no band touches.
        SDL_SetRenderTarget(renderer_, glitchTarget_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetTextureBlendMode(worldTarget_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, worldTarget_, nullptr, nullptr);
        for (const GlitchBand& b : g.bands) {
            // Keeps each band at least one row high and inside the image. With 720 rows, a top of
            // 0.95 gives row 684, and a height of 0.1 is cut from 72 rows to 36.
            const int top = std::clamp(static_cast<int>(std::lround(b.top * h)), 0, h - 1);
            const int bh = std::clamp(static_cast<int>(std::lround(b.height * h)), 1, h - top);
            SDL_Rect src{0, top, w, bh};
            if (b.flip) {
                SDL_RenderCopyEx(renderer_, worldTarget_, &src, &src, 0.0, nullptr, SDL_FLIP_VERTICAL);
                continue;
            }
            // The remainder keeps the sign and drops whole turns: a shift of 1.25 on 800 pixels is
            // 1000, which leaves 200. The second copy then starts at -600 and fills columns 0 to
            // 199.
            const int dx = static_cast<int>(std::lround(b.shift * w)) % w;
            if (dx == 0) continue;
            SDL_Rect a{dx, top, w, bh};
            SDL_Rect wrapped{dx > 0 ? dx - w : dx + w, top, w, bh};  // what slides off one side comes in the other
            SDL_RenderCopy(renderer_, worldTarget_, &src, &a);
            SDL_RenderCopy(renderer_, worldTarget_, &src, &wrapped);
        }
        image = glitchTarget_;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    const SDL_Rect vpRect = toSdl(vp);
    // Keeps the sideways channel copies off the bars.
    SDL_RenderSetClipRect(renderer_, &vpRect);
    // A shift that rounds to zero pixels needs just one plain copy. On 1280 pixels, 0.01 gives 13:
    // red moves 13 to the right, blue 13 to the left and green stays.
    const int split = static_cast<int>(std::lround(g.channelShift * w));
    if (split == 0) {
        SDL_SetTextureBlendMode(image, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, image, nullptr, &vpRect);
        return copies + 1;
    }
    // Each channel added on black at its own offset.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &vpRect);
    SDL_SetTextureBlendMode(image, SDL_BLENDMODE_ADD);
    const struct { Uint8 r, g, b; int dx; } passes[3] = {{255, 0, 0, split}, {0, 255, 0, 0}, {0, 0, 255, -split}};
    for (const auto& p : passes) {
        SDL_SetTextureColorMod(image, p.r, p.g, p.b);
        SDL_Rect dst{vp.x + p.dx, vp.y, w, h};
        SDL_RenderCopy(renderer_, image, nullptr, &dst);
    }
    // The tint stays with the texture, so without this reset later copies would come out blue
    // only.
    SDL_SetTextureColorMod(image, 255, 255, 255);
    return copies + 3;
}

// Reads back what was last drawn to the output. Call it after render and before presenting, since
// SDL does not keep the back buffer's contents past a present. If the size query fails, out is
// left as it was; if the read fails, it is emptied.
bool SdlFrameDrawer::capture(PixelImage& out) {
    int w = 0, h = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    out = PixelImage(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), w * 4) != 0) {
        out = {};
        return false;
    }
    return true;
}

}  // namespace hl::sdl

/*
 * Owns the loaded atlases, resolves sprite names through an index of raw pointers into them, and
 * decides when each atlas holds pixels. Pixels arrive either directly on a touch or through a job
 * queue that prefetch fills, startQueued runs on threads, and poll or touchAtlas collects. Scene
 * use is tracked by stamping atlases with the current epoch, which releaseUnusedPages compares.
 * Workers hold raw atlas pointers, so code that destroys an atlas or changes its density calls
 * waitAll first.
 */
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Log.h"
#include "platform/render/WorkerPool.h"

namespace hl {
namespace {

// Worker threads at once for prefetched atlases: the rest wait their turn, and
// one core is left to the game.
std::size_t maxWorkers() {
    // May be 0 when the core count is unknown, which still gives one worker; 2 cores give 1 and 8
    // give 7.
    const unsigned n = std::thread::hardware_concurrency();
    return n > 2 ? n - 1 : 1;
}

}  // namespace

SpriteLibrary::~SpriteLibrary() { waitAll(); }

SpriteLibrary& SpriteLibrary::operator=(SpriteLibrary&& other) noexcept {
    if (this == &other) return *this;
    waitAll();  // before the atlases those workers draw go
    jobs_ = std::move(other.jobs_);
    atlases_ = std::move(other.atlases_);
    byName_ = std::move(other.byName_);
    warned_ = std::move(other.warned_);
    usedIn_ = std::move(other.usedIn_);
    wantedIn_ = std::move(other.wantedIn_);
    epoch_ = other.epoch_;
    lastTouched_ = other.lastTouched_;
    fromCache_ = other.fromCache_;
    rasterised_ = other.rasterised_;
    return *this;
}

bool SpriteLibrary::load(const std::string& atlasPath, const AtlasLoadOptions& options) {
    auto a = SpriteAtlas::load(atlasPath, options);
    if (!a) return false;
    add(std::move(a));
    return true;
}

void SpriteLibrary::loadAll(const std::vector<std::string>& atlasPaths, const AtlasLoadOptions& options) {
    std::vector<std::unique_ptr<SpriteAtlas>> loaded(atlasPaths.size());
    // Each call writes only its own slot, so parallel loads need no lock; a failed load leaves a
    // null that place() skips.
    auto one = [&](std::size_t i) { loaded[i] = SpriteAtlas::load(atlasPaths[i], options); };
    if (options.pool) options.pool->forEach(loaded.size(), one);
    else
        for (std::size_t i = 0; i < loaded.size(); ++i) one(i);
    for (auto& atlas : loaded) place(std::move(atlas));
    reindex();
}

void SpriteLibrary::add(std::unique_ptr<SpriteAtlas> atlas) {
    if (!atlas) return;
    place(std::move(atlas));
    reindex();
}

// Callers must reindex() afterwards: replacing an atlas destroys sprites that byName_ still points
// to.
void SpriteLibrary::place(std::unique_ptr<SpriteAtlas> atlas) {
    if (!atlas) return;
    auto same = std::find_if(atlases_.begin(), atlases_.end(), [&](const auto& a) { return a->name() == atlas->name(); });
    if (same != atlases_.end()) {
        // A worker may still be making the replaced atlas's pixels.
        waitAll();
        // These maps are keyed by address, and a later atlas could be allocated at the same one
        // and inherit stale epochs.
        usedIn_.erase(same->get());
        wantedIn_.erase(same->get());
        if (lastTouched_ == same->get()) lastTouched_ = nullptr;
        *same = std::move(atlas);
    } else {
        atlases_.push_back(std::move(atlas));
    }
}

void SpriteLibrary::clear() {
    waitAll();
    atlases_.clear();
    byName_.clear();
    usedIn_.clear();
    wantedIn_.clear();
    lastTouched_ = nullptr;
}

// Finished results are discarded and queued jobs dropped, so those atlases get pixels only on a
// later touch or prefetch.
void SpriteLibrary::waitAll() {
    for (Job& j : jobs_)
        if (j.result.valid()) j.result.wait();
    jobs_.clear();
}

void SpriteLibrary::reindex() {
    byName_.clear();
    // When two sprites share a full name, the one from the later atlas wins.
    for (const auto& a : atlases_)
        for (const Sprite& s : a->sprites()) byName_[s.name] = &s;
}

const Sprite* SpriteLibrary::find(std::string_view fullName) const {
    auto it = byName_.find(fullName);
    if (it != byName_.end()) return it->second;
    if (std::find(warned_.begin(), warned_.end(), fullName) == warned_.end()) {
        warned_.emplace_back(fullName);
        Log::warning("sprite \"{}\" is not in any loaded atlas", fullName);
    }
    return nullptr;
}

const SpriteAtlas* SpriteLibrary::atlas(std::string_view name) const {
    for (const auto& a : atlases_)
        if (a->name() == name) return a.get();
    return nullptr;
}

// Gives write access to an atlas by finding it among the owned ones; null for a null or foreign
// pointer, which prefetch relies on for unknown names.
SpriteAtlas* SpriteLibrary::mutableAtlas(const SpriteAtlas* atlas) {
    for (const auto& a : atlases_)
        if (a.get() == atlas) return a.get();
    return nullptr;
}

void SpriteLibrary::adopt(SpriteAtlas& atlas, AtlasPixels pixels) {
    if (pixels.fromCache) ++fromCache_;
    else ++rasterised_;
    atlas.adopt(std::move(pixels));
}

void SpriteLibrary::touchAtlas(const SpriteAtlas* a) {
    lastTouched_ = a;
    // Stamped before the early return, so resident atlases and those that draw no pixels count as
    // used too.
    usedIn_[a] = epoch_;
    if (a->resident() || !a->drawsPixels()) return;
    SpriteAtlas* atlas = mutableAtlas(a);
    if (!atlas) return;
    auto job = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.atlas == atlas; });
    if (job != jobs_.end()) {
        // Prefetched: take the worker's pixels (waiting for them) rather than making them twice.
        AtlasPixels pixels = job->result.valid() ? job->result.get() : atlas->rasterise();
        jobs_.erase(job);
        adopt(*atlas, std::move(pixels));
        // Taking the job out may have freed a worker slot.
        startQueued();
        return;
    }
    adopt(*atlas, atlas->rasterise());
}

void SpriteLibrary::prefetch(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        SpriteAtlas* atlas = mutableAtlas(this->atlas(name));
        if (!atlas || !atlas->drawsPixels()) continue;
        // Stamped even when already resident, so the atlas survives the release. The order
        // matters: prefetched in epoch 1, then beginScene makes it 2, and the stamp no longer
        // protects it.
        wantedIn_[atlas] = epoch_;  // wanted by the scene coming: not freed with the old one's
        if (atlas->resident()) continue;
        if (std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.atlas == atlas; })) continue;
        jobs_.push_back({atlas, {}});
    }
    startQueued();
}

void SpriteLibrary::startQueued() {
    std::size_t running = 0;
    // A finished job counts as running until its result is collected. With 4 cores and 5
    // prefetched atlases, 3 start and 2 wait for a poll or touch.
    for (const Job& j : jobs_) running += j.result.valid() ? 1 : 0;
    for (Job& j : jobs_) {
        if (running >= maxWorkers()) break;
        if (j.result.valid()) continue;
        const SpriteAtlas* atlas = j.atlas;
        // The lambda copies the atlas pointer, not the job, because jobs_ may move its elements
        // while the worker runs. The async policy forces a real thread; a deferred task would
        // never report ready to poll().
        j.result = std::async(std::launch::async, [atlas] { return atlas->rasterise(); });
        ++running;
    }
}

void SpriteLibrary::poll() {
    bool adopted = false;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->result.valid() && it->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            adopt(*it->atlas, it->result.get());
            it = jobs_.erase(it);
            adopted = true;
        } else {
            ++it;
        }
    }
    if (adopted) startQueued();
}

void SpriteLibrary::beginScene() {
    ++epoch_;
    // Otherwise touch() would skip the atlas drawn last, leaving it with the old epoch and open to
    // release while in use.
    lastTouched_ = nullptr;
}

int SpriteLibrary::releaseUnusedPages(std::vector<std::uint64_t>& pages) {
    int freed = 0;
    for (const auto& a : atlases_) {
        if (!a->resident()) continue;
        auto used = usedIn_.find(a.get());
        auto wanted = wantedIn_.find(a.get());
        if ((used != usedIn_.end() && used->second == epoch_) || (wanted != wantedIn_.end() && wanted->second == epoch_))
            continue;
        releaseAtlas(*a, pages);
        if (lastTouched_ == a.get()) lastTouched_ = nullptr;
        ++freed;
    }
    return freed;
}

void SpriteLibrary::releaseAtlas(SpriteAtlas& atlas, std::vector<std::uint64_t>& pages) {
    // Ids are collected first because releasePixels() frees the pages that hold them.
    for (std::size_t i = 0; i < atlas.pageCount(); ++i) pages.push_back(atlas.page(i).id);
    atlas.releasePixels();
}

void SpriteLibrary::setDensityPages(float pixelScale, std::vector<std::uint64_t>& pages) {
    // Waiting also keeps workers from reading an atlas while its density changes, and the release
    // below meets setDensity's demand for a non-resident atlas.
    waitAll();  // pages a worker is making now are for the old density
    for (const auto& a : atlases_) {
        if (a->resident()) releaseAtlas(*a, pages);
        a->setDensity(pixelScale);
    }
    // The shortcut in touch() would otherwise leave that atlas without pages.
    lastTouched_ = nullptr;
}

std::vector<std::string> SpriteLibrary::usedAtlases() const {
    std::vector<std::string> names;
    for (const auto& [atlas, epoch] : usedIn_)
        if (epoch == epoch_) names.push_back(atlas->name());
    // The map is ordered by address, which varies between runs, so names need their own sort.
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t SpriteLibrary::residentAtlasCount() const {
    return static_cast<std::size_t>(
        std::count_if(atlases_.begin(), atlases_.end(), [](const auto& a) { return a->resident(); }));
}

std::size_t SpriteLibrary::residentBytes() const {
    std::size_t n = 0;
    for (const auto& a : atlases_) n += a->pixelBytes();
    return n;
}

std::size_t SpriteLibrary::residentPageBytes() const {
    std::size_t n = 0;
    for (const auto& a : atlases_) n += a->pageBytes();
    return n;
}

}  // namespace hl

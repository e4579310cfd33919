/*
 * Packs an atlas's sprite places and zlib-compressed page pixels into one checksummed binary
 * entry, and unpacks it again. write() lays the fields out through Writer and read() takes them
 * back through Reader in the same order, so the two must be changed together. writeLater() runs
 * write() on a background thread and records its future in a table shared by the whole process,
 * which read() consults before it opens a file. An entry that fails a check gives an empty result,
 * so the atlas can be rasterised instead.
 */
#include "platform/render/AtlasPageCache.h"

#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/render/WorkerPool.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

// The first bytes of an entry. read() refuses a file that starts otherwise, so a change to the
// layout needs a change here, or old entries would be parsed with the new field order.
constexpr char kMagic[8] = {'H', 'L', 'A', 'T', 'L', 'A', 'S', '1'};
// Upper limits that read() holds the page count and sides to before it allocates pages from them.
constexpr std::uint32_t kMaxPages = 4096;
constexpr std::uint32_t kMaxSide = 16384;

// Little-endian writer and bounds-checked reader of the entry's fields.
struct Writer {
    std::string bytes;
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    // The float's bit pattern is stored as an integer, so the value read back is bit for bit the
    // one written.
    void f32(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        u32(v);
    }
};

struct Reader {
    const std::string& bytes;
    std::size_t at = 0;
    bool ok = true;
    // A failed check sticks: with 10 bytes and at == 8, need(4) finds 2 left and clears ok, after
    // which reads give 0 and at stays put. That lets read() take several fields and test ok once.
    // The subtraction cannot wrap, because at moves only past bytes that were checked first.
    bool need(std::size_t n) {
        if (!ok || bytes.size() - at < n) ok = false;
        return ok;
    }
    std::uint32_t u32() {
        if (!need(4)) return 0;
        std::uint32_t v = 0;
        // Through uint8_t first, as a negative char would sign-extend and set the higher bits.
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
        at += 4;
        return v;
    }
    std::uint64_t u64() {
        if (!need(8)) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= std::uint64_t(std::uint8_t(bytes[at + i])) << (8 * i);
        at += 8;
        return v;
    }
    float f32() {
        const std::uint32_t v = u32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
};

// Density in thousandths, rounded: 1.5 gives "1500". read() compares densities with the same
// rounding.
std::string densityText(float density) {
    return std::to_string(static_cast<int>(std::lround(density * 1000.0f)));
}

// Atlas names come from data: anything but letters, digits, '-' and '_' becomes '_' in the file name.
std::string entryPrefix(const std::string& atlasName, float density) {
    std::string safe = atlasName;
    for (char& c : safe)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            c = '_';
    // '@' cannot occur in the cleaned name and '-' ends the density, so the prefix of "hero" does
    // not match "hero2", nor "@150-" match "@1500-". write() deletes files by this prefix, so both
    // marks are needed.
    return safe + "@" + densityText(density) + "-";
}

std::string hex(std::uint64_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s(16, '0');
    // Fills from the right with the lowest four bits each time, so 0x1f gives fourteen zeros and
    // then "1f".
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = digits[v & 0xF];
    return s;
}

// Entries being written in the background, by file: a read of one waits for its write.
struct PendingWrites {
    std::mutex mutex;
    std::map<fs::path, std::shared_future<void>> byFile;
    ~PendingWrites() { waitAll(); }
    void waitAll() {
        // Takes the whole table under the lock and waits after releasing it, so other threads can
        // still look up or add writes meanwhile. A write added after the swap is not waited for
        // here.
        std::map<fs::path, std::shared_future<void>> all;
        {
            std::lock_guard<std::mutex> lock(mutex);
            all.swap(byFile);
        }
        for (auto& [file, done] : all) done.wait();
    }
    void waitFor(const fs::path& file) {
        std::shared_future<void> done;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = byFile.find(file);
            if (it == byFile.end()) return;
            // A copy of the shared future stays valid once the lock is gone, even if writeLater()
            // erases the table's own.
            done = it->second;
        }
        done.wait();
    }
};

PendingWrites& pendingWrites() {
    static PendingWrites pending;
    return pending;
}

}  // namespace

void ContentHash::add(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = value;
    // Carries on from the current value, so adding "ab" equals adding "a" and then "b". The
    // product wraps modulo 2^64, as FNV-1a requires.
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    value = h;
}

fs::path AtlasPageCache::defaultFolder() {
    // A relative XDG_CACHE_HOME is passed over like an unset one, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "henloop" / "atlas";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "henloop" / "atlas";
    return {};
}

fs::path AtlasPageCache::entryPath(const std::string& atlasName, float density, std::uint64_t key) const {
    return folder_ / (entryPrefix(atlasName, density) + hex(key) + ".pages");
}

std::optional<AtlasPixels> AtlasPageCache::read(const std::string& atlasName, float density, std::uint64_t key,
                                                std::size_t spriteCount, WorkerPool* pool) const {
    if (!enabled()) return std::nullopt;
    const fs::path file = entryPath(atlasName, density, key);
    // Must come before the open, as otherwise an entry still being written would look missing.
    pendingWrites().waitFor(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    in.close();

    // Removing the file keeps the next read from failing on it again; if the removal fails, the
    // caller still just gets no pixels.
    auto damaged = [&](const char* why) -> std::optional<AtlasPixels> {
        Log::warning("atlas cache {}: damaged ({}); rasterising the atlas again", file.string(), why);
        std::error_code ec;
        fs::remove(file, ec);
        return std::nullopt;
    };
    // Header, then the checksum of everything after it.
    if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return damaged("not an atlas cache entry");
    Reader r{bytes, sizeof kMagic};
    const std::uint64_t sum = r.u64();
    ContentHash check;
    check.add(bytes.data() + r.at, bytes.size() - r.at);
    if (check.value != sum) return damaged("checksum");
    // The key and density are also part of the file name; comparing the stored ones catches an
    // entry that was copied or renamed to another name.
    if (r.u64() != key || std::lround(r.f32() * 1000.0f) != std::lround(density * 1000.0f))
        return damaged("made for other drawings");

    AtlasPixels px;
    px.fromCache = true;
    const std::uint32_t sprites = r.u32();
    if (!r.ok || sprites != spriteCount) return damaged("sprite count");
    const std::uint32_t pages = r.u32();
    if (!r.ok || pages > kMaxPages) return damaged("page count");
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
    for (std::uint32_t i = 0; i < pages; ++i) {
        const std::uint32_t w = r.u32(), h = r.u32();
        if (!r.ok || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return damaged("page size");
        sizes.emplace_back(w, h);
    }
    // sprites equals the caller's spriteCount by now, so the file cannot ask for a larger
    // allocation.
    px.places.resize(sprites);
    for (auto& place : px.places) {
        const std::uint32_t page = r.u32();
        const std::uint32_t flags = r.u32();
        // Items in braces are evaluated from left to right, so the four reads happen in file
        // order; function arguments would not promise that.
        place.region = {r.f32(), r.f32(), r.f32(), r.f32()};
        if (!r.ok) return damaged("sprite places");
        place.placeholder = (flags & 1u) != 0;
        place.page = page == 0xFFFFFFFFu ? -1 : static_cast<int>(page);
        if (place.page >= static_cast<int>(pages)) return damaged("sprite page");
        if (place.page >= 0) {
            const auto [w, h] = sizes[static_cast<std::size_t>(place.page)];
            const Rect& g = place.region;
            // Written as a negated conjunction so that a NaN, for which these comparisons are
            // false, is refused too. In a page 2048 wide, x 2000 with w 48 just fits and w 49 does
            // not.
            if (!(g.x >= 0 && g.y >= 0 && g.w >= 0 && g.h >= 0 && g.x + g.w <= float(w) && g.y + g.h <= float(h)))
                return damaged("sprite region");
        }
    }
    // Where each page's packed pixels lie, then every page inflated on its own.
    std::vector<std::pair<std::size_t, uLong>> packed;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // Each page's length precedes its bytes, so the positions can only be found in order: a
        // length at 200 that says 100 puts the pixels at 204 and the next length at 304.
        const uLong packedSize = r.u32();
        if (!r.ok || !r.need(packedSize)) return damaged("cut short");
        packed.emplace_back(r.at, packedSize);
        r.at += packedSize;
    }
    if (r.at != bytes.size()) return damaged("trailing bytes");
    // Pages are allocated only after the layout has been checked to the last byte, and at full
    // size, because inflate writes straight into them.
    for (const auto& [w, h] : sizes) {
        auto page = std::make_unique<TexturePage>();
        page->id = TexturePage::nextId();
        page->image = PixelImage(static_cast<int>(w), static_cast<int>(h));
        px.pages.push_back(std::move(page));
    }
    // Bytes rather than vector<bool>, whose neighbouring elements share storage, so threads can
    // each set their own flag without a race.
    std::vector<std::uint8_t> inflated(sizes.size(), 0);
    auto inflate = [&](std::size_t i) {
        PixelImage& image = px.pages[i]->image;
        uLongf outSize = static_cast<uLongf>(image.argb.size() * 4);
        const int z = uncompress(reinterpret_cast<Bytef*>(image.argb.data()), &outSize,
                                 reinterpret_cast<const Bytef*>(bytes.data() + packed[i].first), packed[i].second);
        // uncompress also returns Z_OK for a stream shorter than the buffer, so the size it
        // produced is compared as well.
        inflated[i] = z == Z_OK && outSize == image.argb.size() * 4;
    };
    // The flags are read right after this, so it relies on forEach returning only once each page
    // is done.
    if (pool) pool->forEach(sizes.size(), inflate);
    else
        for (std::size_t i = 0; i < sizes.size(); ++i) inflate(i);
    for (std::uint8_t ok : inflated)
        if (!ok) return damaged("pixels");
    return px;
}

void AtlasPageCache::writeLater(const std::string& atlasName, float density, std::uint64_t key,
                                const AtlasPixels& pixels) const {
    if (!enabled()) return;
    // The pages are held by unique_ptr, so they are cloned one at a time. Only images and places
    // are copied, as write() uses nothing else.
    auto copy = std::make_shared<AtlasPixels>();
    copy->places = pixels.places;
    for (const auto& page : pixels.pages) {
        auto p = std::make_unique<TexturePage>();
        p->image = page->image;
        copy->pages.push_back(std::move(p));
    }
    const fs::path file = entryPath(atlasName, density, key);
    PendingWrites& pending = pendingWrites();
    pending.waitFor(file);  // one writer per entry at a time
    std::shared_future<void> done =
        std::async(std::launch::async, [cache = *this, atlasName, density, key, copy] {
            cache.write(atlasName, density, key, *copy);
        }).share();
    // Locked only now, because waitFor() above takes the same mutex.
    std::lock_guard<std::mutex> lock(pending.mutex);
    // Finished writes are dropped here, so the table does not grow with each entry written. Only
    // ready ones go: destroying the last handle to a std::async task blocks until it ends.
    for (auto it = pending.byFile.begin(); it != pending.byFile.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) it = pending.byFile.erase(it);
        else ++it;
    }
    pending.byFile[file] = std::move(done);
}

void AtlasPageCache::finishWrites() { pendingWrites().waitAll(); }

bool AtlasPageCache::write(const std::string& atlasName, float density, std::uint64_t key,
                           const AtlasPixels& pixels, WorkerPool* pool) const {
    if (!enabled()) return false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        Log::warning("atlas cache {}: cannot make the folder ({}); atlases are not cached", folder_.string(),
                     ec.message());
        return false;
    }
    // The body is built in memory first, because the checksum that precedes it in the file covers
    // all of it.
    Writer body;
    body.u64(key);
    body.f32(density);
    body.u32(static_cast<std::uint32_t>(pixels.places.size()));
    body.u32(static_cast<std::uint32_t>(pixels.pages.size()));
    for (const auto& p : pixels.pages) {
        body.u32(static_cast<std::uint32_t>(p->image.width));
        body.u32(static_cast<std::uint32_t>(p->image.height));
    }
    for (const auto& place : pixels.places) {
        // A negative page is stored as all ones, which read() turns back into -1.
        body.u32(place.page < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(place.page));
        body.u32(place.placeholder ? 1u : 0u);
        body.f32(place.region.x);
        body.f32(place.region.y);
        body.f32(place.region.w);
        body.f32(place.region.h);
    }
    std::vector<std::string> packed(pixels.pages.size());
    std::vector<std::uint8_t> compressed(pixels.pages.size(), 0);
    auto pack = [&](std::size_t i) {
        const PixelImage& image = pixels.pages[i]->image;
        const uLong rawSize = static_cast<uLong>(image.argb.size() * 4);
        // compressBound gives the largest size the output can take, so compress2 has room even for
        // pixels that do not shrink; the string is cut to the real size afterwards.
        packed[i].assign(compressBound(rawSize), '\0');
        uLongf packedSize = static_cast<uLongf>(packed[i].size());
        // The fastest level: pages are mostly empty or flat colour, and reading back is what counts.
        compressed[i] = compress2(reinterpret_cast<Bytef*>(packed[i].data()), &packedSize,
                                  reinterpret_cast<const Bytef*>(image.argb.data()), rawSize, 1) == Z_OK;
        packed[i].resize(packedSize);
    };
    if (pool) pool->forEach(packed.size(), pack);
    else
        for (std::size_t i = 0; i < packed.size(); ++i) pack(i);
    // Joined in page order once packing has ended, so the file does not depend on which thread
    // finished first. A page that failed to compress stops the write before a file is made.
    for (std::size_t i = 0; i < packed.size(); ++i) {
        if (!compressed[i]) return false;
        body.u32(static_cast<std::uint32_t>(packed[i].size()));
        body.bytes += packed[i];
    }
    ContentHash sum;
    sum.add(body.bytes.data(), body.bytes.size());
    Writer head;
    head.bytes.assign(kMagic, sizeof kMagic);
    head.u64(sum.value);

    const fs::path file = entryPath(atlasName, density, key);
    // Unique per process and thread, so two writers of one entry (tests run side by side) never
    // share a temporary file.
    const fs::path temp = file.string() + ".tmp" + std::to_string(::getpid()) + "-" +
                          std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(head.bytes.data(), static_cast<std::streamsize>(head.bytes.size()));
        out.write(body.bytes.data(), static_cast<std::streamsize>(body.bytes.size()));
        if (!out) {
            fs::remove(temp, ec);
            Log::warning("atlas cache {}: cannot write the entry; the atlas is not cached", file.string());
            return false;
        }
    }
    // The temporary file lies in the same folder, so the rename stays on one file system and puts
    // the new entry in place in one step.
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    // Older entries of this atlas at this density were made from other drawings.
    const std::string prefix = entryPrefix(atlasName, density);
    const std::string keep = file.filename().string();
    // Runs only after the new entry is in place, and skips names not ending in ".pages", such as
    // another writer's temporary file. Trouble while listing ends the clean-up but leaves the
    // result true.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != keep && name.starts_with(prefix) && name.ends_with(".pages")) fs::remove(it->path(), ec);
    }
    return true;
}

}  // namespace hl

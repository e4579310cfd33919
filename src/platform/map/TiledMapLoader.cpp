#include "platform/map/TiledMapLoader.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/JsonNesting.h"
#include "platform/map/detail/TiledJsonParser.h"

namespace hl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using detail::TiledParseContext;

class MapLoad {
public:
    MapLoad(const fs::path& root, std::vector<MapProblem>& problems) : root_(root), problems_(problems) {}

    TiledMap run(const std::string& requested) {
        fs::path mapPath = canonical(fs::path(requested).is_absolute() ? fs::path(requested) : root_ / requested);
        if (!inside(mapPath)) {
            problems_.push_back({requested, "", "the map is outside the assets folder"});
            return {};
        }
        TiledParseContext ctx = contextFor(mapPath);
        auto doc = readJson(mapPath, ctx, "");
        if (!doc) return {};

        detail::TiledJsonParser parser(ctx, true);
        ctx.templateObject = [&](const std::string& source, const std::string& where,
                                 const std::vector<TiledTileset>& tilesets) {
            return templateFor(source, where, tilesets, mapPath, ctx);
        };
        TiledMap map = parser.map(*doc, [&](const std::string& source, const std::string& where) {
            return tileset(source, where, mapPath, ctx);
        });
        map.path = mapPath.string();
        for (const auto& t : templates_)
            if (t.object) map.templates.push_back(t.model);
        for (const auto& ref : ctx.objectRefs)
            if (!map.findObject(static_cast<int>(ref.id)))
                ctx.problem(ref.path, fmt::format("object {} does not exist in this map", ref.id));
        return map;
    }

private:
    struct TemplateEntry {
        std::string source;
        std::optional<json> object;  // empty when it could not be read
        TiledTemplate model;
    };

    fs::path canonical(const fs::path& p) const {
        std::error_code ec;
        fs::path c = fs::weakly_canonical(p, ec);
        return ec ? p.lexically_normal() : c;
    }

    bool inside(const fs::path& p) const {
        fs::path rel = p.lexically_relative(root_);
        return !rel.empty() && *rel.begin() != ".." && rel != ".";
    }

    std::string label(const fs::path& p) const {
        fs::path rel = p.lexically_relative(root_);
        return rel.empty() ? p.generic_string() : rel.generic_string();
    }

    TiledParseContext contextFor(const fs::path& file) {
        TiledParseContext ctx;
        ctx.file = label(file);
        ctx.problems = &problems_;
        fs::path dir = file.parent_path();
        ctx.resolve = [this, dir, file = ctx.file](const std::string& source, const std::string& where,
                                                   bool mustExist) {
            return resolve(dir, source, where, mustExist, file);
        };
        return ctx;
    }

    std::string resolve(const fs::path& dir, const std::string& source, const std::string& where, bool mustExist,
                        const std::string& fileLabel) {
        fs::path p = canonical(dir / fs::path(source));
        if (!inside(p)) {
            problems_.push_back({fileLabel, where, fmt::format("path \"{}\" leaves the assets folder", source)});
            return {};
        }
        std::error_code ec;
        if (mustExist && !fs::is_regular_file(p, ec)) {
            problems_.push_back({fileLabel, where, fmt::format("file \"{}\" not found", source)});
            return {};
        }
        return p.string();
    }

    // A file the map refers to: a missing one is reported where it is named,
    // a broken one in itself.
    std::optional<json> readJson(const fs::path& file, const TiledParseContext& referrer, const std::string& where) {
        // Parsed, every number of a tile layer costs the parser some sixteen bytes:
        // a file past the largest map is refused before it is read.
        std::error_code sizeError;
        if (auto bytes = fs::file_size(file, sizeError); !sizeError && bytes > TiledMapLoader::kMaxFileBytes) {
            problems_.push_back({label(file), "", fmt::format("the file is {} MB; a map file may be at most {} MB",
                                                              bytes >> 20, TiledMapLoader::kMaxFileBytes >> 20)});
            return std::nullopt;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            if (where.empty())
                problems_.push_back({label(file), "", "cannot read the file"});
            else
                referrer.problem(where, fmt::format("cannot read \"{}\"", label(file)));
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        if (auto deep = checkJsonNesting(body)) {
            problems_.push_back({label(file), deep->path, deep->message});
            return std::nullopt;
        }
        json doc;
        try {
            doc = json::parse(body);
        } catch (const json::parse_error& e) {
            std::string what = e.what();
            if (auto cut = what.find("] "); what.rfind("[json.exception", 0) == 0 && cut != std::string::npos)
                what = what.substr(cut + 2);
            problems_.push_back({label(file), "", "invalid JSON: " + what});
            return std::nullopt;
        }
        if (!doc.is_object()) {
            problems_.push_back({label(file), "", fmt::format("expected a JSON object, found {}",
                                                              detail::jsonTypeName(doc))});
            return std::nullopt;
        }
        return doc;
    }

    std::optional<TiledTileset> tileset(const std::string& source, const std::string& where, const fs::path& mapPath,
                                        const TiledParseContext& mapCtx) {
        std::string resolved = resolve(mapPath.parent_path(), source, where, false, mapCtx.file);
        if (resolved.empty()) return std::nullopt;
        TiledParseContext ctx = contextFor(resolved);
        auto doc = readJson(resolved, mapCtx, where);
        if (!doc) return std::nullopt;
        TiledTileset ts = detail::TiledJsonParser(ctx, false).tileset(*doc, "");
        ts.resolvedPath = resolved;
        return ts;
    }

    TiledParseContext::TemplateRef templateFor(const std::string& source, const std::string& where,
                                               const std::vector<TiledTileset>& tilesets, const fs::path& mapPath,
                                               const TiledParseContext& mapCtx) {
        for (const auto& t : templates_)
            if (t.source == source) return {t.object ? &*t.object : nullptr, &t.model.object};
        TemplateEntry& entry = templates_.emplace_back();
        entry.source = source;
        entry.model.source = source;

        std::string resolved = resolve(mapPath.parent_path(), source, where, false, mapCtx.file);
        if (resolved.empty()) return {};
        auto doc = readJson(resolved, mapCtx, where);
        if (!doc) return {};
        TiledParseContext ctx = contextFor(resolved);
        if (doc->contains("type") && (*doc)["type"] != "template") ctx.problem("type", "expected \"template\"");
        if (!doc->contains("object") || !(*doc)["object"].is_object()) {
            ctx.problem("object", "missing");
            return {};
        }
        json object = (*doc)["object"];
        if (object.contains("gid") && !renumberGid(object, *doc, tilesets, resolved, ctx, where, mapCtx)) return {};
        entry.model.resolvedPath = resolved;
        entry.model.object = detail::TiledJsonParser(ctx, false).object(object, "object", &tilesets, false);
        entry.object = std::move(object);
        return {&*entry.object, &entry.model.object};
    }

    // A template names its own tileset and numbers its tile from that
    // tileset's firstgid there; the map may number the same tileset differently.
    bool renumberGid(json& object, const json& doc, const std::vector<TiledTileset>& tilesets,
                     const fs::path& templatePath, const TiledParseContext& ctx, const std::string& where,
                     const TiledParseContext& mapCtx) {
        const json& gid = object["gid"];
        const json* ts = doc.contains("tileset") ? &doc["tileset"] : nullptr;
        if (!ts || !ts->is_object() || !(*ts).contains("source") || !(*ts)["source"].is_string() ||
            !(*ts).contains("firstgid") || !(*ts)["firstgid"].is_number_integer()) {
            ctx.problem("tileset", "a tile template needs {\"firstgid\", \"source\"} of its tileset");
            return false;
        }
        // Both numbers are range-checked: the renumbered id must be a tile id again, flags aside.
        const std::int64_t templateFirst = (*ts)["firstgid"].get<std::int64_t>();
        if (templateFirst < 1 || templateFirst > static_cast<std::int64_t>(~TileGid::kFlagMask)) {
            ctx.problem("tileset.firstgid", fmt::format("{} is not a first tile id (1 to {})", templateFirst,
                                                        ~TileGid::kFlagMask));
            return false;
        }
        if ((!gid.is_number_unsigned() && !gid.is_number_integer()) || gid.get<std::int64_t>() < 0 ||
            gid.get<std::int64_t>() > 0xFFFFFFFFll) {
            ctx.problem("object.gid", "expected a tile id (an unsigned 32-bit integer)");
            return false;
        }
        std::string tsSource = (*ts)["source"].get<std::string>();
        std::string resolved = resolve(templatePath.parent_path(), tsSource, "tileset.source", false, ctx.file);
        if (resolved.empty()) return false;
        for (const auto& mapTs : tilesets) {
            if (mapTs.resolvedPath != resolved) continue;
            TileGid raw{static_cast<std::uint32_t>(gid.get<std::int64_t>())};
            std::int64_t local = static_cast<std::int64_t>(raw.id()) - templateFirst;
            std::int64_t renumbered = local + mapTs.firstGid;
            if (local < 0 || renumbered > static_cast<std::int64_t>(~TileGid::kFlagMask)) {
                ctx.problem("object.gid", fmt::format("tile id {} is not in the template's tileset (it starts at {})",
                                                      raw.id(), templateFirst));
                return false;
            }
            std::uint32_t flags = raw.raw & TileGid::kFlagMask;
            object["gid"] = flags | static_cast<std::uint32_t>(renumbered);
            return true;
        }
        mapCtx.problem(where, fmt::format("the template's tileset \"{}\" is not one of the map's tilesets", tsSource));
        return false;
    }

    fs::path root_;
    std::vector<MapProblem>& problems_;
    std::deque<TemplateEntry> templates_;  // in first-use order; stable addresses
};

}  // namespace

TiledMapLoader::TiledMapLoader(std::string assetsRoot, bool logProblems)
    : root_(std::move(assetsRoot)), logProblems_(logProblems) {}

TiledMapLoadResult TiledMapLoader::load(const std::string& path) const {
    TiledMapLoadResult result;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(root_.empty() ? fs::path(".") : fs::path(root_)), ec);
    if (ec) root = fs::absolute(root_).lexically_normal();
    if (!root.empty() && root.filename().empty()) root = root.parent_path();  // drop a trailing separator
    MapLoad load(root, result.problems);
    try {
        result.map = load.run(path);
    } catch (const std::exception& e) {
        // Every member is type-checked before use; this only keeps a case we
        // missed from taking the game down.
        result.problems.push_back({path, "", std::string("unreadable map data: ") + e.what()});
    }
    if (logProblems_) logMapProblems(result.problems);
    return result;
}

}  // namespace hl

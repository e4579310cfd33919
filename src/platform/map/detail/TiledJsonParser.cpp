/*
 * Turns Tiled JSON into the map model, reporting what is wrong to ctx_ and carrying on with
 * defaults, so one run can list many problems. map() reads the size, then the tilesets (embedded
 * ones through tileset(), external ones through the loader passed in), then the layers. That order
 * matters, as tileData() and object() check gids against the tilesets already read. layer() calls
 * itself for groups, and tile() uses it for a tile's objects with a null tileset pointer, which
 * turns off gid checks and rules out templates. These readers call extras() last, once the members
 * they know have been read or marked.
 */
#include "platform/map/detail/TiledJsonParser.h"

#include <fmt/format.h>

#include "platform/map/detail/Base64.h"

namespace hl::detail {
namespace {

using nlohmann::json;

// A value written as 1.0 is a float to the JSON library and does not count as an integer, though
// it is whole.
bool isInteger(const json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<TiledLayerKind> layerKind(const std::string& type) {
    if (type == "tilelayer") return TiledLayerKind::Tiles;
    if (type == "objectgroup") return TiledLayerKind::Objects;
    if (type == "imagelayer") return TiledLayerKind::Image;
    if (type == "group") return TiledLayerKind::Group;
    return std::nullopt;
}

// Callers rule out negative sides first, since two negative sides would pass these tests. The
// product is taken in 64 bits so that it cannot wrap around for large sides.
bool sizeFits(int width, int height) {
    return width <= TiledMap::kMaxSide && height <= TiledMap::kMaxSide &&
           static_cast<std::int64_t>(width) * height <= TiledMap::kMaxCells;
}

std::string tooLarge(int width, int height) {
    return fmt::format("{} x {} tiles is larger than a map may be (at most {} on a side and {} tiles in all)", width,
                       height, TiledMap::kMaxSide, TiledMap::kMaxCells);
}

// The editor writes "type" for object and tile classes up to 1.8 and "class" in 1.9.
std::string readClass(JsonFields& f, bool& isClassKey) {
    // "class" is used only when "type" is absent; with neither, the result is empty. The flag
    // makes the encoder write the same key back, and both keys are marked as known so that neither
    // turns up in the extras.
    isClassKey = f.has("class") && !f.has("type");
    f.known("type");
    f.known("class");
    return isClassKey ? f.getString("class") : f.getString("type");
}

}  // namespace

// Accepts #RRGGBB and #AARRGGBB with digits in either letter case, and returns nothing for other
// text.
std::optional<hl::Color> parseTiledColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    int bytes[4] = {255, 0, 0, 0};  // a, r, g, b
    // With six digits the loop starts at red and alpha stays 255. For "#80FF0000" it starts at
    // alpha: the pairs give 128, 255, 0 and 0, and the result, with alpha moved to the end, is 1,
    // 0, 0 and about 0.5.
    int first = text.size() == 9 ? 0 : 1;
    for (int i = first; i < 4; ++i) {
        std::size_t at = 1 + static_cast<std::size_t>(i - first) * 2;
        int hi = hexDigit(text[at]), lo = hexDigit(text[at + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = hi * 16 + lo;
    }
    return hl::Color{bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f, bytes[0] / 255.0f};
}

// Lays the instance's members over a copy of the template's object. Properties are merged by name:
// with speed 1 and loot 2 in the template and speed 3 in the instance, the result has speed 3 in
// its old place and loot 2. The merge works on JSON, before any typed reading, because afterwards
// a default could not be told from a member that was left out.
json applyTemplate(const json& templateObject, const json& instance) {
    json out = templateObject.is_object() ? templateObject : json::object();
    for (auto it = instance.begin(); it != instance.end(); ++it) {
        // The value is taken whole when there is no list to merge into or when either side is not
        // an array. A malformed instance value thus reaches properties(), which reports it.
        if (it.key() != "properties" || !it.value().is_array() || !out.contains("properties") ||
            !out["properties"].is_array()) {
            out[it.key()] = it.value();
            continue;
        }
        json& merged = out["properties"];
        for (const auto& prop : it.value()) {
            bool replaced = false;
            if (prop.is_object() && prop.contains("name")) {
                for (auto& existing : merged)
                    if (existing.is_object() && existing.value("name", json()) == prop["name"]) {
                        existing = prop;
                        replaced = true;
                        break;
                    }
            }
            if (!replaced) merged.push_back(prop);
        }
    }
    return out;
}

// An absent list is valid and gives no properties. A bad entry is reported and dropped while the
// rest are read, so the result may be shorter than the array, though its order is kept.
TiledProperties TiledJsonParser::properties(const json* value, const std::string& path) {
    TiledProperties out;
    if (!value) return out;
    if (!value->is_array()) {
        ctx_.problem(path, fmt::format("expected an array, found {}", jsonTypeName(*value)));
        return out;
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
        const json& entry = (*value)[i];
        std::string at = indexPath(path, i);
        if (!entry.is_object()) {
            ctx_.problem(at, fmt::format("expected an object, found {}", jsonTypeName(entry)));
            continue;
        }
        JsonFields f(entry, ctx_, at);
        TiledProperty p;
        p.name = f.getString("name", {}, true);
        // getString() has already reported the missing name.
        if (!f.has("name")) continue;
        std::string typeName = f.getString("type", "string");
        auto type = parseTiledPropertyType(typeName);
        if (!type) {
            ctx_.problem(at, fmt::format("unknown type \"{}\"", typeName));
            continue;
        }
        p.type = *type;
        p.propertyType = f.getString("propertytype");
        const json* v = f.take("value", true);
        if (!v) continue;
        auto wrong = [&](const char* expected) {
            ctx_.problem(f.pathOf("value"), fmt::format("a \"{}\" property needs {}, found {}", typeName, expected,
                                                        jsonTypeName(*v)));
        };
        // Inside this switch, continue moves on to the next array entry, so a value of the wrong
        // type drops the property, while break keeps it.
        switch (p.type) {
            case TiledPropertyType::String:
            case TiledPropertyType::File:
                if (!v->is_string()) { wrong("a string"); continue; }
                p.text = v->get<std::string>();
                // The text stays as written for saving, and the resolved path is stored beside it,
                // provided the context has a resolver.
                if (p.type == TiledPropertyType::File && !p.text.empty() && ctx_.resolve)
                    p.resolvedPath = ctx_.resolve(p.text, f.pathOf("value"), false);
                break;
            case TiledPropertyType::Int:
                if (!isInteger(*v)) { wrong("an integer"); continue; }
                p.intValue = v->get<std::int64_t>();
                break;
            case TiledPropertyType::Float:
                if (!v->is_number()) { wrong("a number"); continue; }
                p.floatValue = v->get<double>();
                break;
            case TiledPropertyType::Bool:
                if (!v->is_boolean()) { wrong("a bool"); continue; }
                p.boolValue = v->get<bool>();
                break;
            case TiledPropertyType::Color: {
                if (!v->is_string()) { wrong("a colour string"); continue; }
                p.text = v->get<std::string>();
                if (p.text.empty()) break;  // the editor's "no colour"
                auto c = parseTiledColor(p.text);
                if (!c) {
                    ctx_.problem(f.pathOf("value"), fmt::format("\"{}\" is not a colour (#AARRGGBB)", p.text));
                    continue;
                }
                p.color = *c;
                break;
            }
            case TiledPropertyType::Object:
                if (!isInteger(*v) || v->get<std::int64_t>() < 0) { wrong("an object id"); continue; }
                p.intValue = v->get<std::int64_t>();
                // The object with this id may not have been read yet, so the id is only noted in
                // the context together with its path. An id of 0 is accepted but not noted.
                if (mapDocument_ && p.intValue != 0) ctx_.objectRefs.push_back({f.pathOf("value"), p.intValue});
                break;
            case TiledPropertyType::Class:
                if (!v->is_object()) { wrong("an object"); continue; }
                // Nested members are kept as JSON text, which the encoder parses back.
                p.text = v->dump();
                break;
        }
        out.items.push_back(std::move(p));
    }
    return out;
}

TiledImage TiledJsonParser::image(JsonFields& f, const char* key) {
    TiledImage img;
    img.source = f.getString(key);
    img.width = f.getInt("imagewidth", 0);
    img.height = f.getInt("imageheight", 0);
    img.transparentColor = f.getString("transparentcolor");
    // An empty source is not resolved, so this method also serves tilesets and tiles that have no
    // image of their own.
    if (!img.source.empty() && ctx_.resolve) img.resolvedPath = ctx_.resolve(img.source, f.pathOf(key), true);
    return img;
}

void TiledJsonParser::checkGid(TileGid gid, const std::string& path, const std::vector<TiledTileset>* tilesets) {
    if (!tilesets || gid.empty()) return;
    if (!TiledMap::findTileIn(*tilesets, gid)) ctx_.problem(path, fmt::format("gid {} is not in any tileset", gid.id()));
}

// A template instance is merged as JSON first and then read like a plain object, so problems in
// members inherited from the template carry the instance's path. requireId decides whether a
// missing id is a problem.
TiledObject TiledJsonParser::object(const json& value, const std::string& path,
                                    const std::vector<TiledTileset>* tilesets, bool requireId) {
    TiledObject o;
    if (!value.is_object()) {
        ctx_.problem(path, fmt::format("expected an object, found {}", jsonTypeName(value)));
        return o;
    }
    const json* src = &value;
    // Must be declared before f and live as long, because f keeps a reference to the JSON it reads
    // and src may point here.
    json merged;
    TiledParseContext::TemplateRef templ;
    if (value.contains("template")) {
        const json& t = value["template"];
        if (!t.is_string()) {
            ctx_.problem(joinPath(path, "template"), fmt::format("expected a string, found {}", jsonTypeName(t)));
        } else {
            o.templateSource = t.get<std::string>();
            if (!ctx_.templateObject || !tilesets) {
                ctx_.problem(joinPath(path, "template"), "templates are only allowed in maps");
            } else {
                templ = ctx_.templateObject(o.templateSource, joinPath(path, "template"), *tilesets);
                // If the template gave no JSON, the instance is read by itself. templateSource
                // stays set, so the encoder still writes the reference.
                if (templ.json) {
                    merged = applyTemplate(*templ.json, value);
                    src = &merged;
                }
            }
        }
    }
    JsonFields f(*src, ctx_, path);
    f.known("template");
    o.id = f.getInt("id", 0, requireId);
    o.name = f.getString("name");
    o.type = readClass(f, o.typeIsClassKey);
    o.x = f.getFloat("x", 0.0f);
    o.y = f.getFloat("y", 0.0f);
    o.width = f.getFloat("width", 0.0f);
    o.height = f.getFloat("height", 0.0f);
    o.rotation = f.getFloat("rotation", 0.0f);
    o.visible = f.getBool("visible", true);
    // The shape tests run in order and the last match wins: an object with both "ellipse" and
    // "gid" becomes a tile, and one with "text" is a text object whatever else it has. With no
    // match the shape keeps its initial value.
    if (f.getBool("point", false)) o.shape = TiledObjectShape::Point;
    if (f.getBool("ellipse", false)) o.shape = TiledObjectShape::Ellipse;
    for (const char* key : {"polygon", "polyline"}) {
        const json* pts = f.take(key);
        if (!pts) continue;
        // The string_view makes this compare characters; == on two char pointers would compare
        // addresses.
        o.shape = std::string_view(key) == "polygon" ? TiledObjectShape::Polygon : TiledObjectShape::Polyline;
        if (!pts->is_array()) {
            ctx_.problem(f.pathOf(key), fmt::format("expected an array of points, found {}", jsonTypeName(*pts)));
            continue;
        }
        for (std::size_t i = 0; i < pts->size(); ++i) {
            const json& pt = (*pts)[i];
            if (!pt.is_object() || !pt.contains("x") || !pt.contains("y") || !pt["x"].is_number() ||
                !pt["y"].is_number()) {
                // A bad point is left out, so later points have a lower index in o.points than in
                // the file.
                ctx_.problem(indexPath(f.pathOf(key), i), "expected a point {\"x\": number, \"y\": number}");
                continue;
            }
            o.points.push_back({pt["x"].get<float>(), pt["y"].get<float>()});
        }
    }
    if (f.has("gid")) {
        o.shape = TiledObjectShape::Tile;
        o.gid = TileGid{f.getUnsigned("gid", 0)};
        checkGid(o.gid, f.pathOf("gid"), tilesets);
    }
    // has() does not mark the key as known, which is what lets extras() pick the text up.
    if (f.has("text")) o.shape = TiledObjectShape::Text;  // the text itself stays verbatim in `extra`
    o.properties = properties(f.take("properties"), f.pathOf("properties"));
    // properties() resolved each path as if it stood in the map, since the merged JSON does not
    // show where a value came from. A File property equal to the template's own takes over the
    // path resolved there.
    if (templ.object) {
        // File properties the instance does not override are relative to the template, not the map.
        for (auto& p : o.properties.items) {
            const TiledProperty* own = templ.object->properties.find(p.name);
            if (p.type == TiledPropertyType::File && own && *own == p) p.resolvedPath = own->resolvedPath;
        }
    }
    o.extra = f.extras();
    return o;
}

// Leaves layer.data with exactly width times height entries, however bad the input. layer() checks
// the size before the call, since that many cells are allocated here.
void TiledJsonParser::tileData(JsonFields& f, TiledLayer& layer, const std::vector<TiledTileset>* tilesets) {
    std::string encoding = f.getString("encoding", "csv");
    std::string compression = f.getString("compression");
    // A negative side is clamped to 0 before the cast, as -1 would turn into a huge unsigned
    // number.
    const std::size_t cells = static_cast<std::size_t>(std::max(0, layer.width)) *
                              static_cast<std::size_t>(std::max(0, layer.height));
    if (f.has("chunks")) {
        f.known("chunks");
        ctx_.problem(f.pathOf("chunks"), "chunked (infinite) tile data is not supported");
    }
    // When chunks are present, missing data is expected and not reported on top of them.
    const json* data = f.take("data", !f.has("chunks"));
    if (data && encoding == "csv") {
        layer.encoding = TiledTileEncoding::Csv;
        if (!data->is_array()) {
            ctx_.problem(f.pathOf("data"), fmt::format("expected an array of tile ids, found {}", jsonTypeName(*data)));
        } else {
            layer.data.reserve(data->size());
            for (std::size_t i = 0; i < data->size(); ++i) {
                const json& v = (*data)[i];
                if (!isInteger(v) || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 0xFFFFFFFFll) {
                    ctx_.problem(indexPath(f.pathOf("data"), i), "expected a tile id (an unsigned 32-bit integer)");
                    // A zero takes the bad cell's place, or every later tile would move by one
                    // cell.
                    layer.data.push_back(0);
                    continue;
                }
                layer.data.push_back(static_cast<std::uint32_t>(v.get<std::int64_t>()));
            }
        }
    } else if (data && encoding == "base64") {
        layer.encoding = TiledTileEncoding::Base64;
        if (!compression.empty()) {
            ctx_.problem(f.pathOf("compression"),
                         fmt::format("{} compressed tile data is not supported; save the layer as CSV or "
                                     "uncompressed Base64",
                                     compression));
        } else if (!data->is_string()) {
            ctx_.problem(f.pathOf("data"), fmt::format("expected a Base64 string, found {}", jsonTypeName(*data)));
        } else if (auto bytes = decodeBase64(data->get<std::string>()); !bytes || bytes->size() % 4 != 0) {
            ctx_.problem(f.pathOf("data"), "invalid Base64 tile data");
        } else {
            // The variable bytes, declared in the condition above, is still in scope here, and its
            // size is a multiple of 4. The lowest byte comes first: 01 00 00 80 gives 0x80000001,
            // the reverse of the encoder's loop.
            for (std::size_t i = 0; i + 3 < bytes->size(); i += 4)
                layer.data.push_back(static_cast<std::uint32_t>((*bytes)[i]) |
                                     static_cast<std::uint32_t>((*bytes)[i + 1]) << 8 |
                                     static_cast<std::uint32_t>((*bytes)[i + 2]) << 16 |
                                     static_cast<std::uint32_t>((*bytes)[i + 3]) << 24);
        }
    } else if (data) {
        ctx_.problem(f.pathOf("encoding"), fmt::format("unknown encoding \"{}\"", encoding));
    }
    // Data that was refused above is still empty and has its own message, so it is not reported
    // here as well.
    if (data && !layer.data.empty() && layer.data.size() != cells)
        ctx_.problem(f.pathOf("data"), fmt::format("has {} cells, expected {} x {} = {}", layer.data.size(),
                                                   layer.width, layer.height, cells));
    // In a 3 by 2 layer, five cells gain a zero, and of seven cells the last is dropped.
    layer.data.resize(cells, 0);  // a short or broken layer reads as empty cells

    // Unknown gids are counted and reported once per layer, at the first such cell, since a single
    // missing tileset can leave thousands of them. The loop runs after the resize, so cells that
    // were cut off do not count.
    std::size_t unknown = 0, firstUnknown = 0;
    for (std::size_t i = 0; tilesets && i < layer.data.size(); ++i) {
        TileGid gid{layer.data[i]};
        if (!gid.empty() && !TiledMap::findTileIn(*tilesets, gid)) {
            if (unknown++ == 0) firstUnknown = i;
        }
    }
    if (unknown > 0)
        ctx_.problem(indexPath(f.pathOf("data"), firstUnknown),
                     fmt::format("gid {} is not in any tileset ({} cell{} in this layer)",
                                 TileGid{layer.data[firstUnknown]}.id(), unknown, unknown == 1 ? "" : "s"));
}

// Returns nothing when the value cannot be read as a layer at all, and the caller then leaves it
// out. Smaller problems still give a layer, with defaults in the bad places.
std::optional<TiledLayer> TiledJsonParser::layer(const json& value, const std::string& path,
                                                 const std::vector<TiledTileset>* tilesets) {
    if (!value.is_object()) {
        ctx_.problem(path, fmt::format("expected an object, found {}", jsonTypeName(value)));
        return std::nullopt;
    }
    JsonFields f(value, ctx_, path);
    std::string type = f.getString("type", {}, true);
    auto kind = layerKind(type);
    if (!kind) {
        // A missing type was already reported by getString().
        if (f.has("type")) ctx_.problem(f.pathOf("type"), fmt::format("unknown layer type \"{}\"", type));
        return std::nullopt;
    }
    TiledLayer l;
    l.kind = *kind;
    l.id = f.getInt("id", 0);
    l.name = f.getString("name");
    l.className = f.getString("class");
    l.visible = f.getBool("visible", true);
    l.locked = f.getBool("locked", false);
    l.opacity = f.getFloat("opacity", 1.0f);
    l.offsetX = f.getFloat("offsetx", 0.0f);
    l.offsetY = f.getFloat("offsety", 0.0f);
    l.parallaxX = f.getFloat("parallaxx", 1.0f);
    l.parallaxY = f.getFloat("parallaxy", 1.0f);
    l.tintColor = f.getString("tintcolor");
    f.known("x");  // always 0 in the editor's files
    f.known("y");
    l.properties = properties(f.take("properties"), f.pathOf("properties"));
    switch (l.kind) {
        case TiledLayerKind::Tiles:
            l.width = f.getInt("width", 0, true);
            l.height = f.getInt("height", 0, true);
            if (l.width < 0 || l.height < 0) {
                ctx_.problem(path, fmt::format("negative size {} x {}", l.width, l.height));
                l.width = l.height = 0;
            } else if (!sizeFits(l.width, l.height)) {
                ctx_.problem(path, tooLarge(l.width, l.height));
                // The zero size matches the empty data, and the break below skips tileData(),
                // which would allocate the cells.
                l.width = l.height = 0;
                f.known("data");  // not read: the layer is refused before its cells are made
                f.known("encoding");
                f.known("compression");
                break;
            }
            tileData(f, l, tilesets);
            break;
        case TiledLayerKind::Objects: {
            l.drawOrder = f.getString("draworder", "topdown");
            l.color = f.getString("color");
            const json* objs = f.take("objects");
            if (objs && !objs->is_array()) {
                ctx_.problem(f.pathOf("objects"), fmt::format("expected an array, found {}", jsonTypeName(*objs)));
            } else if (objs) {
                // Entries that are not objects are caught here, because object() would return a
                // default object for them and it would be added to the layer.
                for (std::size_t i = 0; i < objs->size(); ++i)
                    if ((*objs)[i].is_object())
                        l.objects.push_back(object((*objs)[i], indexPath(f.pathOf("objects"), i), tilesets));
                    else
                        ctx_.problem(indexPath(f.pathOf("objects"), i),
                                     fmt::format("expected an object, found {}", jsonTypeName((*objs)[i])));
            }
            break;
        }
        case TiledLayerKind::Image:
            l.image = image(f, "image");
            l.repeatX = f.getBool("repeatx", false);
            l.repeatY = f.getBool("repeaty", false);
            break;
        case TiledLayerKind::Group: {
            const json* children = f.take("layers");
            if (children && !children->is_array()) {
                ctx_.problem(f.pathOf("layers"), fmt::format("expected an array, found {}", jsonTypeName(*children)));
            } else if (children) {
                // Children that cannot be read are left out and the group is kept. Paths use the
                // index in the file, so they stay right after a child was dropped.
                for (std::size_t i = 0; i < children->size(); ++i)
                    if (auto child = layer((*children)[i], indexPath(f.pathOf("layers"), i), tilesets))
                        l.layers.push_back(std::move(*child));
            }
            break;
        }
    }
    l.extra = f.extras();
    return l;
}

// The value must be a JSON object; tileset() checks that before the call.
TiledTile TiledJsonParser::tile(const json& value, const std::string& path) {
    TiledTile t;
    JsonFields f(value, ctx_, path);
    t.id = f.getInt("id", 0, true);
    t.type = readClass(f, t.typeIsClassKey);
    t.image = image(f, "image");
    t.properties = properties(f.take("properties"), f.pathOf("properties"));
    if (const json* group = f.take("objectgroup")) {
        // layer() insists on a type, but here it may be missing, so it is added to a copy, the
        // input being const. A group with a different type is refused.
        if (group->is_object() && (!group->contains("type") || (*group)["type"] == "objectgroup")) {
            json g = *group;
            if (!g.contains("type")) g["type"] = "objectgroup";
            t.objectGroup = layer(g, f.pathOf("objectgroup"), nullptr);
        } else {
            ctx_.problem(f.pathOf("objectgroup"), "expected an object layer");
        }
    }
    t.extra = f.extras();
    return t;
}

// Leaves firstGid for map() to set. A value that is not an object gives a default tileset together
// with a reported problem.
TiledTileset TiledJsonParser::tileset(const json& value, const std::string& path) {
    TiledTileset ts;
    if (!value.is_object()) {
        ctx_.problem(path, fmt::format("expected an object, found {}", jsonTypeName(value)));
        return ts;
    }
    JsonFields f(value, ctx_, path);
    f.known("firstgid");  // belongs to the map's entry, not the tileset
    f.known("source");
    for (const char* k : {"type", "version", "tiledversion"}) f.known(k);  // rewritten on save
    if (value.contains("type") && value["type"] != "tileset")
        ctx_.problem(f.pathOf("type"), "expected \"tileset\"");
    ts.name = f.getString("name");
    ts.className = f.getString("class");
    ts.tileWidth = f.getInt("tilewidth", 0, true);
    ts.tileHeight = f.getInt("tileheight", 0, true);
    ts.tileCount = f.getInt("tilecount", 0, true);
    ts.columns = f.getInt("columns", 0);
    ts.spacing = f.getInt("spacing", 0);
    ts.margin = f.getInt("margin", 0);
    ts.image = image(f, "image");
    ts.properties = properties(f.take("properties"), f.pathOf("properties"));
    if (const json* tiles = f.take("tiles")) {
        if (!tiles->is_array()) {
            ctx_.problem(f.pathOf("tiles"), fmt::format("expected an array, found {}", jsonTypeName(*tiles)));
        } else {
            // Tiles are identified by their id and not by their position, so dropping a bad entry
            // does not shift the others.
            for (std::size_t i = 0; i < tiles->size(); ++i) {
                std::string at = indexPath(f.pathOf("tiles"), i);
                if (!(*tiles)[i].is_object()) {
                    ctx_.problem(at, fmt::format("expected an object, found {}", jsonTypeName((*tiles)[i])));
                    continue;
                }
                ts.tiles.push_back(tile((*tiles)[i], at));
            }
        }
    }
    ts.extra = f.extras();
    return ts;
}

TiledMap TiledJsonParser::map(const json& doc, const TilesetLoader& loadTileset) {
    TiledMap m;
    JsonFields f(doc, ctx_, "");
    if (doc.contains("type") && doc["type"] != "map") ctx_.problem("type", "expected \"map\"");
    f.known("type");
    m.width = f.getInt("width", 0, true);
    m.height = f.getInt("height", 0, true);
    m.tileWidth = f.getInt("tilewidth", 0, true);
    m.tileHeight = f.getInt("tileheight", 0, true);
    if (m.width < 0 || m.height < 0) {
        ctx_.problem("", fmt::format("negative map size {} x {}", m.width, m.height));
        // The size is zeroed and reading goes on, so problems further down are reported in the
        // same run.
        m.width = m.height = 0;
    } else if (!sizeFits(m.width, m.height)) {
        ctx_.problem("", tooLarge(m.width, m.height));
        m.width = m.height = 0;
    }
    // getInt() has already reported a missing or mistyped tile size and returned 0. Without this
    // test that 0 would be reported a second time as not positive.
    const bool tileSizeRead = doc.contains("tilewidth") && doc["tilewidth"].is_number_integer() &&
                              doc.contains("tileheight") && doc["tileheight"].is_number_integer();
    if (tileSizeRead && (m.tileWidth <= 0 || m.tileHeight <= 0)) {
        ctx_.problem("", fmt::format("tile size {} x {} must be positive", m.tileWidth, m.tileHeight));
    }
    m.orientation = f.getString("orientation", "orthogonal");
    if (m.orientation != "orthogonal")
        ctx_.problem("orientation", fmt::format("orientation \"{}\" is not supported; only orthogonal maps are",
                                                m.orientation));
    m.renderOrder = f.getString("renderorder", "right-down");
    m.className = f.getString("class");
    m.backgroundColor = f.getString("backgroundcolor");
    m.nextLayerId = f.getInt("nextlayerid", 1);
    m.nextObjectId = f.getInt("nextobjectid", 1);
    m.compressionLevel = f.getInt("compressionlevel", -1);
    m.tiledVersion = f.getString("tiledversion", m.tiledVersion);
    m.version = f.getString("version", m.version);
    m.properties = properties(f.take("properties"), "properties");
    const bool infinite = f.getBool("infinite", false);

    if (const json* sets = f.take("tilesets")) {
        if (!sets->is_array()) {
            ctx_.problem("tilesets", fmt::format("expected an array, found {}", jsonTypeName(*sets)));
        } else {
            for (std::size_t i = 0; i < sets->size(); ++i) {
                const json& entry = (*sets)[i];
                std::string at = indexPath("tilesets", i);
                if (!entry.is_object()) {
                    ctx_.problem(at, fmt::format("expected an object, found {}", jsonTypeName(entry)));
                    continue;
                }
                JsonFields ef(entry, ctx_, at);
                int firstGid = ef.getInt("firstgid", 0, true);
                // A missing firstgid was reported by getInt(), and without it no gid could be
                // matched to the tiles.
                if (!entry.contains("firstgid")) continue;
                // The test for zero and below comes first, as the cast would turn -1 into
                // 4294967295.
                if (firstGid <= 0 || static_cast<std::uint32_t>(firstGid) > ~TileGid::kFlagMask) {
                    // Above that the tile ids would run into the flip flags.
                    ctx_.problem(ef.pathOf("firstgid"), firstGid <= 0 ? std::string("must be at least 1")
                                                                        : fmt::format("must be at most {}", ~TileGid::kFlagMask));
                    continue;
                }
                std::optional<TiledTileset> ts;
                if (entry.contains("source")) {
                    std::string source = ef.getString("source");
                    if (!source.empty() && loadTileset) ts = loadTileset(source, ef.pathOf("source"));
                    if (ts) ts->source = source;
                } else {
                    ts = tileset(entry, at);
                }
                // An external tileset that did not load, or whose source is empty, is skipped
                // here, so gids in its range can fail the check in tileData().
                if (!ts) continue;
                // Set here for both kinds, since tileset() marks firstgid as known without storing
                // it and the loader is not given it.
                ts->firstGid = firstGid;
                m.tilesets.push_back(std::move(*ts));
            }
        }
    }

    if (infinite) {
        // One message for the whole map rather than one per chunked layer.
        ctx_.problem("infinite", "infinite maps are not supported; untick \"Infinite\" in the map properties");
        // Marked as known so that the unread layers do not end up in m.extra, from where the
        // encoder would put them over its own "layers".
        f.known("layers");
    } else if (const json* layers = f.take("layers", true)) {
        if (!layers->is_array()) {
            ctx_.problem("layers", fmt::format("expected an array, found {}", jsonTypeName(*layers)));
        } else {
            for (std::size_t i = 0; i < layers->size(); ++i)
                if (auto l = layer((*layers)[i], indexPath("layers", i), &m.tilesets)) m.layers.push_back(std::move(*l));
        }
    }
    m.extra = f.extras();
    return m;
}

}  // namespace hl::detail

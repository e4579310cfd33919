"""What the map generators of this folder share: Tiled objects, layers and the map document, written the way
the game's Tiled reader expects them (128-pixel tiles, y down from the map's top in Tiled, up in the world).

A generator beside this file imports it directly (python puts the script's own folder on the path):

    import tiled_map as tm
"""
import json
import os

T = 128
HERE = os.path.dirname(os.path.abspath(__file__))


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def sorting(layer, order, extra=()):
    """A layer's draw place: its sorting layer and its order within it."""
    return [prop("sortingLayer", "string", layer), prop("order", "int", order)] + list(extra)


def collision():
    return prop("collision", "bool", True)


def tiled_point(oid, name, cls, x, y, props=None):
    """A point object at Tiled pixels (x, y)."""
    o = {"id": oid, "name": name, "type": cls, "x": x, "y": y, "width": 0, "height": 0, "point": True,
         "rotation": 0, "visible": True}
    if props:
        o["properties"] = props
    return o


def world_point(h, oid, name, cls, x, y, props=None):
    """A point object at world units (x, y) in a map h tiles high."""
    return tiled_point(oid, name, cls, x * T, (h - y) * T, props)


def world_rect(h, oid, name, cls, x0, y0, x1, y1, props=None):
    """A rectangle object from world (x0, y0) to (x1, y1) in a map h tiles high."""
    o = {"id": oid, "name": name, "type": cls, "x": x0 * T, "y": (h - y1) * T, "width": (x1 - x0) * T,
         "height": (y1 - y0) * T, "rotation": 0, "visible": True}
    if props:
        o["properties"] = props
    return o


def tile_layer(lid, name, w, h, data, props, opacity=1):
    return {"id": lid, "name": name, "type": "tilelayer", "width": w, "height": h, "x": 0, "y": 0,
            "opacity": opacity, "visible": True, "data": data, "properties": props}


def object_layer(objects, lid=8, props=None):
    return {"id": lid, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "opacity": 1,
            "visible": True, "x": 0, "y": 0, "objects": objects, "properties": props or sorting("Object", 2)}


def image_layer(lid, name, image, offy, parallax, layer, order, opacity=1.0, extra=()):
    """A repeating backdrop picture; image is its path under assets/art without .svg (e.g. "farm/bg_sky")."""
    return {"id": lid, "name": name, "type": "imagelayer", "image": f"../art/{image}.svg",
            "offsetx": 0, "offsety": offy, "opacity": opacity, "parallaxx": parallax, "repeatx": True,
            "visible": True, "x": 0, "y": 0, "properties": sorting(layer, order, extra)}


def farm_backdrop(h):
    """The farm's sky, clouds and two rows of hills, for a map h tiles high."""
    return [
        image_layer(9, "Sky Below", "farm/bg_sky", h * T - 1080, 0.0, "Background", -1),
        image_layer(1, "Sky", "farm/bg_sky", 0, 0.0, "Background", 0),
        image_layer(2, "Clouds", "farm/bg_clouds", 40, 0.1, "Background", 1),
        image_layer(3, "Far Hills", "farm/bg_hills_far", 712, 0.25, "Far", 0),
        image_layer(10, "Hills Below", "farm/bg_hills_near", h * T - 720, 0.5, "Far", -1),
        image_layer(4, "Near Hills", "farm/bg_hills_near", 592, 0.5, "Far", 1),
    ]


def document(w, h, layers, next_object, tileset="farm", background="#8ed3f5", next_layer=11):
    return {"compressionlevel": -1, "height": h, "width": w, "infinite": False, "nextlayerid": next_layer,
            "nextobjectid": next_object, "orientation": "orthogonal", "renderorder": "right-down",
            "tiledversion": "1.8.2", "tileheight": T, "tilewidth": T, "type": "map", "version": "1.8",
            "backgroundcolor": background, "tilesets": [{"firstgid": 1, "source": f"tilesets/{tileset}.tsj"}],
            "layers": layers}


def write(file, m, ascii_only=True):
    """Writes the map compactly, one line and a newline, beside the generators."""
    with open(os.path.join(HERE, file), "w") as f:
        json.dump(m, f, separators=(",", ":"), ensure_ascii=ascii_only)
        f.write("\n")

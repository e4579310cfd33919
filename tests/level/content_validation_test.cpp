// The content check over a small assets folder: clean content gives no line,
// and each kind of broken file gives its own line naming file and field.
#include <gtest/gtest.h>

#include "level/SmallWorld.h"
#include "platform/level/ContentValidator.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// Has the operations the animation files below may call.
class Clucker : public Component {
public:
    // Makes the name "Cluck" known as an operation. The files refer to it by name only, so the
    // method needs no body.
    static void describe(TypeBuilder<Clucker>& t) { t.operation("Cluck", &Clucker::Cluck); }
    void Cluck() {}
};

// The clean controller that the hen.json cases replace. Its event is placed by frame number, while
// the unknown operation case places one by time. Both sprites have to be in the pics atlas and the
// state has to name an existing clip, or the clean check would report a line.
const char* kGoodController = R"({"clips": [{"name": "idle", "frameRate": 4, "frames": ["pics/block", "pics/grass"],
    "events": [{"frame": 1, "operation": "Cluck"}]}],
  "states": [{"name": "Idle", "clip": "idle"}]})";

// Holds a small world in which every file passes the check. GoogleTest makes a new fixture for
// each test and runs SetUp first, so a case starts from the clean files and changes just one.
class ContentCheck : public ::testing::Test {
protected:
    void SetUp() override {
        writeSmallWorld(v);
        // Needed by both animation files below: without the registration their "Cluck" would be
        // reported as an unknown operation.
        v.engine->registry().add<Clucker>("Clucker");
        v.write("maps/m.tmj", smallMap(R"([{"id": 1, "name": "Key", "type": "Plain", "point": true, "x": 8, "y": 8,
            "width": 0, "height": 0, "rotation": 0, "visible": true}])"));
        v.write("anim/hen.json", kGoodController);
        v.write("anim/show.json", R"({"tracks": [{"type": "signal", "object": ".", "keys": [{"time": 1, "signal": "Cluck"}]}]})");
        v.write("audio/beep.sfx", "wave square\nfreq a4\nvolume 0.5\n");
        // The length 16 is given because the header contains zero bytes; built from the bare
        // literal, the string would end after five characters. The clip stands in the built folder
        // under the same path as its recipe, which is where the check looks for it.
        v.write("built/audio/beep.wav", std::string("RIFF\x30\0\0\0WAVEfmt ", 16) + std::string(64, '\0'));
    }
    // Runs a new validator over the files as they are now, so a test has to write its changes
    // before calling this. The lines keep the order in which the validator reports them.
    std::vector<std::string> check() {
        std::vector<std::string> lines;
        for (const auto& p : ContentValidator(*v.engine, v.dir + "/built").run()) lines.push_back(p.text());
        return lines;
    }
    LevelEngine v;
};

// Also the ground for the cases below: as the clean world gives nothing, a line they get comes
// from the file they wrote.
TEST_F(ContentCheck, CleanContentGivesNoLines) { EXPECT_EQ(check(), std::vector<std::string>{}); }

// One case of the table. The text and line are strings, not pointers, because several are joined
// from parts and have to outlive the expression that builds them.
struct Broken {
    const char* name;
    const char* file;  // written over the clean one
    std::string text;
    std::string line;  // the one line expected
};

class ContentCheckFinds : public ContentCheck, public ::testing::WithParamInterface<Broken> {};

// Compares the whole list, so a second line caused by the same fault fails the test as much as a
// missing or differently worded one.
TEST_P(ContentCheckFinds, OneLineForTheBrokenFile) {
    const Broken& b = GetParam();
    v.write(b.file, b.text);
    std::string line = b.line;
    // The table is filled without a fixture at hand, so it cannot know the folder of the running
    // test. It writes the five letters BUILT instead, and they become the real path here; lines
    // without them stay as they are.
    if (auto at = line.find("BUILT"); at != std::string::npos) line.replace(at, 5, v.dir + "/built");
    EXPECT_EQ(check(), std::vector<std::string>{line});
}

// Left open after the last comma: each case adds the class, any properties and the closing brace.
const std::string kMapObject = R"({"id": 1, "name": "Key", "point": true, "x": 8, "y": 8, "width": 0, "height": 0,
    "rotation": 0, "visible": true, )";

// Each replacement keeps whatever the other files rely on, so only one fault shows. The atlas
// cases, for instance, still list block and grass, which the map and the clip use. Some numbers
// worked out: y 200 is 12.5 tiles of 16 px from the top, and 4 - 12.5 gives the -8.50 of
// MapOutside; borders of 10 and 10 need 20 px of a drawing 16 px wide. SoundNotRendered and the
// music case add a file instead of replacing one.
INSTANTIATE_TEST_SUITE_P(
    Files, ContentCheckFinds,
    ::testing::Values(
        Broken{"MapUnknownPrefab", "maps/m.tmj", smallMap("[" + kMapObject + R"("type": "Ghost"}])"),
               "maps/m.tmj: layer 'Things': object 'Key' (id 1): unknown prefab 'Ghost' (the class names "
               "assets/prefabs/<class>.json)"},
        Broken{"MapWrongType", "maps/m.tmj",
               smallMap("[" + kMapObject + R"("type": "Plain", "properties": [{"name": "label", "type": "int", "value": 3}]}])"),
               "maps/m.tmj: layer 'Things': object 'Key' (id 1): property 'label': expected a text (property type int)"},
        Broken{"MapOutside", "maps/m.tmj",
               smallMap(R"([{"id": 1, "name": "Key", "type": "Plain", "point": true, "x": 8, "y": 200, "width": 0,
                   "height": 0, "rotation": 0, "visible": true}])"),
               "maps/m.tmj: layer 'Things': object 'Key' (id 1): outside the map (placed at 0.50, -8.50; the map is 6 x 4)"},
        Broken{"TilesetImageNotInAtlas", "maps/tilesets/blocks.tsj",
               R"({"columns": 0, "name": "blocks", "tilecount": 2, "tilewidth": 16, "tileheight": 16, "type": "tileset",
                   "tiles": [{"id": 0, "image": "../../art/pics/lone.svg", "imagewidth": 16, "imageheight": 16},
                             {"id": 1, "image": "../../art/pics/grass.svg", "imagewidth": 16, "imageheight": 16}]})",
               "maps/tilesets/blocks.tsj: tiles[id 0].image: the image '../../art/pics/lone.svg' is not listed by any atlas"},
        Broken{"AtlasMissingDrawing", "art/pics.atlas.json",
               R"({"name": "pics", "pixelsPerUnit": 16, "sprites": [{"name": "block", "svg": "pics/block.svg"},
                   {"name": "grass", "svg": "pics/grass.svg"}, {"name": "gone", "svg": "pics/gone.svg"}]})",
               "art/pics.atlas.json: sprites[2].svg: sprite 'gone': no drawing 'pics/gone.svg'"},
        Broken{"AtlasBorderTooWide", "art/pics.atlas.json",
               R"({"name": "pics", "pixelsPerUnit": 16, "sprites": [{"name": "block", "svg": "pics/block.svg",
                   "border": [10, 0, 10, 0]}, {"name": "grass", "svg": "pics/grass.svg"}]})",
               "art/pics.atlas.json: sprites[0].border: sprite 'block': the borders are larger than the drawing (16x16 px)"},
        Broken{"ClipMissingSprite", "anim/hen.json",
               R"({"clips": [{"name": "idle", "frameRate": 4, "frames": ["pics/block", "pics/nope"]}], "states": [{"name": "Idle", "clip": "idle"}]})",
               "anim/hen.json: clip 'idle': frames[1]: no atlas sprite named 'pics/nope'"},
        Broken{"ClipEventUnknownOperation", "anim/hen.json",
               R"({"clips": [{"name": "idle", "frameRate": 4, "frames": ["pics/block"], "events": [{"time": 0, "operation": "Explode"}]}],
                   "states": [{"name": "Idle", "clip": "idle"}]})",
               "anim/hen.json: clip 'idle': event at 0.000000 s: no component has an operation 'Explode'"},
        Broken{"ControllerTransitionToNowhere", "anim/hen.json",
               R"({"clips": [{"name": "idle", "frameRate": 4, "frames": ["pics/block"]}], "states": [{"name": "Idle", "clip": "idle"}],
                   "transitions": [{"from": "Idle", "to": "Run", "hasExitTime": true}]})",
               "anim/hen.json: transitions[0].to: no state named 'Run'"},
        Broken{"TimelineUnknownSignal", "anim/show.json",
               R"({"tracks": [{"type": "signal", "object": ".", "keys": [{"time": 1, "signal": "Moo"}]}]})",
               "anim/show.json: tracks[0].keys[0].signal: no component has an operation 'Moo'"},
        Broken{"SoundRecipe", "audio/beep.sfx", "wave square\nvolume 1.5\n",
               "audio/beep.sfx: line 2: volume: 1.5 is outside 0..1"},
        Broken{"SoundNotRendered", "audio/boop.sfx", "wave sine\n",
               "audio/boop.sfx: no rendered clip " + std::string("BUILT/audio/boop.wav") +
                   " (build the henloop_audio_assets target)"},
        // Music streams from Ogg Vorbis: a WAV left from an older build does not count.
        Broken{"MusicRenderedOnlyAsWav", "audio/beep.score",
               "instrument t\n wave sine\nend\nchannel a\n use t\n c4:1\nend\n",
               "audio/beep.score: no rendered clip " + std::string("BUILT/audio/beep.ogg") +
                   " (build the henloop_audio_assets target)"}),
    NameOf{});

}  // namespace
}  // namespace hl::test

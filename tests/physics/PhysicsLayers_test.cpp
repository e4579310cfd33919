// Layer names and the collision matrix from data.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsLayers.h"

namespace hl {
namespace {

// Returns the text of the warnings logged from `mark` on and skips lines of other levels. Take the
// mark with Log::nextIndex() right before the call under test.
std::vector<std::string> warningsSince(std::uint64_t mark) {
    std::vector<std::string> out;
    for (const auto& line : Log::since(mark)) {
        if (line.level == LogLevel::Warning) out.push_back(line.text);
    }
    return out;
}

TEST(PhysicsLayers, LoadsNamesAndASymmetricMatrix) {
    const auto layers = PhysicsLayers::fromJsonText(R"({
        "layers": [ {"index": 0, "name": "Default"}, {"index": 3, "name": "Ground"},
                    {"index": 6, "name": "Object"}, {"index": 7, "name": "Enemy"},
                    {"index": 31, "name": "DEADABLE"} ],
        "ignore": [ ["Enemy", "Enemy"], ["Object", "DEADABLE"] ]
    })", "layers.json");
    EXPECT_EQ(layers.indexOf("Ground"), 3);
    EXPECT_EQ(layers.indexOf("DEADABLE"), 31);
    // -1 stands for an unknown name, so check for it before using the result as an index.
    EXPECT_EQ(layers.indexOf("Water"), -1);
    EXPECT_EQ(layers.name(6), "Object");
    EXPECT_FALSE(layers.collides(7, 7));
    // A layer can ignore itself, as the pair of Enemy with Enemy does.
    EXPECT_FALSE(layers.collides(6, 31));
    // The data lists this pair once, as Object then DEADABLE, yet it holds in both directions.
    EXPECT_FALSE(layers.collides(31, 6));
    EXPECT_TRUE(layers.collides(7, 3));
    EXPECT_TRUE(layers.collides(31, 31));
    // Layers without a name still collide, so everything but bit 31 is set.
    EXPECT_EQ(layers.collisionMask(6), ~LayerMask::of(31));
    EXPECT_EQ(layers.mask({"Ground", "Enemy"}), LayerMask::of(3) | LayerMask::of(7));
    // The highest layer uses the top bit of the mask, hence the unsigned 1u in the shift.
    EXPECT_EQ(layers.mask(std::vector<std::string>{"DEADABLE"}).bits, 1u << 31);
}

TEST(PhysicsLayers, PlainNameListUsesPositionsAsIndices) {
    const auto layers = PhysicsLayers::fromJsonText(R"({"layers": ["Default", "", "", "Ground"]})", "l.json");
    EXPECT_EQ(layers.indexOf("Ground"), 3);
    EXPECT_EQ(layers.name(1), "");
    // Layers 1 and 2 have empty names, but an empty name cannot be looked up.
    EXPECT_EQ(layers.indexOf(""), -1);
    EXPECT_TRUE(layers.collides(0, 3));
}

TEST(PhysicsLayers, BrokenDataKeepsWhatIsReadableAndNamesTheField) {
    struct Case {
        const char* text;
        // Text the warning must contain, so that whoever edits the data can find the faulty entry.
        const char* mentions;
    };
    const Case cases[] = {
        {"{not json", "not a JSON object"},
        {R"({"layers": {"0": "Default"}})", "\"layers\""},
        {R"({"layers": [{"index": 40, "name": "Far"}, {"index": 3, "name": "Ground"}]})", "layers[0].index"},
        {R"({"layers": [{"name": "NoIndex"}, {"index": 3, "name": "Ground"}]})", "layers[0]"},
        {R"({"layers": [{"index": 3, "name": "Ground"}], "ignore": [["Ground", "Nowhere"]]})", "ignore[0]"},
        {R"({"layers": [{"index": 3, "name": "Ground"}], "ignore": [["Ground"]]})", "ignore[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto mark = Log::nextIndex();
        const auto layers = PhysicsLayers::fromJsonText(c.text, "stage/layers.json");
        const auto warnings = warningsSince(mark);
        // One fault gives exactly one warning, which also names the source passed in.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("stage/layers.json"), std::string::npos);
        EXPECT_NE(warnings[0].find(c.mentions), std::string::npos) << warnings[0];
        // Default is at index 0 even when the data is unreadable or does not mention it.
        EXPECT_EQ(layers.indexOf("Default"), 0);
        // Cases whose text names Ground must still load it, although another entry is broken.
        if (std::string(c.text).find("\"Ground\"") != std::string::npos) {
            EXPECT_EQ(layers.indexOf("Ground"), 3);
        }
        EXPECT_TRUE(layers.collides(0, 3));
    }
}

TEST(PhysicsLayers, MissingFileAndUnknownMaskNamesAreLoggedNotFatal) {
    auto mark = Log::nextIndex();
    const auto layers = PhysicsLayers::fromFile("/nonexistent/layers.json");
    EXPECT_EQ(warningsSince(mark).size(), 1u);
    // A file that cannot be read gives the same layers as a default-constructed object.
    EXPECT_EQ(layers, PhysicsLayers{});

    // A new mark, so that the warning about the file is not counted again.
    mark = Log::nextIndex();
    // The unknown name is left out and the known one still counts.
    EXPECT_EQ(layers.mask({"Default", "Nope"}), LayerMask::of(0));
    const auto warnings = warningsSince(mark);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Nope"), std::string::npos);
}

TEST(PhysicsLayers, OutOfRangeLayersNeverCollideOrAppearInMasks) {
    PhysicsLayers layers;
    // Valid indices run from 0 to 31. Shifting a 32-bit value by 32 or by a negative count is
    // undefined in C++, so such indices have to be caught before a mask is built.
    EXPECT_FALSE(layers.setName(32, "Beyond"));
    EXPECT_FALSE(layers.collides(-1, 0));
    EXPECT_FALSE(layers.collides(0, 32));
    EXPECT_EQ(LayerMask::of(32), LayerMask::none());
    EXPECT_FALSE(LayerMask::all().contains(-1));
    // Must not spill over into the matrix row of layer 0, which the next line checks.
    layers.setCollides(40, 0, false);  // ignored
    EXPECT_TRUE(layers.collides(0, 0));
}

}  // namespace
}  // namespace hl

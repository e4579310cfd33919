/*
 * Checks how SpriteCatalog::svgSize finds a drawing's size. The text of a table row goes into a
 * temporary file, svgSize reads it back, and the answer is compared with the row. Together the
 * rows fix an order of preference: usable width and height on the root svg tag come first, then
 * the last two numbers of its viewBox, and without either the call returns false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/level/SpriteCatalog.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

struct SizeCase {
    const char* name;
    const char* head;
    bool readable;
    float w, h;
};

class SvgSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SvgSize, ReadsTheRootTag) {
    const SizeCase& c = GetParam();
    // The case name is part of the file name, so rows run by parallel processes do not overwrite
    // each other's file.
    const fs::path file = fs::temp_directory_path() / (std::string("henloop_svgsize_") + c.name + ".svg");
    std::ofstream(file, std::ios::binary) << c.head;
    Vec2 size{-1, -1};
    const bool ok = SpriteCatalog::svgSize(file.string(), size);
    // Removed before the ASSERT below, which would leave the function early and the file behind.
    fs::remove(file);
    ASSERT_EQ(ok, c.readable);
    if (c.readable) {
        EXPECT_FLOAT_EQ(size.x, c.w);
        EXPECT_FLOAT_EQ(size.y, c.h);
    }
}

// The name also becomes the test's suffix, so it must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Heads, SvgSize,
    ::testing::Values(
        SizeCase{"plain", R"(<svg xmlns="x" width="64" height="32"><rect/></svg>)", true, 64, 32},
        SizeCase{"pixels_and_spaces", "<?xml?>\n<svg\n\twidth = \" 12.5px \"\n height=\"8px\">", true, 12.5f, 8},
        SizeCase{"stroke_width_is_not_width", R"(<svg stroke-width="3" width="10" height="20">)", true, 10, 20},
        SizeCase{"view_box_when_no_size", R"(<svg viewBox="0 0 300 150">)", true, 300, 150},
        SizeCase{"view_box_commas_negative_origin", R"(<svg viewBox="-5,-5, 40,30">)", true, 40, 30},
        SizeCase{"percent_falls_back_to_view_box", R"(<svg width="100%" height="100%" viewBox="0 0 7 9">)", true, 7, 9},
        SizeCase{"zero_width_falls_back", R"(<svg width="0" height="5" viewBox="0 0 2 3">)", true, 2, 3},
        SizeCase{"lone_dot_is_no_number", R"(<svg width="." height=".">)", false, 0, 0},
        SizeCase{"no_size_at_all", R"(<svg xmlns="x">)", false, 0, 0},
        SizeCase{"no_svg_tag", R"(<html width="3" height="4">)", false, 0, 0},
        SizeCase{"size_after_root_tag_ignored", R"(<svg><rect width="3" height="4"/></svg>)", false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hl

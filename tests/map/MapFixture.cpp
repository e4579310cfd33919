/*
 * Builds a throwaway assets folder under the build directory from the fixtures in the source tree,
 * and deletes it again with the fixture object.
 */
#include "map/MapFixture.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

namespace hl::test {

namespace fs = std::filesystem;

MapFixture::MapFixture(const std::string& name) {
    // ctest runs tests in parallel processes: one folder per test and process.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // current_test_info() is null outside a running test, and the name then goes without that
    // part.
    std::string unique = name + "-" + (test ? std::string(test->test_suite_name()) + "." + test->name() : "") + "-" +
                         std::to_string(::getpid());
    // The extra "assets" level lets a test write "../outside.tmj" and still stay inside its own
    // folder.
    root_ = fs::path(HENLOOP_BINARY_DIR) / "test-data" / ("map-" + unique) / "assets";
    fs::remove_all(root_);
    fs::create_directories(root_);
    fs::copy(fs::path(HENLOOP_SOURCE_DIR) / "tests/map/data", root_, fs::copy_options::recursive);
}

MapFixture::~MapFixture() {
    // With an error_code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(root_.parent_path(), ec);
}

void MapFixture::write(const std::string& relative, const std::string& text) const {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << text;
}

std::string MapFixture::read(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace hl::test

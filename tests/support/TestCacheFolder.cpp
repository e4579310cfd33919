// Linked into every test program: rasterised atlas pages go to a cache folder
// inside the build tree, never the cache of the person running the tests.
// Programs the tests start (the game itself) inherit it.
#include <cstdlib>
#include <filesystem>

namespace {

const bool kTestCacheSet = [] {
    const std::filesystem::path folder = std::filesystem::path(HENLOOP_BINARY_DIR) / "test-cache";
    return ::setenv("XDG_CACHE_HOME", folder.c_str(), 1) == 0;
}();

}  // namespace

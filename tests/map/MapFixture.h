#pragma once
// A private copy of tests/map/data per test, so tests may write maps and
// broken files next to the fixtures without touching the source tree.
#include <filesystem>
#include <string>

namespace hl::test {

class MapFixture {
public:
    explicit MapFixture(const std::string& name);
    ~MapFixture();

    const std::filesystem::path& root() const { return root_; }
    std::string path(const std::string& relative) const { return (root_ / relative).string(); }
    void write(const std::string& relative, const std::string& text) const;
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path root_;
};

}  // namespace hl::test

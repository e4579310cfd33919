#pragma once
// A scratch copy of the shipped assets for one fuzz target: every entry is a
// link to the shipped one, except one folder that is real, so the target can
// write each input there as a file and read it back through the real loader.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace hl::fuzz {

#ifndef HENLOOP_SOURCE_ASSETS
#error "the fuzz targets are built with HENLOOP_SOURCE_ASSETS"
#endif

class FuzzAssets {
public:
    // `writable`: a folder under the assets ("maps", "scenes") whose shipped
    // entries are linked one by one, so files can be added beside them.
    explicit FuzzAssets(const std::string& writable) {
        namespace fs = std::filesystem;
        const fs::path shipped = HENLOOP_SOURCE_ASSETS;
        root_ = fs::temp_directory_path() / ("henloop-fuzz-" + std::to_string(::getpid())) / "assets";
        fs::remove_all(root_);
        fs::create_directories(root_ / writable);
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != writable) fs::create_directory_symlink(e.path(), root_ / e.path().filename());
        for (const auto& e : fs::directory_iterator(shipped / writable)) {
            if (e.is_directory()) fs::create_directory_symlink(e.path(), root_ / writable / e.path().filename());
            else fs::create_symlink(e.path(), root_ / writable / e.path().filename());
        }
    }
    ~FuzzAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_.parent_path(), ec);
    }

    const std::filesystem::path& root() const { return root_; }

    // Writes one input as `relative` under the assets; returns its full path.
    std::string put(const std::string& relative, std::string_view bytes) const {
        const auto path = root_ / relative;
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

private:
    std::filesystem::path root_;
};

}  // namespace hl::fuzz

#include "platform/prefs/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace hl {
namespace {

std::string errnoText() { return std::strerror(errno); }

// Closes the descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool closeChecked() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Without this the rename itself may not survive a power cut.
bool syncFolder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return false;
    return ::fsync(dir.get()) == 0;
}

}  // namespace

AtomicFile::ReadResult AtomicFile::read(const std::filesystem::path& path) {
    ReadResult result;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return result;
        result.status = ReadStatus::Failed;
        result.error = errnoText();
        return result;
    }
    std::uint8_t buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = ReadStatus::Failed;
            result.error = errnoText();
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;
        result.bytes.insert(result.bytes.end(), buffer, buffer + n);
    }
    result.status = ReadStatus::Ok;
    return result;
}

bool AtomicFile::write(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    auto fail = [&](const char* step) {
        Log::error("could not save {}: {} failed: {}", path.string(), step, errnoText());
        ::unlink(temp.c_str());
        return false;
    };

    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0) return fail("creating the temporary file");
    // A leftover temporary file from a crash may carry other permissions.
    if (::fchmod(fd.get(), 0600) != 0) return fail("setting permissions");
    if (!writeFully(fd.get(), bytes.data(), bytes.size())) return fail("writing");
    if (::fsync(fd.get()) != 0) return fail("syncing");
    if (!fd.closeChecked()) return fail("closing");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replacing the old file");
    if (!syncFolder(path.parent_path())) {
        // The new file is in place; only its durability across a power cut is in doubt.
        Log::error("saved {} but could not sync its folder: {}", path.string(), errnoText());
    }
    return true;
}

std::optional<std::filesystem::path> AtomicFile::moveAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    if (::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    syncFolder(path.parent_path());
    return aside;
}

}  // namespace hl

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
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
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

std::filesystem::path temporaryPath(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

int createExclusive(const std::filesystem::path& temp) {
    return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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

bool AtomicFile::write(const std::filesystem::path& path, const Bytes& bytes, std::string* error) {
    const std::filesystem::path temp = temporaryPath(path);
    bool tempIsOurs = false;
    auto fail = [&](const char* step) {
        std::string reason = std::string(step) + " failed: " + errnoText();
        Log::error("could not save {}: {}", path.string(), reason);
        if (error) *error = "could not save " + path.string() + ": " + reason;
        if (tempIsOurs) ::unlink(temp.c_str());
        return false;
    };

    // O_EXCL never follows a link and never reuses a file: whatever sits under
    // the temporary name (left by a crash, or planted) is unlinked and the
    // file made anew, owned by us with our permissions.
    Fd fd(createExclusive(temp));
    if (fd.get() < 0 && errno == EEXIST && removeStaleTemporary(path)) fd.reset(createExclusive(temp));
    if (fd.get() < 0) return fail("creating the temporary file");
    tempIsOurs = true;
    // Exactly owner read and write, whatever the umask took away.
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

bool AtomicFile::removeStaleTemporary(const std::filesystem::path& path) {
    const std::filesystem::path temp = temporaryPath(path);
    struct stat info{};
    if (::lstat(temp.c_str(), &info) != 0) return errno == ENOENT;
    if (S_ISDIR(info.st_mode)) return false;  // not something a write of ours leaves
    return ::unlink(temp.c_str()) == 0 || errno == ENOENT;
}

std::optional<std::filesystem::path> AtomicFile::moveAside(const std::filesystem::path& path) {
    auto generation = [&path](int n) {
        std::filesystem::path p = path;
        p += ".corrupt";
        if (n > 0) p += "." + std::to_string(n);
        return p;
    };
    // Oldest first, so every rename lands on a name just freed (or dropped).
    for (int n = kKeptCorrupt - 1; n > 0; --n) {
        const std::filesystem::path older = generation(n - 1);
        struct stat info{};
        if (::lstat(older.c_str(), &info) == 0) ::rename(older.c_str(), generation(n).c_str());
    }
    const std::filesystem::path aside = generation(0);
    if (::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    syncFolder(path.parent_path());
    return aside;
}

}  // namespace hl

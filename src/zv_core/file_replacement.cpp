#include <zelvara/zv_core/file_replacement.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace zelv {

namespace {

// As many links as the system follows in one path.
constexpr int max_hops = 40;

// The file a chain of symbolic links starting at path ends at (path itself when it is no link,
// also when it does not exist); false with errno set when the chain does not end.
bool link_end(const std::string& path, std::string& end)
{
    end = path;
    for (int hop = 0; hop <= max_hops; ++hop) {
        struct stat st;
        if (lstat(end.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256), '\0');
        for (;;) {
            const ssize_t n = readlink(end.c_str(), to.data(), to.size());
            if (n < 0) return false;
            if (static_cast<std::size_t>(n) < to.size()) {
                to.resize(static_cast<std::size_t>(n));
                break;
            }
            to.resize(2 * to.size());
        }
        // A relative link is read from the folder that holds it.
        if (to.empty() || to[0] != '/') {
            const std::size_t slash = end.rfind('/');
            to = (slash == std::string::npos ? std::string() : end.substr(0, slash + 1)) + to;
        }
        end = std::move(to);
    }
    errno = ELOOP;
    return false;
}

// A name for the temporary file that no other writer picks at the same moment.
std::string temp_name(const std::string& target, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char tail[64];
    std::snprintf(tail, sizeof tail, ".%x%x%llx%x", static_cast<unsigned>(getpid()), counter++,
                  now & 0xFFFFFFFFFFull, attempt);
    return folder + "." + base + tail;
}

}  // namespace

file_replacement::file_replacement(const std::string& path, unsigned new_mode)
{
    if (!link_end(path, target_)) return;
    // A device or a pipe is written in place: renaming over it would put a plain file there.
    struct stat st;
    const bool exists = stat(target_.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        in_place_ = created_ = fd_ >= 0;
        return;
    }
    // Created with the mode of a new file (the umask applies); a file being replaced lends its own.
    for (unsigned attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = temp_name(target_, attempt);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(new_mode & 07777));
        if (fd_ < 0 && errno != EEXIST) return;
    }
    if (fd_ < 0) return;
    created_ = true;
    if (exists && S_ISREG(st.st_mode)) {
        // The owner stays only where this writer may give files away; the mode always.
        if ((st.st_uid != geteuid() || st.st_gid != getegid()) && fchown(fd_, st.st_uid, st.st_gid) != 0) {
            // The new file belongs to this writer.
        }
        fchmod(fd_, st.st_mode & 07777);
    }
}

file_replacement::~file_replacement()
{
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !done_ && !in_place_) unlink(temp_.c_str());
}

int file_replacement::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool file_replacement::commit()
{
    if (!created_ || done_) return false;
    if (fd_ >= 0) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return false;
    }
    if (!in_place_ && std::rename(temp_.c_str(), target_.c_str()) != 0) return false;
    done_ = true;
    return true;
}

}  // namespace zelv

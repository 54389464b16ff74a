#include "atomic_file.hpp"

#include <unistd.h>

#include <cerrno>

#include <zelvara/zv_core/file_replacement.hpp>

namespace zelv::internal {

bool replace_file_atomically(const std::string& path, const std::string& text)
{
    // A new file is the user's alone; a replaced one keeps its permissions.
    file_replacement out(path, 0600);
    const int fd = out.fd();
    if (fd < 0)
        return false;
    bool ok = true;
    size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    return ok && fsync(fd) == 0 && out.commit();
}

}  // namespace zelv::internal

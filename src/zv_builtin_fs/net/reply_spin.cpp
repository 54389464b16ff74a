#include "reply_spin.hpp"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace zelv::net {

ssize_t reply_spin::receive(int fd, char* to, std::size_t size, clock::time_point start,
                            clock::time_point until) const {
    if (on_) {
        const clock::time_point end = std::min(until, start + bound);
        do {
            const ssize_t n = ::recv(fd, to, size, MSG_DONTWAIT);
            if (n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return n;
        } while (clock::now() < end);
    }
    errno = EAGAIN;
    return -1;
}

}  // namespace zelv::net

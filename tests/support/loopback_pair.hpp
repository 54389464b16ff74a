#pragma once
// Both ends of a TCP connection on 127.0.0.1, through a listener on a port the system chooses.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zvtest {

// near is the connecting end, far the accepted one; either is -1 when that step failed.
inline void loopback_pair(int& near, int& far) {
    near = far = -1;
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(listener, 1) == 0 &&
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
        near = ::socket(AF_INET, SOCK_STREAM, 0);
        if (near >= 0 && ::connect(near, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
            far = ::accept(listener, nullptr, nullptr);
    }
    ::close(listener);
}

}  // namespace zvtest

#pragma once
// A receive that waits for a peer's quick reply without being put to sleep: waking a sleeping
// thread on another processor costs more than the whole turn of a peer that answers at once.
#include <sys/types.h>

#include <chrono>
#include <cstddef>

namespace zelv::net {

// While the last wait got its bytes within bound of its start, the next one first polls the
// socket for at most that long before it blocks. A wait that took longer turns polling off until
// one is that quick again (a sleeping wait counts too), so a slow peer costs at most one poll's
// time, and no wait costs more than bound of processor time over a plain receive.
class reply_spin {
public:
    using clock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds bound{50};

    // While on: receives on fd without blocking until bytes come, the stream ends or fails, bound
    // has passed since start, or until has come; returns as recv does, -1 with errno EAGAIN when
    // nothing came (at once when off).
    ssize_t receive(int fd, char* to, std::size_t size, clock::time_point start, clock::time_point until) const;
    // The wait that began at start got its bytes now.
    void arrived(clock::time_point start) { on_ = clock::now() - start <= bound; }
    // The wait ran out of time.
    void missed() { on_ = false; }
    bool on() const { return on_; }

private:
    bool on_ = false;
};

}  // namespace zelv::net

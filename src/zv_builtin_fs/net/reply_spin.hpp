#pragma once
// A receive that waits for a peer's quick reply without being put to sleep: waking a sleeping
// thread on another processor costs more than the whole turn of a peer that answers at once.
#include <sys/types.h>

#include <chrono>
#include <cstddef>

namespace zelv::net {

// While the last wait got its bytes within bound of its start, the next one first polls the
// socket for at most that long before it sleeps. A slow peer turns polling off: a wait that took
// longer stops it until one is that quick again. A poll that found nothing (on a busy machine the
// peer may be waiting for the very processor the poll holds) makes the next waits sleep at once,
// the more of them the more polls failed of late, up to max_backoff (a poll that waited for its
// bytes and got them halves that count); where this thread may run on one processor only it
// never polls. No wait costs more than bound of processor time over a plain receive.
class reply_spin {
public:
    using clock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds bound{50};
    static constexpr unsigned max_backoff = 256;

    reply_spin();
    // When it polls: receives on fd without blocking until bytes come, the stream ends or fails,
    // bound has passed since start, or until has come. Returns as recv does, -1 with errno EAGAIN
    // when nothing came (at once when it does not poll).
    ssize_t receive(int fd, char* to, std::size_t size, clock::time_point start, clock::time_point until);
    // The wait that began at start got its bytes now.
    void arrived(clock::time_point start) { quick_ = clock::now() - start <= bound; }
    // The wait ran out of time.
    void missed() { quick_ = false; }
    // Whether the next receive polls.
    bool polls() const { return can_poll_ && quick_ && skip_ == 0; }

private:
    bool can_poll_;         // the peer may run on another processor meanwhile
    bool quick_ = false;    // the last wait got its bytes within bound
    unsigned skip_ = 0;     // receives that do not poll before the next that does
    unsigned backoff_ = 1;  // skip_ after a poll that finds nothing; doubled by each such poll
};

}  // namespace zelv::net

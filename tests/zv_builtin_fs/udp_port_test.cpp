// The UDP port loop: a send whose wait ran out still runs to its end on the loop, and its late
// outcome never becomes the outcome of the request after it.
#include <netinet/in.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "net/udp_port.hpp"

namespace {

using namespace std::chrono_literals;
using zelv::UdpportLoop;

sockaddr_in loopback(unsigned short port) {
    sockaddr_in a{};
    uv_ip4_addr("127.0.0.1", port, &a);
    return a;
}

// Holds the loop thread for a while, so that work queued meanwhile runs late.
void hold_loop(UdpportLoop& loop, std::chrono::milliseconds ms) {
    loop.events().post([ms] { std::this_thread::sleep_for(ms); });
}

TEST(UdpportLoop, SendSlowerThanItsTimeoutLeavesTheNextBindItsOwnOutcome) {
    UdpportLoop& loop = UdpportLoop::instance();
    // 20 ms time-out for the sends.
    auto sender = loop.addConnection("127.0.0.1", 0, 20000, zelv::udp_datagram, 512, false, 0, "");
    auto receiver = loop.addConnection("127.0.0.1", 0, 2000000, zelv::udp_datagram, 512, false, 0, "");
    struct row {
        const char* what;
        unsigned short send_port;  // 0: the send fails (late)
        const char* bind_host;     // an address of no interface here: the bind fails
    };
    const row rows[] = {
        {"late failing send, then a bind that succeeds", 0, "127.0.0.1"},
        {"late successful send, then a bind that fails", receiver->getLocalPort(), "192.0.2.1"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        hold_loop(loop, 200ms);
        // The wait runs out while the loop is held: no outcome yet, no exception.
        EXPECT_NO_THROW(loop.sendThroughLoop(sender, "x", loopback(r.send_port)));
        // The send completes while nobody waits for it.
        std::this_thread::sleep_for(300ms);
        if (r.send_port == 0) {
            const auto bound = loop.addConnection(r.bind_host, 0, 1000000, zelv::udp_byte, 512, false, 0, "");
            ASSERT_TRUE(bound);
            EXPECT_NE(bound->getLocalPort(), 0);
            loop.releaseConnection(bound->getId());
        } else {
            try {
                loop.addConnection(r.bind_host, 0, 1000000, zelv::udp_byte, 512, false, 0, "");
                ADD_FAILURE() << "the bind succeeded";
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find("192.0.2.1"), std::string::npos) << e.what();
            }
            // The late send did go out.
            const auto got = receiver->read(1);
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].data, "x");
        }
    }
    // Afterwards each send has its own outcome again.
    EXPECT_THROW(loop.sendThroughLoop(sender, "y", loopback(0)), std::invalid_argument);
    EXPECT_NO_THROW(loop.sendThroughLoop(sender, "z", loopback(receiver->getLocalPort())));
    const auto got = receiver->read(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data, "z");
    loop.releaseConnection(sender->getId());
    loop.releaseConnection(receiver->getId());
}

}  // namespace

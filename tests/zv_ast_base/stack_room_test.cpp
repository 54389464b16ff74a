#include <zelvara/zv_ast_base/stack_room.hpp>

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdint>
#include <stdexcept>
#include <thread>

namespace {

// The lowest address the thread's stack may be used down to, from the stack the system reports
// for it, less the part kept for reporting the error and unwinding.
std::uintptr_t reported_floor()
{
    pthread_attr_t attr;
    void* low = nullptr;
    std::size_t size = 0;
    EXPECT_EQ(pthread_getattr_np(pthread_self(), &attr), 0);
    pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    return reinterpret_cast<std::uintptr_t>(low) + 512 * 1024 + size / 16;
}

constexpr std::uintptr_t frame_pad = 4000;
thread_local std::uintptr_t deepest = 0;

__attribute__((noinline)) void descend(int depth)
{
    volatile char pad[frame_pad];
    pad[0] = static_cast<char>(depth);
    deepest = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    zelv::ensure_stack_room();
    if (depth < 1000000)
        descend(depth + 1);
    pad[1] = pad[0];
}

// Where a recursion that checks at every level is stopped, after a first check near the top.
std::uintptr_t stopped_at()
{
    zelv::ensure_stack_room();
    try {
        descend(0);
    } catch (const std::runtime_error&) {
        return deepest;
    }
    return 0;
}

}  // namespace

// A recursion is stopped at the floor the thread's stack gives, on the program's first thread
// (whose stack is asked for only once a check comes far below the first) as on any other.
TEST(StackRoom, RecursionStopsAtTheFloorOfTheThreadsStack)
{
    struct outcome {
        std::uintptr_t stopped = 0, floor = 0;
    };
    auto run = [] {
        outcome o;
        o.stopped = stopped_at();
        o.floor = reported_floor();
        return o;
    };
    outcome results[2];
    results[0] = run();
    std::thread([&] { results[1] = run(); }).join();
    for (const auto& r : results) {
        ASSERT_NE(r.stopped, 0u) << "the recursion was never stopped";
        // Within two frames of the floor: where a frame's check reads the stack lies below the frame's
        // own address by up to a frame (more with the address checker's guard zones).
        EXPECT_LT(r.stopped, r.floor + 2 * frame_pad);
        EXPECT_GT(r.stopped + 2 * frame_pad, r.floor);
    }
    // Checked again after the stop, the floor holds where it was (the recursion starts from
    // another depth, so its frames fall elsewhere within two).
    const std::uintptr_t again = stopped_at();
    EXPECT_LT(again, results[0].stopped + 2 * frame_pad);
    EXPECT_GT(again + 2 * frame_pad, results[0].stopped);
}

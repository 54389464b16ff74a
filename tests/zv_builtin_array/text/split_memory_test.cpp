// strsplit of a large text, whose pieces are made on several threads: the pieces read back, and
// the memory they take comes back once the result is dropped on this thread, round after round.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <zelvara/zv_core/address_checked.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../../support/described_values.hpp"

namespace {

using namespace builtin_calls;

long resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / (1 << 20);
}

std::string piece_of(const za_obj& v) {
    const auto& m = v.payload<zelv::matrix<char>>();
    return std::string(m.data(), static_cast<std::size_t>(m.size()));
}

// Pieces of two sizes, so that two size classes of the pool are in use; a piece made and not
// given to the result, or slots the making threads were given back and never returned to their
// slabs, show as memory that stays after each round. Each making thread may keep a few slots it
// took ahead, and so one slab of each class (2 MB): 8 threads, 2 classes, 32 MB at most.
TEST(StrsplitMemory, PiecesMadeOnATeamGiveTheirMemoryBack) {
    constexpr int n = 600000;
    std::string text;
    for (int k = 0; k < n; ++k) text += k % 3 ? "abcdefghi," : "abcdefghijklmnopqrstuvwxyz0123456789,";
    const value s = chars(text);
    const value comma = chars(",");
    long start = 0, first_peak = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Counted from the end of the first round: the classes' first slabs, the threads and
        // their own heaps are in place by then.
        if (round == 1) start = resident_mb();
        {
            const auto c = call("strsplit", {s, comma});
            const auto& pieces = c->payload<zelv::cell_array>().data();
            ASSERT_EQ(pieces.size(), n + 1);
            for (long k = 0; k < n; k += 997)
                ASSERT_EQ(piece_of(*pieces[k]), k % 3 ? "abcdefghi" : "abcdefghijklmnopqrstuvwxyz0123456789");
            EXPECT_EQ(pieces[n]->payload<zelv::matrix<char>>().size(), 0);
            if (round == 1) first_peak = resident_mb() - start;
            // Under the address checker chunks come from operator new, which keeps freed memory.
            if (round > 1 && !zelv::address_checked) EXPECT_LE(resident_mb() - start, first_peak + 32);
        }
        if (round > 0 && !zelv::address_checked) EXPECT_LE(resident_mb() - start, 32);
    }
}

}  // namespace

// strsplit of a large text, whose pieces are made on several threads: the pieces are those one
// thread makes, and the memory they take comes back once the result is dropped on this thread,
// round after round.
#include <gtest/gtest.h>
#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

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

value white_space() {
    auto* c = new zelv::cell_array(1, 6);
    for (long k = 0; k < 6; ++k) c->data()[k] = std::make_shared<za_obj>(*chars(std::string(1, " \t\n\v\f\r"[k])));
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, c));
}

value split_with_threads(int threads, const std::vector<value>& in) {
    const int before = omp_get_max_threads();
    omp_set_num_threads(threads);
    value c = call("strsplit", in);
    omp_set_num_threads(before);
    return c;
}

// Texts of more than 16 MB, pieces of many lengths with runs of delimiters between them and at
// both ends, split on a team and on one thread, collapsed and not, at one delimiter and at the
// white-space default: the same pieces, byte for byte and in shape.
TEST(StrsplitTeam, PiecesAreThoseOfOneThread) {
    std::string commas, blanks;
    for (long k = 0; commas.size() < (std::size_t(17) << 20); ++k) {
        const std::size_t run = k % 7 == 0 ? 3 : k % 5 == 0 ? 2 : 1;
        commas.append(static_cast<std::size_t>(k * 2654435761 % 23), static_cast<char>('a' + k % 26));
        commas.append(run, ',');
    }
    commas = ",," + commas;
    blanks = commas;
    for (std::size_t i = 0; i < blanks.size(); ++i)
        if (blanks[i] == ',') blanks[i] = " \t\n\v\f\r"[i % 6];
    struct Case {
        const char* name;
        std::vector<value> in;
    };
    const Case cases[] = {
        {"one delimiter, collapsed", {chars(commas), chars(",")}},
        {"one delimiter, kept", {chars(commas), chars(","), chars("CollapseDelimiters"), scalar(false)}},
        {"white space, collapsed", {chars(blanks)}},
        {"white space, kept", {chars(blanks), white_space(), chars("CollapseDelimiters"), scalar(false)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const value team = split_with_threads(std::max(omp_get_num_procs(), 2), c.in);
        const value one = split_with_threads(1, c.in);
        const auto& a = team->payload<zelv::cell_array>().data();
        const auto& b = one->payload<zelv::cell_array>().data();
        ASSERT_EQ(a.dim_vec(), b.dim_vec());
        ASSERT_GT(a.size(), 1000000);
        for (long k = 0; k < a.size(); ++k) {
            ASSERT_EQ(a[k]->payload<zelv::matrix<char>>().dim_vec(), b[k]->payload<zelv::matrix<char>>().dim_vec()) << k;
            ASSERT_EQ(piece_of(*a[k]), piece_of(*b[k])) << k;
        }
    }
}

// Pieces of two sizes, so that two size classes of the pool are in use; a piece made and not
// given to the result, or slots the making threads were given back and never returned to their
// slabs, show as memory that stays after each round. Each making thread may keep a few slots it
// took ahead, and so one slab of each class (2 MB): 8 threads, 2 classes, 32 MB at most.
TEST(StrsplitMemory, PiecesMadeOnATeamGiveTheirMemoryBack) {
    constexpr int n = 1000000;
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
            if (round > 1 && !zelv::address_checked) {
                EXPECT_LE(resident_mb() - start, first_peak + 32);
            }
        }
        if (round > 0 && !zelv::address_checked) {
            EXPECT_LE(resident_mb() - start, 32);
        }
    }
}

}  // namespace

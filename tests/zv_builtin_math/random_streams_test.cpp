// The random builtins draw exactly the standard engines' streams through the standard
// distributions: each case is recomputed here with the engines themselves.
#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "arith_support.hpp"

namespace arith_test {
namespace {

using zelv::matrix;

// Copies the elements in storage order, so the vector outlives the temporary result that callers
// dereference straight from call(). T must be the class the payload really holds: a "single"
// result is read as float, an "int16" one as short.
template <class T> std::vector<T> elements_of(const za_obj& v) {
    const auto& m = v.payload<matrix<T>>();
    return std::vector<T>(m.data(), m.data() + m.size());
}

// Resets the process engine. Draws made after it can be replayed from a fresh standard engine with
// the same seed, and the return value of rng is of no interest to the caller here.
value seeded(const char* engine, double seed) { return call("rng", {scalar(seed), str(engine)}); }

// f(engine) with a fresh standard engine seeded as rng(seed, name) seeds the process one.
template <class F> void with_reference(const std::string& name, std::uint64_t seed, F&& f) {
    // The three engines are unrelated types, so the choice is made at run time and f must be a
    // generic callable that compiles for each of them.
    if (name == "twister") {
        std::mt19937 e(seed);
        f(e);
    } else if (name == "linear") {
        // Seed 0 is a special case of the standard: with a zero increment a zero state would stay
        // zero, so minstd_rand starts from 1 instead.
        std::minstd_rand e(seed);
        f(e);
    } else {
        // Takes every name other than the two above, so "subtract" lands here without being
        // compared. A new engine name needs its own branch, or it is silently checked against
        // ranlux24.
        std::ranlux24 e(seed);
        f(e);
    }
}

class RandomStreams : public ::testing::TestWithParam<const char*> {};

// The builtins draw first, one call after another from the single process engine, and the
// reference then replays the same calls in the same order. One word too many or too few in a call
// shifts the stream for all calls behind it, so the two sequences must be edited together.
TEST_P(RandomStreams, EveryBuiltinFollowsTheActiveEngine) {
    const std::string engine = GetParam();
    for (const std::uint64_t seed : {0ULL, 7ULL, 123456789ULL}) {
        SCOPED_TRACE(engine + " seed " + std::to_string(seed));
        // Reseeding in each round makes the rounds independent, so a mismatch for one seed does
        // not spill into the next.
        seeded(engine.c_str(), static_cast<double>(seed));
        const auto u = elements_of<double>(*call("rand", {scalar(1.0), scalar(5.0)}));
        const auto uf = elements_of<float>(*call("rand", {scalar(3.0), scalar(1.0), str("single")}));
        const auto uc = elements_of<std::complex<double>>(*call("rand", {scalar(2.0), scalar(1.0), str("like"), cplx(0, 1)}));
        // An odd count: the second value of the last polar pair is dropped with the distribution.
        const auto n = elements_of<double>(*call("randn", {scalar(1.0), scalar(5.0)}));
        const auto nf = elements_of<float>(*call("randn", {scalar(1.0), scalar(3.0), str("single")}));
        const auto nc = elements_of<std::complex<double>>(*call("randn", {scalar(3.0), scalar(1.0), str("like"), cplx(0, 1)}));
        const auto ni = elements_of<short>(*call("randi", {mat<double>(1, 2, {-3, 1000}), scalar(1.0), scalar(6.0), str("int16")}));
        const auto clamped = elements_of<signed char>(*call("randi", {mat<double>(1, 2, {-200, 200}), scalar(1.0), scalar(40.0), str("int8")}));
        const auto perm = elements_of<double>(*call("randperm", {scalar(20.0), scalar(7.0)}));
        const auto g = elements_of<double>(*call("randg", {scalar(2.5), scalar(1.0), scalar(4.0)}));
        const auto ga = elements_of<float>(*call("randg", {mat<double>(1, 3, {0.5, 1, 3}), str("single")}));

        with_reference(engine, seed, [&](auto& e) {
            // The uniform distribution keeps nothing between draws, so one object can serve both
            // the real and the complex call. The normal ones below cannot be shared that way.
            std::uniform_real_distribution<double> ud(0, 1);
            for (double x : u) EXPECT_EQ(x, ud(e));
            std::uniform_real_distribution<float> uf_d(0, 1);
            for (float x : uf) EXPECT_EQ(x, uf_d(e));
            for (auto x : uc) {
                // The real part is drawn in its own statement because the order in which
                // constructor arguments are evaluated is unspecified; two draws inside one
                // argument list could swap the parts.
                const double re = ud(e);
                EXPECT_EQ(x, std::complex<double>(re, ud(e)));
            }
            std::normal_distribution<double> nd(0, 1);
            for (double x : n) EXPECT_EQ(x, nd(e));
            std::normal_distribution<float> nf_d(0, 1);
            for (float x : nf) EXPECT_EQ(x, nf_d(e));
            // A new object rather than nd: after five draws nd still holds the sixth value of its
            // third pair and would return that first, while the builtin starts each call without a
            // saved value.
            std::normal_distribution<double> nc_d(0, 1);
            for (auto x : nc) {
                const double re = nc_d(e);
                EXPECT_EQ(x, std::complex<double>(re, nc_d(e)));
            }
            // The draw is made in 64-bit integers whatever the output class, so asking for int16
            // does not change how many engine words are used.
            std::uniform_int_distribution<std::int64_t> id(-3, 1000);
            for (short x : ni) EXPECT_EQ(x, id(e));
            std::uniform_int_distribution<std::int64_t> cd(-200, 200);
            // The range is wider than int8, and the drawn value is saturated afterwards: 150
            // becomes 127 and -150 becomes -128. Narrowing the range before drawing would give
            // other values and another stream.
            for (signed char x : clamped) EXPECT_EQ(x, std::clamp<std::int64_t>(cd(e), -128, 127));
            std::vector<double> a(20);
            for (int i = 0; i < 20; ++i) a[i] = i + 1;
            // A partial Fisher-Yates shuffle: step i swaps place i with one from i to 19, so seven
            // draws settle the first seven places and the other thirteen cost nothing.
            for (int i = 0; i < 7; ++i) std::swap(a[i], a[std::uniform_int_distribution<std::int64_t>(i, 19)(e)]);
            EXPECT_EQ(perm, std::vector<double>(a.begin(), a.begin() + 7));
            // A scalar shape is shared by the whole result, so one distribution object serves all
            // four elements and may carry state from one to the next.
            std::gamma_distribution<double> gd(2.5, 1.0);
            for (double x : g) EXPECT_EQ(x, gd(e));
            // One shape per element: a new distribution each, so nothing carries between them.
            const double shapes[] = {0.5, 1, 3};
            // The sample is computed in double and rounded to float at the end. A
            // gamma_distribution<float> would consume the engine differently.
            for (int i = 0; i < 3; ++i) EXPECT_EQ(ga[i], static_cast<float>(std::gamma_distribution<double>(shapes[i], 1.0)(e)));
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RandomStreams, ::testing::Values("twister", "linear", "subtract"));

// Large calls take the twister's words in bulk; the engine must stand where its own calls
// would have left it, whatever its position when the call began.
TEST(RandomState, BulkTwisterWordsMatchTheEngine) {
    // The calls below share one reference engine and are not reseeded, so each call also checks
    // the position the one before it left behind.
    call("rng", {scalar(42.0), str("twister")});
    std::mt19937 e(42);
    std::uniform_real_distribution<double> ud(0, 1);
    std::normal_distribution<double> nd0(0, 1);
    std::uniform_int_distribution<std::int64_t> id(1, 1000);
    // A single double takes two 32-bit words, which moves the engine off the start of its 624-word
    // block before the first large call begins.
    EXPECT_EQ(elements_of<double>(*call("rand", {}))[0], ud(e));
    const auto u = elements_of<double>(*call("rand", {scalar(1.0), scalar(30001.0)}));
    // ASSERT stops at the first mismatch; after one slip nearly all of the thousands of later
    // values would fail as well.
    for (double x : u) ASSERT_EQ(x, ud(e));
    // An odd count again, so the call ends with a saved value that must be dropped without moving
    // the engine.
    const auto n = elements_of<double>(*call("randn", {scalar(1.0), scalar(20001.0)}));
    for (double x : n) ASSERT_EQ(x, nd0(e));
    const auto f = elements_of<float>(*call("rand", {scalar(1.0), scalar(40000.0), str("single")}));
    std::uniform_real_distribution<float> uf(0, 1);
    for (float x : f) ASSERT_EQ(x, uf(e));
    const auto r = elements_of<double>(*call("randi", {scalar(1000.0), scalar(1.0), scalar(20000.0)}));
    for (double x : r) ASSERT_EQ(x, id(e));
    const auto p = elements_of<double>(*call("randperm", {scalar(50000.0), scalar(20000.0)}));
    std::vector<double> a(50000);
    for (int i = 0; i < 50000; ++i) a[i] = i + 1;
    for (int i = 0; i < 20000; ++i) std::swap(a[i], a[std::uniform_int_distribution<std::int64_t>(i, 49999)(e)]);
    EXPECT_EQ(p, std::vector<double>(a.begin(), a.begin() + 20000));
    // Spans at the edge of one engine word, and beyond it.
    for (const double hi : {4294967294.0, 4294967295.0, 4294967296.0, 1e12}) {
        // The low end -7 widens the span: for 4294967294 it is 4294967301, more than the
        // 4294967295 one twister word can express, so a draw needs more than one word.
        const auto wide = elements_of<double>(*call("randi", {mat<double>(1, 2, {-7, hi}), scalar(1.0), scalar(50.0)}));
        std::uniform_int_distribution<std::int64_t> wd(-7, static_cast<std::int64_t>(hi));
        for (double x : wide) ASSERT_EQ(x, wd(e)) << hi;
    }
    // And the engine carries on from there with single draws.
    const auto tail = elements_of<double>(*call("rand", {scalar(1.0), scalar(3.0)}));
    for (double x : tail) EXPECT_EQ(x, ud(e));
}

TEST(RandomState, TwisterSeedsTakenModulo2To32) {
    // The seed is 4294967303, which leaves 7 modulo 2^32.
    call("rng", {scalar(7.0 + 4294967296.0), str("twister")});
    const auto wide = elements_of<double>(*call("rand", {scalar(1.0), scalar(3.0)}));
    call("rng", {scalar(7.0)});
    EXPECT_EQ(wide, elements_of<double>(*call("rand", {scalar(1.0), scalar(3.0)})));
    // Comparing the two calls shows just that the seeds agree with each other; this ties both to
    // the stream of mt19937 seeded with 7.
    std::mt19937 e(7);
    std::uniform_real_distribution<double> d(0, 1);
    EXPECT_EQ(wide[0], d(e));
}

TEST(RandomState, FailedCallsLeaveTheStateAlone) {
    // After five refused calls the next draw must still be the first one of seed 5. Arguments
    // therefore have to be checked before the engine is touched: rng(1, "Twister") must not apply
    // the seed 1 and then reject the name.
    call("rng", {scalar(5.0)});
    for (auto [name, args] : std::vector<std::pair<const char*, std::vector<value>>>{
             {"rng", {scalar(1.0), str("Twister")}},
             {"rand", {scalar(2.0), str("int8")}},
             {"randi", {scalar(0.0)}},
             {"randperm", {scalar(5.0), scalar(6.0)}},
             {"randg", {mat<double>(1, 3, {1, 2, 3}), scalar(3.0)}}}) {
        EXPECT_NE(failure(name, args), "") << name;
    }
    std::mt19937 e(5);
    std::uniform_real_distribution<double> d(0, 1);
    EXPECT_EQ(elements_of<double>(*call("rand", {}))[0], d(e));
}

}  // namespace
}  // namespace arith_test

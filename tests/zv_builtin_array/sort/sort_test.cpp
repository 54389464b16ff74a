// sort: complex parts that the language cannot write directly, signed zeros,
// datetime and duration, and the fast value path against a plain stable sort of
// positions.
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <random>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/datetime.hpp>

#include "../shape/shape_support.hpp"

namespace {

using namespace shape_test;
using cd = std::complex<double>;

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

value crow(std::vector<cd> v) { return nd<cd>({1, static_cast<long>(v.size())}, v); }

// Puts the value first and the options after it in their given order, since a name such as
// MissingPlacement must be followed directly by its setting.
std::vector<value> with_options(value x, std::vector<const char*> options) {
    std::vector<value> in{std::move(x)};
    for (const char* o : options) in.push_back(chars(o));
    return in;
}

// The expected strings carry the sign of zero and write NaN as nan, so one text comparison covers
// what == would miss: 0 equals -0, and NaN does not equal itself.
TEST(SortComplex, SpecialPartsAndSignedZeros) {
    struct Case {
        std::vector<cd> x;
        std::vector<const char*> options;
        const char* b;
        const char* i;
    };
    // By default magnitude orders first and angle breaks ties: 3, 4i and -5 have magnitudes 3, 4
    // and 5, so they stay in place. Missing elements go last ascending and first descending unless
    // MissingPlacement says otherwise, and they keep their input order in both directions.
    const Case cases[] = {
        {{3, {0, 4}, -5, nan, {1, nan}},
         {},
         "complex double 1x5 [(3,0) (0,4) (-5,0) (nan,0) (1,nan)]",
         "double 1x5 [1 2 3 4 5]"},
        {{3, {0, 4}, -5, nan, {1, nan}},
         {"MissingPlacement", "first"},
         "complex double 1x5 [(nan,0) (1,nan) (3,0) (0,4) (-5,0)]",
         "double 1x5 [4 5 1 2 3]"},
        {{3, {0, 4}, -5, nan, {1, nan}},
         {"descend"},
         "complex double 1x5 [(nan,0) (1,nan) (-5,0) (0,4) (3,0)]",
         "double 1x5 [4 5 3 2 1]"},
        {{3, {0, 4}, -5, nan, {1, nan}},
         {"descend", "MissingPlacement", "last"},
         "complex double 1x5 [(-5,0) (0,4) (3,0) (nan,0) (1,nan)]",
         "double 1x5 [3 2 1 4 5]"},
        // An infinite part beside a NaN is not missing by magnitude, only under
        // 'real'.
        {{{inf, nan}, inf, nan, -inf, 5},
         {},
         "complex double 1x5 [(5,0) (inf,0) (-inf,0) (inf,nan) (nan,0)]",
         "double 1x5 [5 2 4 1 3]"},
        {{{inf, nan}, inf, nan, -inf, 5},
         {"ComparisonMethod", "real"},
         "complex double 1x5 [(-inf,0) (5,0) (inf,0) (inf,nan) (nan,0)]",
         "double 1x5 [4 5 2 1 3]"},
        {{{inf, nan}, inf, nan, -inf, 5},
         {"descend", "ComparisonMethod", "real"},
         "complex double 1x5 [(inf,nan) (nan,0) (inf,0) (5,0) (-inf,0)]",
         "double 1x5 [1 3 2 5 4]"},
        {{{2, nan}, {1, 1}, {nan, 3}, {0, 2}, {1, -1}},
         {"MissingPlacement", "first", "ComparisonMethod", "real"},
         "complex double 1x5 [(2,nan) (nan,3) (0,2) (1,-1) (1,1)]",
         "double 1x5 [1 3 4 5 2]"},
        {{{1, -0.0}, {1, 0}, {1, -0.0}, {0, 1}},
         {"descend", "ComparisonMethod", "real"},
         "complex double 1x4 [(1,-0) (1,0) (1,-0) (0,1)]",
         "double 1x4 [1 2 3 4]"},
        // -1-0i has angle -pi, -1+0i angle +pi; 'abs' and 'real' tie them.
        {{{-1, 0}, {-1, -0.0}}, {}, "complex double 1x2 [(-1,-0) (-1,0)]", "double 1x2 [2 1]"},
        {{{-1, 0}, {-1, -0.0}}, {"ComparisonMethod", "abs"}, "complex double 1x2 [(-1,0) (-1,-0)]", "double 1x2 [1 2]"},
        {{{-1, 0}, {-1, -0.0}},
         {"descend", "ComparisonMethod", "real"},
         "complex double 1x2 [(-1,0) (-1,-0)]",
         "double 1x2 [1 2]"},
        {{nan, {nan, 1}, {2, nan}}, {"descend"}, "complex double 1x3 [(nan,0) (nan,1) (2,nan)]", "double 1x3 [1 2 3]"},
    };
    for (const Case& c : cases) {
        auto out = call_n("sort", with_options(crow(c.x), c.options), 2);
        EXPECT_EQ(describe(*out[0]), c.b) << c.b;
        EXPECT_EQ(describe(*out[1]), c.i) << c.b;
        // Asking for one output must give the same values as asking for two, since dropping the
        // positions must not change how ties are ordered.
        EXPECT_EQ(describe(*call_n("sort", with_options(crow(c.x), c.options), 1)[0]), c.b) << c.b;
    }
}

// Zeros of both signs tie, so they must come out in input order, although swapping them would pass
// a numeric check. By magnitude, {-0, 2, 0, -2} descending gives 2, -2, -0, 0: each tied pair
// stays as it was given.
TEST(SortReal, SignedZerosAndNaNsKeepInputOrderWithOneOutput) {
    struct Case {
        std::vector<double> x;
        std::vector<const char*> options;
        const char* b;
    };
    // The text writes nan for a NaN of either sign, so NaN signs are left to the random test
    // below.
    const Case cases[] = {
        {{0, -0.0, 1, -0.0, 0}, {}, "double 1x5 [0 -0 -0 0 1]"},
        {{0, -0.0, 1, -0.0, 0}, {"descend"}, "double 1x5 [1 0 -0 -0 0]"},
        {{-0.0, nan, 0, -1, -nan, 0}, {"MissingPlacement", "first"}, "double 1x6 [nan nan -1 -0 0 0]"},
        {{-0.0, 2, 0, -2}, {"ComparisonMethod", "abs"}, "double 1x4 [-0 0 2 -2]"},
        {{-0.0, 2, 0, -2}, {"descend", "ComparisonMethod", "abs"}, "double 1x4 [2 -2 -0 0]"},
    };
    for (const Case& c : cases) {
        const value x = row(c.x);
        EXPECT_EQ(describe(*call_n("sort", with_options(x, c.options), 1)[0]), c.b);
        EXPECT_EQ(describe(*call_n("sort", with_options(x, c.options), 2)[0]), c.b);
    }
}

// Random slices full of ties, zeros of both signs and NaNs of both signs,
// sorted along the middle dim, against a stable sort of positions under the
// same relation.
TEST(SortReal, MatchesStableSortOfPositions) {
    // A fixed seed repeats the same data on each run, and taking the raw generator output modulo 9
    // avoids a distribution, whose mapping may differ between standard libraries.
    std::mt19937 gen(7);
    const double pool[] = {0.0, -0.0, 1.0, -1.0, 2.5, nan, -nan, inf, -inf};
    // Length 0 gives a 3-by-0-by-2 input: the calls must still succeed, but the comparison loops
    // assert nothing. The longest slice makes 6 * 33334 = 200004 elements.
    for (long length : {0L, 1L, 2L, 5L, 17L, 40L, 33334L}) {
        const std::vector<long> dims{3, length, 2};
        std::vector<double> v(static_cast<std::size_t>(6 * length));
        for (double& x : v) x = pool[gen() % 9];
        for (bool ascend : {true, false})
            for (const char* placement : {"auto", "first", "last"}) {
                const value x = nd<double>(dims, v);
                std::vector<value> in{x, num(2), chars(ascend ? "ascend" : "descend"), chars("MissingPlacement"),
                                      chars(placement)};
                const auto one = call_n("sort", in, 1);
                const auto two = call_n("sort", in, 2);
                // Tells whether NaN ranks below the numbers. Descending swaps the operands, so
                // 'last' then needs NaN as the smallest value, just as 'first' does ascending.
                // With 'auto' this is false: NaN is the largest, ending last ascending and first
                // descending.
                const bool low = (placement[0] == 'f' && ascend) || (placement[0] == 'l' && !ascend);
                // Two NaNs give false both ways and so tie. Without these branches a < b would
                // make NaN tie with every number, which breaks the strict weak ordering that
                // stable_sort requires.
                const auto before = [low](double a, double b) {
                    if (std::isnan(a)) return low && !std::isnan(b);
                    if (std::isnan(b)) return !low;
                    return a < b;
                };
                const double* b1 = one[0]->payload<zelv::matrix<double>>().data();
                const double* b2 = two[0]->payload<zelv::matrix<double>>().data();
                const double* pos = two[1]->payload<zelv::matrix<double>>().data();
                for (long s = 0; s < 6; ++s) {
                    // Storage is column-major, so neighbours along the middle dim are 3 apart. For
                    // length 5 and s = 4, inner is 1, outer is 1 and base is 16, giving elements
                    // 16, 19, 22, 25 and 28.
                    const long inner = s % 3, outer = s / 3, base = outer * 3 * length + inner;
                    std::vector<long> p(static_cast<std::size_t>(length));
                    for (long j = 0; j < length; ++j) p[static_cast<std::size_t>(j)] = j;
                    const auto at = [&](long j) { return v[static_cast<std::size_t>(base + 3 * j)]; };
                    // Descending swaps the arguments instead of reversing the result, so equal
                    // elements keep their input order there too.
                    std::stable_sort(p.begin(), p.end(), [&](long a, long b) {
                        return ascend ? before(at(a), at(b)) : before(at(b), at(a));
                    });
                    for (long j = 0; j < length; ++j) {
                        const double want = at(p[static_cast<std::size_t>(j)]);
                        const long k = base + 3 * j;
                        // The sign is checked apart from the value because 0 == -0; it also tells
                        // the two NaNs apart, which the value check below accepts alike.
                        ASSERT_EQ(std::signbit(b1[k]), std::signbit(want)) << length << " " << j;
                        ASSERT_EQ(std::signbit(b2[k]), std::signbit(want));
                        ASSERT_TRUE(b1[k] == want || (std::isnan(b1[k]) && std::isnan(want)));
                        // p counts from 0 within the slice, while sort reports positions from 1.
                        ASSERT_EQ(pos[k], static_cast<double>(p[static_cast<std::size_t>(j)] + 1));
                    }
                }
            }
    }
}

TEST(SortTime, DurationAndDatetimeKeepFormatAndZone) {
    auto* d = new zelv::duration(std::vector<long>{1, 4});
    const double dv[] = {3000, nan, -1000, 2000};
    for (long k = 0; k < 4; ++k) d->data()[k] = dv[k];
    // The payload is filled and formatted before it is wrapped, because the wrapped object is
    // const.
    ASSERT_TRUE(d->set_format("s"));
    const value dur = std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, d));
    // Descending with the default placement puts NaN first, then 3000, 2000 and -1000, which stood
    // at 1, 4 and 3.
    auto out = call_n("sort", {dur, chars("descend")}, 2);
    const auto& sorted = out[0]->payload<zelv::duration>();
    EXPECT_EQ(sorted.get_format(), "s");
    EXPECT_TRUE(std::isnan(sorted.data()[0]));
    EXPECT_EQ(sorted.data()[1], 3000);
    EXPECT_EQ(sorted.data()[3], -1000);
    EXPECT_EQ(describe(*out[1]), "double 1x4 [2 1 4 3]");
    // The input is not changed by the sort.
    EXPECT_EQ(dur->payload<zelv::duration>().data()[0], 3000);

    auto* t = new zelv::datetime(std::vector<long>{3, 1});
    const double tv[] = {86400000, nan, 0};
    for (long k = 0; k < 3; ++k) t->data()[k] = tv[k];
    ASSERT_TRUE(t->set_timezone("Asia/Shanghai"));
    const value when = std::make_shared<const za_obj>(za_obj(zelv::ZA_DATETIME, t));
    auto first = call_n("sort", {when, chars("MissingPlacement"), chars("first")}, 2);
    const auto& st = first[0]->payload<zelv::datetime>();
    icu::UnicodeString zone;
    display_zone(st).getID(zone);
    EXPECT_TRUE(zone == icu::UnicodeString("Asia/Shanghai"));
    EXPECT_TRUE(std::isnan(st.data()[0]));
    // The stored numbers are expected back as 0 and 86400000, so neither setting the zone nor
    // sorting may shift them.
    EXPECT_EQ(st.data()[1], 0);
    EXPECT_EQ(st.data()[2], 86400000);
    EXPECT_EQ(describe(*first[1]), "double 3x1 [2 3 1]");
}

}  // namespace

// sortrows: values the language cannot write yet (datetime, duration, complex
// parts with signed zeros and NaN), and the key-by-key refinement against a
// plain stable sort of random tied rows.
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numeric>
#include <random>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_core/datetime.hpp>

#include "../shape/shape_support.hpp"

namespace {

using namespace shape_test;
using cd = std::complex<double>;

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

std::vector<value> with_args(value x, std::vector<value> args) {
    std::vector<value> in{std::move(x)};
    for (auto& a : args) in.push_back(std::move(a));
    return in;
}

TEST(SortrowsTime, DurationRowsKeepFormatAndPlaceMissing) {
    // [2h 1; NaN 0; 1h 5; 2h 0] in milliseconds.
    auto* d = new zelv::duration(std::vector<long>{4, 2});
    const double dv[] = {7200000, nan, 3600000, 7200000, 1, 0, 5, 0};
    for (long k = 0; k < 8; ++k) d->data()[k] = dv[k];
    ASSERT_TRUE(d->set_format("h"));
    const value dur = std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, d));
    struct Case {
        std::vector<value> args;
        const char* i;
    };
    const Case cases[] = {
        {{}, "double 4x1 [3 4 1 2]"},
        {{chars("MissingPlacement"), chars("first")}, "double 4x1 [2 3 4 1]"},
        {{chars("descend")}, "double 4x1 [2 1 4 3]"},
        {{row({1, -2})}, "double 4x1 [3 1 4 2]"},
    };
    for (const Case& c : cases) {
        auto out = call_n("sortrows", with_args(dur, c.args), 2);
        EXPECT_EQ(describe(*out[1]), c.i);
        const auto& sorted = out[0]->payload<zelv::duration>();
        EXPECT_EQ(sorted.get_format(), "h");
        EXPECT_EQ(out[0]->type(), zelv::ZA_DURATION);
        // Every element moved with its row.
        const double* idx = out[1]->payload<zelv::matrix<double>>().data();
        for (long r = 0; r < 4; ++r)
            for (long col = 0; col < 2; ++col) {
                const double want = dv[static_cast<long>(idx[r]) - 1 + 4 * col];
                const double got = sorted.data()[r + 4 * col];
                EXPECT_TRUE(got == want || (std::isnan(got) && std::isnan(want)));
            }
    }
    // The input is not changed.
    EXPECT_EQ(dur->payload<zelv::duration>().data()[0], 7200000);

    auto* neg = new zelv::duration(std::vector<long>{3, 1});
    const double nv[] = {-7200000, 3600000, 7200000};
    for (long k = 0; k < 3; ++k) neg->data()[k] = nv[k];
    const value n3 = std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, neg));
    auto abs = call_n("sortrows", with_args(n3, {chars("ComparisonMethod"), chars("abs")}), 2);
    EXPECT_EQ(describe(*abs[1]), "double 3x1 [2 3 1]");
}

TEST(SortrowsTime, DatetimeRowsKeepZoneAndTiesKeepInputOrder) {
    auto* t = new zelv::datetime(std::vector<long>{4, 1});
    const double tv[] = {86400000, nan, 0, 86400000};
    for (long k = 0; k < 4; ++k) t->data()[k] = tv[k];
    ASSERT_TRUE(t->set_timezone("Asia/Shanghai"));
    const value when = std::make_shared<const za_obj>(za_obj(zelv::ZA_DATETIME, t));
    auto out = call_n("sortrows", {when}, 2);
    EXPECT_EQ(describe(*out[1]), "double 4x1 [3 1 4 2]");
    auto down = call_n("sortrows", {when, chars("descend")}, 2);
    EXPECT_EQ(describe(*down[1]), "double 4x1 [2 1 4 3]");
    const auto& st = out[0]->payload<zelv::datetime>();
    icu::UnicodeString zone;
    st.timezone().getID(zone);
    EXPECT_TRUE(zone == icu::UnicodeString("Asia/Shanghai"));
    EXPECT_TRUE(std::isnan(st.data()[3]));
    EXPECT_EQ(st.data()[0], 0);

    auto* cube = new zelv::datetime(std::vector<long>{2, 2, 2});
    const value c3 = std::make_shared<const za_obj>(za_obj(zelv::ZA_DATETIME, cube));
    EXPECT_THROW(call_n("sortrows", {c3}, 1), std::invalid_argument);
}

TEST(SortrowsComplex, SignedZerosNaNPartsAndInfinities) {
    struct Case {
        std::vector<cd> column;
        std::vector<const char*> options;
        const char* i;
    };
    const double nz = -0.0;
    const Case cases[] = {
        // Angles -pi, 0, pi/2, pi at magnitude 1.
        {{{-1, 0}, {-1, nz}, {0, 1}, {1, 0}}, {}, "double 4x1 [2 4 3 1]"},
        {{{-1, 0}, {-1, nz}, {0, 1}, {1, 0}}, {"descend"}, "double 4x1 [1 3 4 2]"},
        // 0+0i (angle 0) before -0+0i (angle pi); under 'real' they tie and keep row order.
        {{{nz, 0}, {0, 0}}, {}, "double 2x1 [2 1]"},
        {{{nz, 0}, {0, 0}}, {"ComparisonMethod", "real"}, "double 2x1 [1 2]"},
        // A NaN magnitude is missing; Inf+NaNi has infinite magnitude and a NaN angle.
        {{{nan, 1}, {inf, nan}, {inf, 0}, {2, 0}}, {}, "double 4x1 [4 3 2 1]"},
        {{{nan, 1}, {inf, nan}, {inf, 0}, {2, 0}}, {"MissingPlacement", "first"}, "double 4x1 [1 4 2 3]"},
        {{{nan, 1}, {inf, nan}, {inf, 0}, {2, 0}}, {"descend"}, "double 4x1 [1 2 3 4]"},
        // 'real' with NaN parts: NaN real parts last ascending, ordered by imaginary parts.
        {{{nan, 2}, {1, 0}, {nan, 1}, {1, nan}, {1, 2}}, {"ComparisonMethod", "real"}, "double 5x1 [2 5 4 3 1]"},
        {{{nan, 2}, {1, 0}, {nan, 1}, {1, nan}, {1, 2}},
         {"ComparisonMethod", "real", "MissingPlacement", "first"},
         "double 5x1 [3 1 4 2 5]"},
        {{{nan, 2}, {1, 0}, {nan, 1}, {1, nan}, {1, 2}},
         {"descend", "ComparisonMethod", "real"},
         "double 5x1 [1 3 4 5 2]"},
    };
    for (const Case& c : cases) {
        std::vector<value> in{nd<cd>({static_cast<long>(c.column.size()), 1}, c.column)};
        for (const char* o : c.options) in.push_back(chars(o));
        auto out = call_n("sortrows", in, 2);
        EXPECT_EQ(describe(*out[1]), c.i) << c.i;
    }
    // Two NaN magnitudes tie, so the second key orders their rows.
    auto tied = call_n("sortrows", {nd<cd>({3, 2}, {{nan, 1}, {1, nan}, {0, 0}, 9, 3, 1})}, 2);
    EXPECT_EQ(describe(*tied[1]), "double 3x1 [3 2 1]");
}

// Random matrices of few distinct values and NaN, several key lists and
// placements: the result must be the stable lexicographic order.
TEST(SortrowsReal, MatchesPlainStableSortOfRandomTiedRows) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> v(-3, 3);
    const long rows = 200, cols = 3;
    std::vector<double> data(static_cast<std::size_t>(rows * cols));
    for (double& x : data) {
        const int k = v(gen);
        x = k == 3 ? nan : k;
    }
    const value a = nd<double>({rows, cols}, data);
    const std::vector<std::vector<long>> key_lists = {{1, 2, 3}, {2, -1}, {-3, 1, -2}, {3}};
    for (const auto& keys : key_lists)
        for (const int placement : {0, 1, 2}) {
            std::vector<double> kd(keys.begin(), keys.end());
            const char* const words[] = {"auto", "first", "last"};
            auto out = call_n("sortrows", {a, row(kd), chars("MissingPlacement"), chars(words[placement])}, 2);
            std::vector<long> want(static_cast<std::size_t>(rows));
            std::iota(want.begin(), want.end(), 0L);
            // Rank of a value in one key's direction: NaN where the placement puts it.
            const auto rank = [&](double x, bool ascend) {
                const bool nan_first = placement == 1 || (placement == 0 && !ascend);
                if (std::isnan(x)) return nan_first ? -1e9 : 1e9;
                return ascend ? x : -x;
            };
            std::stable_sort(want.begin(), want.end(), [&](long p, long q) {
                for (long k : keys) {
                    const long c = std::labs(k) - 1;
                    const double x = rank(data[static_cast<std::size_t>(p + c * rows)], k > 0);
                    const double y = rank(data[static_cast<std::size_t>(q + c * rows)], k > 0);
                    if (x != y) return x < y;
                }
                return false;
            });
            const double* idx = out[1]->payload<zelv::matrix<double>>().data();
            for (long r = 0; r < rows; ++r) ASSERT_EQ(idx[r], static_cast<double>(want[static_cast<std::size_t>(r)] + 1));
            auto sorted = call_n("issortedrows", {out[0], row(kd), chars("MissingPlacement"), chars(words[placement])}, 1);
            EXPECT_EQ(describe(*sorted[0]), "logical 1x1 [1]");
        }
}

}  // namespace

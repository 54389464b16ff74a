// maxk, mink and median against a full sort of every slice: random arrays of every element type
// with many ties, NaN elements and char bytes of 128 and above, along both dimensions and with
// enough elements for the parallel median loop. The reference orders by keys computed here, apart
// from the builtins' orderings.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include <cstring>

#include "arith_support.hpp"

namespace arith_test {
namespace {

using zelv::matrix;

// Complex elements need a branch of their own because std::is_floating_point is false for
// std::complex, so without this trait they would fall through to the integer code.
template <class T> struct is_cplx : std::false_type {};
template <class T> struct is_cplx<std::complex<T>> : std::true_type {};

// The index is the method number that keys() takes, so the order here and the tests on 1 and 2
// there must change together.
const char* methods[] = {"auto", "real", "abs"};

// Element values drawn from a small set so that slices hold ties; floats get NaN, signed zeros
// and infinities, chars the whole byte range.
template <class T>
T draw(std::mt19937& rng) {
    std::uniform_int_distribution<int> pick(0, 11);
    const int p = pick(rng);
    if constexpr (is_cplx<T>::value) {
        using R = typename T::value_type;
        // Infinity and NaN stand last so that the modulus in the return can cut them off: % 7
        // reaches the seven finite parts only, % 9 reaches all nine.
        const R parts[] = {0, -0.0f, 1, -1, 2, -2, 3, std::numeric_limits<R>::infinity(), std::numeric_limits<R>::quiet_NaN()};
        std::uniform_int_distribution<int> part(0, 8);
        // Just one draw in twelve (p == 0) may get an infinite or NaN real part, and the imaginary
        // part is always finite, so most slices keep enough ordinary elements to rank.
        return T(parts[part(rng) % (p == 0 ? 9 : 7)], parts[part(rng) % 7]);
    } else if constexpr (std::is_floating_point_v<T>) {
        const T extra[] = {std::numeric_limits<T>::quiet_NaN(), -0.0f, std::numeric_limits<T>::infinity(),
                           -std::numeric_limits<T>::infinity()};
        // p of 0 to 3 picks a special value, while 4 to 11 gives the whole numbers -3 to 4.
        if (p < 4) return extra[p];
        return static_cast<T>(p - 7);
    } else if constexpr (std::is_same_v<T, char>) {
        std::uniform_int_distribution<int> byte(0, 255);
        // Half the draws clear the low four bits, which leaves 16 possible bytes and so makes ties
        // likely; the other half may be any byte.
        return static_cast<char>(byte(rng) & (p < 6 ? 0xF0 : 0xFF));
    } else {
        // The extremes and values around zero.
        const T lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
        if (p == 0) return lo;
        if (p == 1) return hi;
        // The neighbour of the minimum tests close calls: for signed types its magnitude equals
        // that of hi, and for 64-bit types it becomes the same double as lo.
        if (p == 2) return static_cast<T>(lo + 1);
        // p is 3 to 11 here, giving -3 to 5; in unsigned types the negative ones wrap to the top
        // of the range, so -1 ties with hi.
        return static_cast<T>(p - 6);
    }
}

// A complex element counts as NaN when either part is NaN, even if the other part is an ordinary
// number.
template <class T>
bool is_nan_elem(const T& x) {
    if constexpr (is_cplx<T>::value) return std::isnan(x.real()) || std::isnan(x.imag());
    else if constexpr (std::is_floating_point_v<T>) return std::isnan(x);
    else return false;
}

// (NaN last, primary key, secondary key) of the method; maxk reverses the two keys.
template <class T>
std::tuple<long double, long double> keys(const T& x, int method) {
    if constexpr (is_cplx<T>::value) {
        if (method == 1) return {x.real(), x.imag()};
        // Both "auto" and "abs" land here, so complex elements rank by magnitude and then phase
        // unless "real" is asked for.
        return {std::abs(x), std::arg(x)};
    } else if constexpr (std::is_floating_point_v<T>) {
        // The sign is the second key, standing in for the phase angle: of -2 and 2 the negative
        // one ranks higher, and -0 ranks above 0.
        if (method == 2) return {std::fabs(x), std::signbit(x) ? 1 : 0};
        // Without "abs" the two zeros compare equal, so either may come first.
        return {x, 0};
    } else {
        using S = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
        // Char goes through signed char whatever the platform's plain char is, so byte 200 ranks
        // as -56.
        const S v = static_cast<S>(x);
        // Under "real" 64-bit integers rank by their double value, so neighbours can tie: the
        // minimum of long and the minimum plus one both become -2^63. The other methods keep the
        // exact integer.
        if (method == 1 && sizeof(T) == 8) return {static_cast<long double>(static_cast<double>(v)), 0};
        if (method == 2 && std::is_signed_v<S>) {
            // The negation is done in long double because the minimum of long has no positive
            // counterpart in its own type. For signed char, -128 gets 128 and outranks 127 and
            // -127, which tie at 127 and are split by the sign key.
            const long double m = v < 0 ? -static_cast<long double>(v) : static_cast<long double>(v);
            return {m, v < 0 ? 1 : 0};
        }
        return {static_cast<long double>(v), 0};
    }
}

// Comparing bytes lets a NaN match itself and tells -0 from 0, neither of which == would do.
template <class T>
bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
matrix<T> random_matrix(std::mt19937& rng, long rows, long cols) {
    matrix<T> m({rows, cols});
    for (long i = 0; i < m.size(); ++i) m[i] = draw<T>(rng);
    return m;
}

// Slice s of a rows x cols matrix along dim (1 or 2), as element positions.
std::vector<long> slice_positions(long rows, long cols, int dim, long s) {
    // Storage is column-major: with 9 rows, slice 2 is positions 18 to 26 along dim 1, and 2, 11,
    // 20 and so on along dim 2.
    std::vector<long> p;
    if (dim == 1)
        for (long r = 0; r < rows; ++r) p.push_back(s * rows + r);
    else
        for (long c = 0; c < cols; ++c) p.push_back(c * rows + s);
    return p;
}

// Runs maxk and mink over every mix of method, dimension and k on the same random matrix. A failed
// ASSERT returns from this function, so it ends the run for this element type while the other
// types still get theirs.
template <class T>
void check_select_k(std::mt19937& rng) {
    // The sides differ so that k = 9 takes a whole column along dim 1 but exceeds the 6 elements
    // of a row along dim 2.
    const long rows = 9, cols = 6;
    for (int trial = 0; trial < 20; ++trial) {
        const matrix<T> a = random_matrix<T>(rng, rows, cols);
        const value av = from_matrix(a);
        for (int largest = 0; largest < 2; ++largest)
            for (int method = 0; method < 3; ++method)
                for (int dim = 1; dim <= 2; ++dim)
                    for (long k : {1L, 4L, 9L}) {
                        SCOPED_TRACE(std::string(largest ? "maxk" : "mink") + " " + methods[method] + " dim " +
                                     std::to_string(dim) + " k " + std::to_string(k));
                        // Slot 0 receives the chosen elements and slot 1 their positions.
                        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
                        std::vector<value> in{av, scalar(static_cast<double>(k)), scalar(static_cast<double>(dim)),
                                              str("ComparisonMethod"), str(methods[method])};
                        zelv::lookup_builtin_function(largest ? "maxk" : "mink")(in, out);
                        // The type is checked first because the payload below is read as
                        // matrix<T>.
                        ASSERT_EQ(out[0]->type(), zelv::matrix_elem_traits<T>::code);
                        const auto& b = out[0]->payload<matrix<T>>();
                        const auto& ix = out[1]->payload<matrix<double>>();
                        // A k beyond the slice length is cut to it: k = 9 along dim 2 gives 6
                        // elements per slice.
                        const long n = dim == 1 ? rows : cols, slices = dim == 1 ? cols : rows, count = std::min(k, n);
                        ASSERT_EQ(b.dim(dim - 1), count);
                        for (long s = 0; s < slices; ++s) {
                            const std::vector<long> in_pos = slice_positions(rows, cols, dim, s);
                            // The result has count in place of the selected dimension, so its
                            // positions need its own shape: for dim 2 and k = 4 it is 9 x 4, and
                            // slice 2 sits at 2, 11, 20 and 29.
                            const std::vector<long> out_pos = slice_positions(dim == 1 ? count : rows,
                                                                              dim == 1 ? cols : count, dim, s);
                            // Reference: the slice's keys fully sorted, NaN elements last.
                            std::vector<std::tuple<bool, long double, long double>> ref;
                            for (long p : in_pos) {
                                auto [k1, k2] = keys(a[p], method);
                                // Negating both keys turns the ascending sort into a descending
                                // one, ties included. The NaN flag is left alone, which keeps NaN
                                // last for maxk as well as mink.
                                if (largest) k1 = -k1, k2 = -k2;
                                // NaN keys are replaced by 0 because a NaN inside the tuple would
                                // break the ordering std::sort relies on and could never compare
                                // equal afterwards. All NaN elements thus tie.
                                ref.emplace_back(is_nan_elem(a[p]), is_nan_elem(a[p]) ? 0 : k1, is_nan_elem(a[p]) ? 0 : k2);
                            }
                            std::sort(ref.begin(), ref.end());
                            std::vector<bool> used(static_cast<std::size_t>(n), false);
                            for (long j = 0; j < count; ++j) {
                                const T got = b[out_pos[static_cast<std::size_t>(j)]];
                                auto [k1, k2] = keys(got, method);
                                if (largest) k1 = -k1, k2 = -k2;
                                const auto key = is_nan_elem(got) ? std::make_tuple(true, 0.0L, 0.0L)
                                                                  : std::make_tuple(false, k1, k2);
                                // Keys are compared rather than elements, since tied elements may
                                // come out in any order; the position check below then pins down
                                // which element it was.
                                ASSERT_EQ(key, ref[static_cast<std::size_t>(j)]) << "slice " << s << " j " << j;
                                // The position holds that very element, and no position comes twice.
                                const double at = ix[out_pos[static_cast<std::size_t>(j)]];
                                ASSERT_GE(at, 1);
                                ASSERT_LE(at, n);
                                // Positions count from 1 within the slice, not within the whole
                                // matrix. The range is asserted before this value indexes used and
                                // in_pos.
                                const long q = static_cast<long>(at) - 1;
                                ASSERT_FALSE(used[static_cast<std::size_t>(q)]);
                                used[static_cast<std::size_t>(q)] = true;
                                ASSERT_TRUE(same_bits(a[in_pos[static_cast<std::size_t>(q)]], got));
                            }
                        }
                    }
    }
}

TEST(SelectK, EveryTypeMethodAndDirectionAgainstAFullSort) {
    // One generator feeds all the types in turn, so adding, removing or moving a line changes the
    // data of every type after it.
    std::mt19937 rng(67);
    check_select_k<signed char>(rng);
    check_select_k<short>(rng);
    check_select_k<int>(rng);
    check_select_k<long>(rng);
    check_select_k<unsigned char>(rng);
    check_select_k<unsigned short>(rng);
    check_select_k<unsigned int>(rng);
    check_select_k<unsigned long>(rng);
    check_select_k<double>(rng);
    check_select_k<float>(rng);
    check_select_k<std::complex<double>>(rng);
    check_select_k<std::complex<float>>(rng);
    check_select_k<char>(rng);
}

TEST(SelectK, CharBytesAboveTheAsciiRangeAreNegative) {
    // As signed values these are -56, 65 and -3, so the largest is 'A' and the smallest is byte
    // 200; an unsigned reading would give 253 and 'A'.
    const value a = mat<char>(1, 3, {static_cast<char>(200), 'A', static_cast<char>(253)});
    const auto hi = call("maxk", {a, scalar(1.0)}), lo = call("mink", {a, scalar(1.0)});
    EXPECT_EQ(hi->payload<matrix<char>>()[0], 'A');
    EXPECT_EQ(static_cast<unsigned char>(lo->payload<matrix<char>>()[0]), 200);
    const value b = mat<char>(1, 3, {3, static_cast<char>(253), 5});
    // The values are 3, -3 and 5. The 5 leads, and the tie at magnitude 3 goes to -3 first, as the
    // negative one ranks higher under "abs".
    const auto by_abs = call("maxk", {b, scalar(3.0), str("ComparisonMethod"), str("abs")});
    const auto& m = by_abs->payload<matrix<char>>();
    EXPECT_EQ(std::string(m.data(), m.data() + 3), std::string({5, static_cast<char>(253), 3}));
}

// The median of the non-NaN elements of a sorted list (NaN when there are none or when NaN is
// included and present), the midpoint of small integral values being exact.
template <class T>
T reference_median(std::vector<T> v, bool include_nan) {
    // This has to be read before the next line erases the NaN elements.
    const bool has_nan = std::any_of(v.begin(), v.end(), [](const T& x) { return is_nan_elem(x); });
    std::erase_if(v, [](const T& x) { return is_nan_elem(x); });
    T nan{};
    if constexpr (is_cplx<T>::value) nan = T(std::numeric_limits<typename T::value_type>::quiet_NaN(), 0);
    else if constexpr (std::is_floating_point_v<T>) nan = std::numeric_limits<T>::quiet_NaN();
    if (v.empty() || (has_nan && include_nan)) return nan;
    // Complex elements are ordered by real part and then imaginary part here, not by magnitude as
    // in keys().
    std::sort(v.begin(), v.end(), [](const T& a, const T& b) {
        if constexpr (is_cplx<T>::value) return std::make_pair(a.real(), a.imag()) < std::make_pair(b.real(), b.imag());
        else if constexpr (std::is_same_v<T, char>) return static_cast<signed char>(a) < static_cast<signed char>(b);
        else return a < b;
    });
    const std::size_t n = v.size(), h = n / 2;
    if (n % 2 == 1) return v[h];
    const T lo = v[h - 1], hi = v[h];
    if constexpr (is_cplx<T>::value || std::is_floating_point_v<T>) {
        // The drawn values are small whole numbers, so this midpoint is exact (-3 and 0 give -1.5)
        // and the caller can compare with ==.
        return lo + (hi - lo) / static_cast<T>(2);
    } else {
        using S = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
        // The sum of two 64-bit extremes does not fit in 64 bits, hence __int128. Division
        // truncates toward zero, so the negative case rounds the magnitude up: 1 and 2 give 2, 0
        // and 1 give 0, -2 and -1 give -2.
        const __int128 l = static_cast<S>(lo), u = static_cast<S>(hi), sum = l + u;
        // Halves round up above a positive lower middle and down otherwise.
        const __int128 mid = l > 0 ? (sum + 1) / 2 : (sum >= 0 ? sum / 2 : -((-sum + 1) / 2));
        return static_cast<T>(static_cast<S>(mid));
    }
}

// Values in a small range, so that slices are full of ties; floats with NaN.
template <class T>
T draw_median(std::mt19937& rng) {
    std::uniform_int_distribution<int> pick(-4, 5);
    const int p = pick(rng);
    if constexpr (is_cplx<T>::value) {
        using R = typename T::value_type;
        // p == 5 makes the real part NaN; the imaginary part stays within -2 to 2.
        return T(p == 5 ? std::numeric_limits<R>::quiet_NaN() : R(p), R(pick(rng) % 3));
    } else if constexpr (std::is_floating_point_v<T>) {
        return p == 5 ? std::numeric_limits<T>::quiet_NaN() : T(p);
    } else if constexpr (std::is_same_v<T, char>) {
        // The products run from -160 to 200 and wrap into a byte, which gives values on both sides
        // of 128: p = 5 is byte 200, or -56, and p = -4 is 96.
        return static_cast<char>(p * 40);
    } else if constexpr (std::is_signed_v<T>) {
        // Both extremes turn up among small values, so a midpoint may have to be taken between
        // numbers whose sum or difference overflows the type.
        if (p == 5) return std::numeric_limits<T>::min();
        if (p == -4) return std::numeric_limits<T>::max();
        return static_cast<T>(p);
    } else {
        return p == 5 ? std::numeric_limits<T>::max() : static_cast<T>(p + 4);
    }
}

template <class T>
void check_median(std::mt19937& rng) {
    // 40 x 27 has more than 1000 elements: both dimensions take the parallel loop.
    for (auto [rows, cols] : {std::pair{5L, 4L}, std::pair{6L, 7L}, std::pair{40L, 27L}}) {
        // Slice lengths are 5, 6 and 40 along dim 1 and 4, 7 and 27 along dim 2, so both the
        // single middle element and the midpoint of two are exercised.
        matrix<T> a({rows, cols});
        for (long i = 0; i < a.size(); ++i) a[i] = draw_median<T>(rng);
        const value av = from_matrix(a);
        // Dim 0 stands for the "all" option, where the whole matrix is one slice.
        for (int dim = 0; dim <= 2; ++dim)
            for (bool include : {true, false}) {
                SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(cols) + " dim " + std::to_string(dim) +
                             (include ? " includenan" : " omitnan"));
                std::vector<value> in{av};
                in.push_back(dim == 0 ? str("all") : scalar(static_cast<double>(dim)));
                in.push_back(str(include ? "includenan" : "omitnan"));
                const auto r = call("median", in);
                ASSERT_EQ(r->type(), zelv::matrix_elem_traits<T>::code);
                const auto& m = r->payload<matrix<T>>();
                const long slices = dim == 0 ? 1 : dim == 1 ? cols : rows;
                // The result holds one element per slice, which is why m[s] below works for either
                // dimension.
                ASSERT_EQ(m.size(), slices);
                for (long s = 0; s < slices; ++s) {
                    std::vector<T> v;
                    if (dim == 0)
                        for (long i = 0; i < a.size(); ++i) v.push_back(a[i]);
                    else
                        for (long p : slice_positions(rows, cols, dim, s)) v.push_back(a[p]);
                    const T want = reference_median(v, include);
                    // NaN never equals itself, so it needs its own check; for complex results this
                    // accepts any element with a NaN part.
                    if (is_nan_elem(want)) ASSERT_TRUE(is_nan_elem(m[s])) << "slice " << s;
                    else ASSERT_TRUE(m[s] == want) << "slice " << s;
                }
            }
    }
}

TEST(Median, EveryTypeAgainstAFullSort) {
    std::mt19937 rng(1067);
    check_median<signed char>(rng);
    check_median<short>(rng);
    check_median<int>(rng);
    check_median<long>(rng);
    check_median<unsigned char>(rng);
    check_median<unsigned short>(rng);
    check_median<unsigned int>(rng);
    check_median<unsigned long>(rng);
    check_median<double>(rng);
    check_median<float>(rng);
    check_median<std::complex<double>>(rng);
    check_median<std::complex<float>>(rng);
    check_median<char>(rng);
}

TEST(Median, CharBytesAboveTheAsciiRangeAreNegative) {
    // 200 is -56: the midpoint of -56 and 100 is 22.
    const auto r = call("median", {mat<char>(1, 2, {static_cast<char>(200), 100})});
    EXPECT_EQ(r->type(), zelv::ZA_CHAR);
    EXPECT_EQ(r->payload<matrix<char>>()[0], 22);
}

TEST(Median, SlicesOfOneRepeatedValueStayLinear) {
    // A quickselect that keeps every element equal to the pivot on one side needs hours here.
    matrix<double> a({1, 3000000});
    // Only 3000 of the 3000000 elements are 1, so both middle elements are 0 and nearly every
    // comparison with a pivot is a tie.
    for (long i = 0; i < a.size(); ++i) a[i] = i % 1000 == 0 ? 1 : 0;
    const auto r = call("median", {from_matrix(a)});
    EXPECT_EQ(r->payload<matrix<double>>()[0], 0.0);
    // Here every element equals the pivot, the extreme case of the same problem, this time in a
    // column.
    const auto all_equal = call("median", {zeros({4000000, 1})});
    EXPECT_EQ(all_equal->payload<matrix<double>>()[0], 0.0);
}

}  // namespace
}  // namespace arith_test

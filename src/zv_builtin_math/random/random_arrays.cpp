// rand, randn, randi, randperm and randg: arrays filled in column-major order from the active
// engine, through the standard distributions so that a seed gives the standard library's streams.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include <zelvara/zv_builtin_base/index.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "array/array_builtins.hpp"
#include "constructors/typed_result.hpp"
#include "random_builtins.hpp"
#include "rng_state.hpp"

namespace zelv::internal {

namespace {

const char* const classname_message = "不支持的 CLASSNAME 参数。请输入合法的值（例如 'double' 或 'single'）。";

template <class T> struct is_complex : std::false_type {};
template <class R> struct is_complex<std::complex<R>> : std::true_type {};

template <class T> struct real_of { using type = T; };
template <class R> struct real_of<std::complex<R>> { using type = R; };

constexpr std::size_t any_count = static_cast<std::size_t>(-1);

// A trailing 'like', p pair (any non-empty abbreviation of 'like', in any case): type becomes p's.
bool trailing_like(const value_inputs& in, int& type) {
    if (in.size() < 3 || !random_text_arg(*in[in.size() - 2])) return false;
    unsigned long index = 0;
    if (!strings_input_match_prefix(in[in.size() - 2]->as_string(), {"like"}, index, false)) return false;
    type = in.back()->type();
    return true;
}

// A new array of the class and dims whose elements fill(engine, data, n) draws; no draw for an
// empty array.
template <class T, class Fill>
void drawn_result(value_outputs& out, int type, const std::vector<long>& dims, Fill&& fill) {
    std::unique_ptr<matrix<T>> m;
    {
        const blocks_for_overwrite every_element_drawn;
        m = std::make_unique<matrix<T>>(dims);
    }
    const long n = m->size();
    if (n > 0) global_rng_state().with_engine([&](auto& engine) { fill(engine, m->data(), n); }, 2 * n);
    out[0] = std::make_shared<za_obj>(type, m.release());
}

// Each real element one value of d, each complex element two (real part first).
template <class T, class D, class E> void fill_from(D& d, E& engine, T* p, long n) {
    if constexpr (is_complex<T>::value) {
        for (long i = 0; i < n; ++i) {
            const auto re = d(engine);
            const auto im = d(engine);
            p[i] = T(re, im);
        }
    } else {
        for (long i = 0; i < n; ++i) p[i] = static_cast<T>(d(engine));
    }
}

// The standard library's canonical draw (generate_canonical with T's full precision), with the
// twister's case written out so that it inlines: the same engine words, the same roundings.
template <class T, class E> T canonical(E& engine) {
    return std::generate_canonical<T, std::numeric_limits<T>::digits>(engine);
}

template <class T, class E>
    requires std::is_same_v<E, std::mt19937> || std::is_same_v<E, twister_block>
[[gnu::always_inline]] inline T canonical(E& engine) {
    T sum;
    if constexpr (std::is_same_v<T, double>) {
        sum = static_cast<double>(engine());
        sum += static_cast<double>(engine()) * 4294967296.0;
    } else {
        sum = static_cast<float>(engine());
    }
    const T r = sum / (std::is_same_v<T, double> ? T(18446744073709551616.0) : T(4294967296.0));
    return __builtin_expect(r >= T(1), 0) ? std::nextafter(T(1), T(0)) : r;
}

// uniform_real_distribution<T>(0, 1), step for step.
template <class T> struct uniform01 {
    template <class E> T operator()(E& engine) { return canonical<T>(engine) * (T(1) - T(0)) + T(0); }
};

// count values of normal_distribution<T>(0, 1), one distribution for the whole call: the
// polar method's pairs (the second value of a pair is the next value; an odd count drops the
// last). Candidate pairs are drawn in batches and the accepted ones kept in order, so the
// engine gives exactly the words the distribution would take.
template <class T, class E> void standard_normal_fill(E& engine, T* out, long count) {
    constexpr long batch = 256;
    T xs[batch], ys[batch], r2s[batch];
    long produced = 0;
    while (produced < count) {
        // Every accepted pair is needed, so no candidate beyond the distribution's own is drawn.
        const long candidates = std::min(batch, (count - produced + 1) / 2);
        long accepted = 0;
        for (long i = 0; i < candidates; ++i) {
            const T x = T(2.0) * canonical<T>(engine) - 1.0;
            const T y = T(2.0) * canonical<T>(engine) - 1.0;
            const T r2 = x * x + y * y;
            xs[accepted] = x;
            ys[accepted] = y;
            r2s[accepted] = r2;
            accepted += !(r2 > 1.0 || r2 == 0.0);
        }
        for (long i = 0; i < accepted; ++i) {
            const T mult = std::sqrt(-2 * std::log(r2s[i]) / r2s[i]);
            out[produced++] = ys[i] * mult * T(1) + T(0);
            if (produced < count) out[produced++] = xs[i] * mult * T(1) + T(0);
        }
    }
}

// uniform_int_distribution<int64_t>(lo, hi) step for step. For the twister and a span below
// 2^32 - 1 it is the standard library's nearly-divisionless downscaling of one 32-bit word,
// written out so that it inlines; otherwise the distribution itself.
template <class E> struct uniform_int {
    uniform_int(std::int64_t lo, std::int64_t hi)
        : lo_(lo), span_(static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo)), d_(lo, hi) {}
    std::int64_t operator()(E& engine) {
        if constexpr (std::is_same_v<E, std::mt19937> || std::is_same_v<E, twister_block>) {
            if (span_ < 0xffffffffULL) {
                const std::uint32_t range = static_cast<std::uint32_t>(span_ + 1);
                std::uint64_t product = static_cast<std::uint64_t>(engine()) * range;
                std::uint32_t low = static_cast<std::uint32_t>(product);
                if (low < range) {
                    const std::uint32_t threshold = -range % range;
                    while (low < threshold) {
                        product = static_cast<std::uint64_t>(engine()) * range;
                        low = static_cast<std::uint32_t>(product);
                    }
                }
                return static_cast<std::int64_t>((product >> 32) + static_cast<std::uint64_t>(lo_));
            }
        }
        return d_(engine);
    }
    std::int64_t lo_;
    std::uint64_t span_;
    std::uniform_int_distribution<std::int64_t> d_;
};

enum class spread { uniform, normal };

// rand and randn: sizes, then a class name or 'like' p; double, single and their complex forms.
void real_random(value_inputs& in, value_outputs& out, spread kind) {
    check_array_counts(in, out, 0, any_count);
    int type = ZA_DOUBLE;
    std::size_t trailing = 0;
    if (trailing_like(in, type)) {
        if (type < ZA_DOUBLE || type > ZA_COMPLEX_SINGLE) msg::arg_error("'like' 后面的参数必须为双精度或单精度变量。");
        trailing = 2;
    } else if (get_input_type(in, type)) {
        if (type != ZA_DOUBLE && type != ZA_SINGLE) msg::arg_error(classname_message);
        trailing = 1;
    }
    std::vector<std::shared_ptr<const za_obj>> sizes(in.begin(), in.end() - static_cast<long>(trailing));
    const std::vector<long> dims = get_input_dims(sizes, 0);
    with_dense_type(type, [&]<class T>() {
        using R = typename real_of<T>::type;
        if constexpr (std::is_floating_point_v<R>) {
            drawn_result<T>(out, type, dims, [kind](auto& engine, T* p, long n) {
                if (kind == spread::uniform) {
                    uniform01<R> d;
                    fill_from(d, engine, p, n);
                } else {
                    // A complex element is two values in a row, real part first.
                    standard_normal_fill(engine, reinterpret_cast<R*>(p), is_complex<T>::value ? 2 * n : n);
                }
            });
        }
    });
}

// v stored in T: integer classes limited to their range, floating ones rounded to nearest.
template <class T> T integer_draw_as(std::int64_t v) {
    if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        if (v < static_cast<std::int64_t>(L::min())) return L::min();
        if constexpr (sizeof(T) < 8 || std::is_signed_v<T>)
            if (v > static_cast<std::int64_t>(L::max())) return L::max();
        return static_cast<T>(v);
    } else {
        return static_cast<T>(v);
    }
}

// [IMIN IMAX] from the first input of randi; false when it names no range.
bool randi_limits(const std::shared_ptr<const za_obj>& first, std::int64_t& imin, std::int64_t& imax) {
    std::shared_ptr<za_obj> limits;
    try {
        limits = as_int64_mat(first);
    } catch (const std::invalid_argument&) {
        return false;
    }
    const auto& m = limits->payload<matrix<long>>();
    if (m.rows() != 1 || (m.cols() != 1 && m.cols() != 2) || m.size() < m.cols()) return false;
    if (m.cols() == 1) {
        imax = m(0, 0);
    } else {
        imin = m(0, 0);
        imax = m(0, 1);
    }
    return imin <= imax;
}

}  // namespace

void builtin_rand(value_inputs& in, value_outputs& out) { real_random(in, out, spread::uniform); }
void builtin_randn(value_inputs& in, value_outputs& out) { real_random(in, out, spread::normal); }

void builtin_randi(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 1, any_count);
    int type = ZA_DOUBLE;
    std::size_t trailing = 0;
    if (trailing_like(in, type)) {
        if (type < ZA_INT8 || type > ZA_COMPLEX_SINGLE)
            msg::arg_error("'like' 后面的参数必须为 randi 支持的数据类型，例如整型或浮点型。");
        trailing = 2;
    } else if (get_input_type(in, type)) {
        if (type < ZA_INT8 || type > ZA_SINGLE) msg::arg_error(classname_message);
        trailing = 1;
    }
    std::int64_t imin = 1, imax = 1;
    if (!randi_limits(in[0], imin, imax))
        msg::arg_error("参数 1 必须是正整数，或一对整数 [IMIN IMAX]，其中 IMIN 的值不超过 IMAX");
    constexpr std::int64_t limit = (std::int64_t{1} << 53) - 1;
    if (imax > limit || static_cast<__int128>(imax) - imin > limit - 1)
        msg::arg_error("IMIN 和 IMAX 必须小于 2^53 或 IMIN 和 IMAX 的差必须小于 2^53-1。");
    std::vector<std::shared_ptr<const za_obj>> sizes(in.begin() + 1, in.end() - static_cast<long>(trailing));
    const std::vector<long> dims = get_input_dims(sizes, 0);
    with_dense_type(type, [&]<class T>() {
        if constexpr (!std::is_same_v<T, bool>) {
            drawn_result<T>(out, type, dims, [imin, imax](auto& engine, T* p, long n) {
                uniform_int<std::decay_t<decltype(engine)>> d(imin, imax);
                if constexpr (is_complex<T>::value) {
                    using R = typename T::value_type;
                    for (long i = 0; i < n; ++i) {
                        const auto re = d(engine);
                        const auto im = d(engine);
                        p[i] = T(static_cast<R>(re), static_cast<R>(im));
                    }
                } else {
                    for (long i = 0; i < n; ++i) p[i] = integer_draw_as<T>(d(engine));
                }
            });
        }
    });
}

void builtin_randperm(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 1, 2);
    long n = 0, k = 0;
    try {
        n = as_int64(in[0]);
        k = in.size() > 1 ? as_int64(in[1]) : n;
    } catch (const std::invalid_argument&) {
        msg::arg_error("N 和 K 必须是整数");
    }
    if (n > (1L << 53) - 1) msg::arg_error("N 必须小于 2^53。");
    if (n < k) msg::arg_error("K 不能超过 N");
    if (n < 0 || k < 0) msg::arg_error("输入必须为非负标量整数。");
    std::unique_ptr<matrix<double>> result, work;
    {
        const blocks_for_overwrite every_element_written;
        result = std::make_unique<matrix<double>>(1, k);
        if (k < n) work = std::make_unique<matrix<double>>(n, 1);
    }
    double* a = work ? work->data() : result->data();
    for (long i = 0; i < n; ++i) a[i] = static_cast<double>(i + 1);
    // A Fisher-Yates shuffle from the front, stopped after k steps.
    global_rng_state().with_engine([&](auto& engine) {
        for (long i = 0; i < k; ++i) {
            uniform_int<std::decay_t<decltype(engine)>> d(i, n - 1);
            std::swap(a[i], a[d(engine)]);
        }
    }, k);
    if (work) std::copy(a, a + k, result->data());
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), result.release());
}

void builtin_randg(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 0, any_count);
    int type = ZA_DOUBLE;
    std::size_t trailing = 0;
    if (trailing_like(in, type)) {
        if (type < ZA_DOUBLE || type > ZA_COMPLEX_SINGLE) msg::arg_error("'like' 后面的参数必须为双精度或单精度变量。");
        if (type == ZA_COMPLEX_DOUBLE) type = ZA_DOUBLE;
        if (type == ZA_COMPLEX_SINGLE) type = ZA_SINGLE;
        trailing = 2;
    } else if (get_input_type(in, type)) {
        trailing = 1;
    }
    if (type != ZA_DOUBLE && type != ZA_SINGLE) msg::arg_error(classname_message);
    std::vector<std::shared_ptr<const za_obj>> sizes(in.begin(), in.end() - static_cast<long>(trailing));
    // The shape is the first input even when it is the class name, which it then fails as.
    const std::shared_ptr<const za_obj> shape = in.empty() ? std::make_shared<const za_obj>(za_obj(1.0)) : in[0];
    if (!sizes.empty()) sizes.erase(sizes.begin());
    const int shape_type = shape->type();
    if (shape_type != ZA_DOUBLE && shape_type != ZA_SINGLE) msg::arg_error("形状参数 A 必须为双精度或单精度类型。");
    if (trailing == 0) type = shape_type;
    const std::vector<long>& shape_dims = getDimVec(shape);
    const std::vector<long> dims = sizes.empty() ? shape_dims : get_input_dims(sizes, 0);
    const bool scalar_shape = is_scalar(shape);
    if (!scalar_shape && dims != shape_dims)
        msg::arg_error("当指定输出大小时，形状参数 A 的维度必须和指定的输出一致，或为标量。");
    auto fill = [&]<class TA, class TR>() {
        const auto& a = shape->payload<matrix<TA>>();
        drawn_result<TR>(out, type, dims, [&](auto& engine, TR* p, long n) {
            // A shape that is not positive (or NaN) has no gamma distribution: NaN, without a draw.
            if (scalar_shape) {
                // One distribution for all elements: its inner normal carries from one to the next.
                const TA alpha = a(0);
                if (!(alpha > 0)) {
                    std::fill(p, p + n, std::numeric_limits<TR>::quiet_NaN());
                    return;
                }
                std::gamma_distribution<TA> d(alpha, TA(1));
                for (long i = 0; i < n; ++i) p[i] = static_cast<TR>(d(engine));
            } else {
                long i = 0;
                for (auto it = a.begin(); it != a.end() && i < n; ++it, ++i) {
                    if (!(*it > 0)) {
                        p[i] = std::numeric_limits<TR>::quiet_NaN();
                        continue;
                    }
                    std::gamma_distribution<TA> d(*it, TA(1));
                    p[i] = static_cast<TR>(d(engine));
                }
            }
        });
    };
    if (shape_type == ZA_DOUBLE)
        type == ZA_DOUBLE ? fill.template operator()<double, double>() : fill.template operator()<double, float>();
    else
        type == ZA_DOUBLE ? fill.template operator()<float, double>() : fill.template operator()<float, float>();
}

}  // namespace zelv::internal

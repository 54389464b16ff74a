#pragma once
// The variance kernels over real and complex data: one template, the element type deciding
// how a deviation is squared, how a mean is divided and how a weight multiplies.
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <type_traits>

#include "reduce_common.hpp"
#include "variance.hpp"
#include <zelvara/zv_core/element_dispatch.hpp>

namespace zelv::internal::variance {

using namespace reduce;

using zelv::real_of;
using zelv::real_t;

// |x - m|^2, the modulus squared as a product of itself for complex data.
template <class T> real_t<T> squared_deviation(const T& x, const T& m) {
    if constexpr (is_complex_v<T>) {
        const real_t<T> a = std::abs(x - m);
        return a * a;
    } else {
        const T d = x - m;
        return d * d;
    }
}

// NaN, or a part beyond the largest finite value.
template <class T> bool is_non_finite(const T& x) {
    if constexpr (is_complex_v<T>) return !std::isfinite(x.real()) || !std::isfinite(x.imag());
    else return !std::isfinite(x);
}

// A sum divided by a count, each part by itself.
template <class T> T divided(const T& s, real_t<T> c) {
    if constexpr (is_complex_v<T>) return T(s.real() / c, s.imag() / c);
    else return s / c;
}

// x times a real weight rounded to x's precision; a complex product that comes out NaN part by
// part is formed again by the full multiplication, which keeps infinite factors infinite.
template <class T> T weighted(const T& x, double w) {
    using R = real_t<T>;
    const R wr = static_cast<R>(w);
    if constexpr (is_complex_v<T>) {
        T p(x.real() * wr - x.imag() * R(0), x.real() * R(0) + x.imag() * wr);
        if (is_nan(p)) p = x * T(wr, R(0));
        return p;
    } else {
        return x * wr;
    }
}

// A weighted term added in double to a total held in R.
template <class R> R add_weighted(R total, R square, double w) {
    return static_cast<R>(static_cast<double>(total) + static_cast<double>(square) * w);
}

// The arithmetic of one slice of n contiguous elements.
template <class T, bool omit> struct slice_rule {
    using R = real_t<T>;
    long n;
    std::int64_t mode;
    const double* w;
    // Per-slice weights of the NaN-omitting weighted case.
    double* u;

    // Running values of b slices side by side.
    struct lanes {
        std::vector<T> sum;
        std::vector<R> total, divisor;
        std::vector<long> count;
        std::vector<T> mean;
        void resize(long b) {
            sum.assign(static_cast<std::size_t>(b), T{});
            total.assign(static_cast<std::size_t>(b), R(0));
            divisor.assign(static_cast<std::size_t>(b), R(0));
            count.assign(static_cast<std::size_t>(b), 0);
            mean.resize(static_cast<std::size_t>(b));
        }
    };

    // The running values of B slices held in place, for slices worked B at a time.
    template <long B> struct fixed_lanes {
        std::array<T, B> sum{}, mean{};
        std::array<R, B> total{}, divisor{};
        std::array<long, B> count{};
    };

    // b slices at once, element i of slice s at(i, s): each slice still summed in its own order.
    template <class Lanes, class At, class Count> void unweighted_core(At at, Count b, Lanes& l, R* v, T* m) const {
        for (long i = 0; i < n; ++i) {
            for (long s = 0; s < b; ++s) {
                const T e = at(i, s);
                if (omit && is_nan(e)) continue;
                l.sum[s] += e;
                ++l.count[s];
            }
        }
        for (long s = 0; s < b; ++s) {
            const long c = l.count[s];
            if (c == 0) {
                l.mean[s] = quiet_nan<T>();
            } else {
                l.mean[s] = divided(l.sum[s], static_cast<R>(c));
                l.divisor[s] = static_cast<R>(mode == 0 && c >= 2 ? c - 1 : c);
            }
        }
        for (long i = 0; i < n; ++i) {
            for (long s = 0; s < b; ++s) {
                const T e = at(i, s);
                if constexpr (omit) {
                    if (is_nan(e)) continue;
                    const R q = squared_deviation(e, l.mean[s]);
                    if (!std::isnan(q)) l.total[s] += q;
                } else {
                    l.total[s] += squared_deviation(e, l.mean[s]);
                }
            }
        }
        for (long s = 0; s < b; ++s) {
            v[s] = (l.count[s] == 0 && l.total[s] == 0) ? quiet_nan<R>() : l.total[s] / l.divisor[s];
            if (m) m[s] = l.mean[s];
        }
    }

    // b slices at a stride, element i of slice s at x[i * step + s], so that a pass over a row
    // of A reads adjacent elements.
    void unweighted(const T* x, long step, long b, lanes& l, R* v, T* m) const {
        l.resize(b);
        unweighted_core([x, step](long i, long s) { return x[i * step + s]; }, b, l, v, m);
    }

    // B adjacent slices of n elements, slice s at x + s * n, side by side: the running sums
    // stay in registers and the B sums overlap instead of waiting on one another.
    template <long B> void unweighted_adjacent(const T* x, R* v, T* m) const {
        fixed_lanes<B> l;
        const long len = n;
        unweighted_core([x, len](long i, long s) { return x[s * len + i]; }, std::integral_constant<long, B>{}, l, v, m);
    }

    void weighted_slice(const T* x, R& v, T& m) const {
        if constexpr (!omit) {
            // w is normalised to a sum of 1 already.
            T s{};
            for (long i = 0; i < n; ++i) s += weighted(x[i], w[i]);
            m = s;
            R total = 0;
            for (long i = 0; i < n; ++i) total = add_weighted(total, squared_deviation(x[i], m), w[i]);
            v = total;
        } else {
            R total_w = 0;
            T s{};
            for (long i = 0; i < n; ++i) {
                if (is_nan(x[i])) {
                    u[i] = std::numeric_limits<double>::quiet_NaN();
                    continue;
                }
                u[i] = w[i];
                total_w = static_cast<R>(static_cast<double>(total_w) + w[i]);
                const T p = weighted(x[i], w[i]);
                if (!is_nan(p)) s += p;
            }
            m = (s == T{} && total_w == 0) ? quiet_nan<T>() : divided(s, total_w);
            R total = 0;
            for (long i = 0; i < n; ++i) {
                if (std::isnan(u[i])) continue;
                const double q = static_cast<double>(squared_deviation(x[i], m)) * u[i];
                if (std::isnan(q)) {
                    v = quiet_nan<R>();
                    return;
                }
                total = static_cast<R>(static_cast<double>(total) + q);
            }
            v = (total == 0 && total_w == 0) ? quiet_nan<R>() : total / total_w;
        }
    }
};

template <class T, bool with_mean, bool omit>
void slice_case(const matrix<T>& a, reduction_outputs& out, variance_options& opt) {
    using R = real_t<T>;
    const geometry g = make_geometry(opt.dims, opt.dim);
    opt.dims = g.result_dims;
    matrix<R>* vr = nullptr;
    out[0] = new_array<R>(g.result_dims, vr);
    matrix<T>* mr = nullptr;
    if constexpr (with_mean) out[1] = new_array<T>(g.result_dims, mr);
    const bool weighted_case = opt.weight_mode == 2;
    if (weighted_case && !omit) {
        double total = 0;
        for (double x : opt.weights) total += x;
        for (double& x : opt.weights) x /= total;
    }
    const long inner = g.inner, n = g.n, count = g.inner * g.outer;
    const T* src = a.data();
    R* v = vr->data();
    T* m = with_mean ? mr->data() : nullptr;
    // Strided slices are taken a group at a time, so that each pass over a row of A reads
    // adjacent elements; weighted slices are gathered into a buffer first.
    constexpr long tile = 8, lane_tile = 256, adjacent = 4;
    split_static(count, a.size() > variance_parallel_threshold, [&](long first, long last) {
        std::vector<T> buffer(static_cast<std::size_t>(inner == 1 || !weighted_case ? 0 : std::min(tile, inner) * n));
        std::vector<double> per_slice(static_cast<std::size_t>(omit && weighted_case ? n : 0));
        const slice_rule<T, omit> rule{n, opt.weight_mode, opt.weights.data(), per_slice.data()};
        typename slice_rule<T, omit>::lanes lanes;
        auto weighted_one = [&](const T* x, long r) {
            T mean;
            rule.weighted_slice(x, v[r], mean);
            if constexpr (with_mean) m[r] = mean;
        };
        for (long r = first; r < last;) {
            const long j = r / inner, k = r % inner;
            const T* base = src + j * inner * n + k;
            if (!weighted_case && inner == 1 && last - r >= adjacent) {
                rule.template unweighted_adjacent<adjacent>(base, v + r, with_mean ? m + r : nullptr);
                r += adjacent;
            } else if (!weighted_case) {
                const long b = inner == 1 ? 1 : std::min({lane_tile, inner - k, last - r});
                rule.unweighted(base, inner, b, lanes, v + r, with_mean ? m + r : nullptr);
                r += b;
            } else if (inner == 1) {
                weighted_one(base, r);
                ++r;
            } else {
                const long b = std::min({tile, inner - k, last - r});
                for (long i = 0; i < n; ++i) {
                    const T* row = base + i * inner;
                    for (long s = 0; s < b; ++s) buffer[static_cast<std::size_t>(s * n + i)] = row[s];
                }
                for (long s = 0; s < b; ++s) weighted_one(buffer.data() + s * n, r + s);
                r += b;
            }
        }
    });
}

template <class T, bool with_mean, bool omit>
void whole_case(const matrix<T>& a, reduction_outputs& out, const variance_options& opt) {
    using R = real_t<T>;
    std::vector<T> x(a.data(), a.data() + a.size());
    long c = static_cast<long>(x.size());
    if constexpr (omit) {
        // The elements without NaN move to the front: a NaN found from the front swaps with
        // the last clean element found from the back.
        long i = 0, e = c - 1;
        while (true) {
            while (i <= e && !is_nan(x[i])) ++i;
            while (e >= i && is_nan(x[e])) --e;
            if (i >= e) break;
            std::swap(x[i], x[e]);
            ++i;
            --e;
        }
        c = i;
    }
    T mean = full_nan<T>();
    R var = quiet_nan<R>();
    if (c > 0) {
        T s{};
        for (long i = 0; i < c; ++i) s += x[i];
        if constexpr (is_complex_v<T>) mean = s / T(static_cast<R>(c), R(0));
        else mean = s / static_cast<R>(c);
        if (!is_nan(mean)) {
            R total = 0;
            for (long i = 0; i < c; ++i) total += squared_deviation(x[i], mean);
            var = total / static_cast<R>(opt.weight_mode == 0 && c > 1 ? c - 1 : c);
        }
    }
    out[0] = scalar_value<R>(var);
    if constexpr (with_mean) out[1] = scalar_value<T>(mean);
}

template <class T, bool with_mean, bool omit>
void var_kernel(const reduction_inputs& in, reduction_outputs& out, variance_options& opt) {
    using R = real_t<T>;
    const matrix<T> a = in[0]->payload<matrix<T>>().contiguous();
    if (opt.dim == -1) {
        matrix<R>* vr = nullptr;
        out[0] = new_array<R>(opt.dims, vr);
        for (long i = 0; i < a.size(); ++i)
            if (is_non_finite(a.data()[i])) vr->data()[i] = quiet_nan<R>();
        if constexpr (with_mean) out[1] = std::make_shared<za_obj>(*in[0]);
    } else if (a.size() == 1) {
        const T x = a.data()[0];
        out[0] = scalar_value<R>(is_non_finite(x) ? quiet_nan<R>() : R(0));
        if constexpr (with_mean) out[1] = scalar_value<T>(x);
    } else if (opt.dim >= 1) {
        slice_case<T, with_mean, omit>(a, out, opt);
    } else {
        whole_case<T, with_mean, omit>(a, out, opt);
    }
}

}  // namespace zelv::internal::variance

namespace zelv::internal {

template <class T, bool with_mean>
void var_path(const reduction_inputs& in, reduction_outputs& out, variance_options& opt) {
    using namespace variance;
    const auto& a = in[0]->payload<matrix<T>>();
    if (a.is_empty()) {
        // Empty data gives NaN of A's own class, complex included.
        if (opt.dim == 0) {
            out[0] = scalar_value<T>(quiet_nan<T>());
            if constexpr (with_mean) out[1] = scalar_value<T>(quiet_nan<T>());
            return;
        }
        if (opt.dim >= 1) opt.dims[static_cast<std::size_t>(opt.dim - 1)] = 1;
        auto nan_array = [&] {
            matrix<T>* r = nullptr;
            auto value = new_array<T>(opt.dims, r);
            std::fill(r->data(), r->data() + r->size(), quiet_nan<T>());
            return value;
        };
        out[0] = nan_array();
        if constexpr (with_mean) out[1] = nan_array();
        return;
    }
    if (opt.include_nan) var_kernel<T, with_mean, false>(in, out, opt);
    else var_kernel<T, with_mean, true>(in, out, opt);
}

}  // namespace zelv::internal

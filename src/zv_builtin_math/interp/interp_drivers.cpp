// N-dimensional evaluation, one dimension at a time through the one-dimensional kernels; complex
// values are interpolated as their real and imaginary parts.
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "arith/elementwise_impl.hpp"
#include "interp/grid_interp.hpp"
#include "interp/kernel_detail.hpp"

namespace zelv::gridInter {

namespace {

using namespace detail;
using internal::engine::parallel_items;

template <class Body> void run_split(long n, long threshold, const Body& body) {
    if (n > threshold) parallel_items(n, body);
    else if (n > 0) body(0, n);
}

long product(const long* v, long count) {
    long p = 1;
    for (long d = 0; d < count; ++d) p *= v[d];
    return p;
}

// A scattered point reduced over a page (or a window of it) of the given extents, dimension 0
// first; `a` holds the samples on entry and `b` is scratch of the same size.
template <class T, class U>
U reduce_point(const T* const* grids, const long* lengths, const T* widths, long ndims, const T* const* queries,
               long p, U* a, U* b, std::uint32_t method, std::uint32_t extrap) {
    long count = product(lengths, ndims);
    for (long d = 0; d < ndims; ++d) {
        const long n = lengths[d];
        const long lines = count / n;
        const T x = queries[d][p];
        for (long l = 0; l < lines; ++l) b[l] = point_value(method, extrap, grids[d], a + l * n, n, x, widths[d]);
        std::swap(a, b);
        count = lines;
    }
    return a[0];
}

// The grid points that the raw kernels read for a query: the segment's two ends for the local
// methods, three more on each side for the cubic ones (enough for every slope rule, so that a
// window away from the ends evaluates as the whole line does).
template <class T> void window_of(const T* x, long n, T q, bool wide, long& first, long& count) {
    long i;
    if (q < x[0]) i = 0;
    else if (q > x[n - 1]) i = n - 2;
    else {
        const long k = lower_search(x, n, q);
        i = k == 0 ? 0 : k - 1;
    }
    const long lo = wide ? std::max(0L, i - 3) : i;
    const long hi = wide ? std::min(n - 1, i + 4) : i + 1;
    first = lo;
    count = hi - lo + 1;
}

// Copies the window (starts `first`, extents `count`) of a column-major page with the given
// strides into `dst`; `index` is scratch of ndims entries.
template <class U>
void gather_window(const U* page, const long* stride, long ndims, const long* first, const long* count, long* index,
                   U* dst) {
    long base = 0;
    for (long d = 0; d < ndims; ++d) {
        base += first[d] * stride[d];
        index[d] = 0;
    }
    const long run = count[0];
    long out = 0;
    while (true) {
        long offset = base;
        for (long d = 1; d < ndims; ++d) offset += index[d] * stride[d];
        for (long k = 0; k < run; ++k) dst[out + k] = page[offset + k];
        out += run;
        long d = 1;
        for (; d < ndims; ++d) {
            if (++index[d] < count[d]) break;
            index[d] = 0;
        }
        if (d >= ndims) break;
    }
}

// The two-point methods ("linear", "nearest", "next", "previous", "none") read one cell per
// point: each dimension keeps one corner or blends two, reduced dimension 0 first with the
// kernels' own formulas, so the results are those of the line-by-line reduction.
template <class T, class U> struct cell_step {
    enum kind { lower, upper, blend, undefined };
    long first;  // the cell's lower grid index
    kind how;
    T q;
};

template <class T, class U>
cell_step<T, U> step_of(const T* x, long n, T q, std::uint32_t method, std::uint32_t extrap) {
    using step = cell_step<T, U>;
    if (std::isnan(q)) return {0, step::undefined, q};
    const int where = q < x[0] ? left_side : q > x[n - 1] ? right_side : inside_grid;
    const std::uint32_t m = where == inside_grid ? method : extrap;
    auto at = [&](long j) { return j == 0 ? step{0, step::lower, q} : step{j - 1, step::upper, q}; };
    if (m == none) return {0, step::undefined, q};
    if (where == left_side) {
        if (m == previous) return {0, step::undefined, q};
        return m == linear ? step{0, step::blend, q} : at(0);
    }
    if (where == right_side) {
        if (m == next) return {0, step::undefined, q};
        return m == linear ? step{n - 2, step::blend, q} : at(n - 1);
    }
    if (m == previous) return at(upper_search(x, n, q) - 1);
    const long k = lower_search(x, n, q);
    if (k == 0 || m == next) return at(k);
    if (m == nearest) return at((x[k] - q) > (q - x[k - 1]) ? k - 1 : k);
    return q == x[k] ? at(k) : step{k - 1, step::blend, q};
}

// Points in batches: the cells of a batch are located and their corners fetched before any is
// reduced, so that the scattered reads of the page overlap.
template <class T, class U>
void two_point_cells(const T* const* grids, const long* lengths, const long* strides, long ndims, const U* values,
                     const T* const* queries, long first, long last, std::uint32_t method, std::uint32_t extrap,
                     U* out) {
    using step = cell_step<T, U>;
    constexpr long batch = 32;
    std::vector<step> steps(static_cast<std::size_t>(batch * ndims));
    long bases[batch];
    U corners[256];
    const long count = 1L << ndims;
    for (long p0 = first; p0 < last; p0 += batch) {
        const long p1 = std::min(last, p0 + batch);
        for (long p = p0; p < p1; ++p) {
            step* s = &steps[(p - p0) * ndims];
            long base = 0;
            for (long d = 0; d < ndims; ++d) {
                s[d] = step_of<T, U>(grids[d], lengths[d], queries[d][p], method, extrap);
                base += s[d].first * strides[d];
            }
            bases[p - p0] = base;
            for (long c = 0; c < count; c += 2) {
                long offset = base;
                for (long d = 1; d < ndims; ++d)
                    if ((c >> d) & 1) offset += strides[d];
                __builtin_prefetch(values + offset);
            }
        }
        for (long p = p0; p < p1; ++p) {
            const step* s = &steps[(p - p0) * ndims];
            bool undefined = false;
            for (long d = 0; d < ndims; ++d) undefined |= s[d].how == step::undefined;
            if (undefined) {
                out[p] = std::numeric_limits<U>::quiet_NaN();
                continue;
            }
            for (long c = 0; c < count; ++c) {
                long offset = bases[p - p0];
                for (long d = 0; d < ndims; ++d)
                    if ((c >> d) & 1) offset += strides[d];
                corners[c] = values[offset];
            }
            long live = count;
            for (long d = 0; d < ndims; ++d) {
                const T* x = grids[d] + s[d].first;
                for (long l = 0; l < live / 2; ++l) {
                    const U y0 = corners[2 * l], y1 = corners[2 * l + 1];
                    if (s[d].how == step::lower) corners[l] = y0;
                    else if (s[d].how == step::upper) corners[l] = y1;
                    else {
                        const T h = x[1] - x[0];
                        corners[l] = static_cast<U>(y1 * ((s[d].q - x[0]) / h) + ((x[1] - s[d].q) / h) * y0);
                    }
                }
                live /= 2;
            }
            out[p] = corners[0];
        }
    }
}

// "spline" at scattered points in two or more dimensions. Along every dimension the spline is a
// cubic Hermite piece over the point's cell, with the slopes of the spline through the line. The
// slopes along each subset of the dimensions are computed once per page, so a point needs only its
// cell's corners; the tensor product equals the dimension-by-dimension evaluation up to rounding.
// The other dimensions' methods ("linear" and the step methods) weigh the corner values alone.
template <class T, class U> class spline_tensor {
public:
    static constexpr long most_dims = 4;

    static bool serves(long ndims, std::uint32_t method, std::uint32_t extrap) {
        auto fits = [](std::uint32_t m) { return m == spline || (m <= nearest && m != pchip) || m == none; };
        return ndims >= 2 && ndims <= most_dims && (method == spline || extrap == spline) && fits(method) &&
               fits(extrap);
    }

    spline_tensor(const T* const* grids, const long* lengths, long ndims, const U* values, std::uint32_t method,
                  std::uint32_t extrap)
        : grids_(grids), lengths_(lengths), ndims_(ndims), method_(method), extrap_(extrap), strides_(ndims, 1) {
        for (long d = 1; d < ndims; ++d) strides_[d] = strides_[d - 1] * lengths[d - 1];
        count_ = strides_[ndims - 1] * lengths[ndims - 1];
        arrays_.resize(std::size_t(1) << ndims);
        arrays_[0].assign(values, values + count_);
        // Subset S + {d}, with d above every member of S, from subset S.
        for (std::size_t mask = 1; mask < arrays_.size(); ++mask) {
            const long d = 63 - __builtin_clzl(mask);
            slopes_along(d, arrays_[mask & ~(std::size_t(1) << d)], arrays_[mask]);
        }
    }

    U at(const T* const* queries, long p) const {
        long first[most_dims];
        U value[most_dims][2], slope[most_dims][2];
        std::size_t active = 0;
        for (long d = 0; d < ndims_; ++d) {
            if (!weights(d, queries[d][p], first[d], value[d], slope[d])) return std::numeric_limits<U>::quiet_NaN();
            if (slope[d][0] != 0 || slope[d][1] != 0) active |= std::size_t(1) << d;
        }
        U sum = 0;
        for (std::size_t corner = 0; corner < (std::size_t(1) << ndims_); ++corner) {
            long offset = 0;
            for (long d = 0; d < ndims_; ++d) offset += (first[d] + static_cast<long>((corner >> d) & 1)) * strides_[d];
            // Every subset of the dimensions whose slopes weigh in at this point.
            for (std::size_t s = active;; s = (s - 1) & active) {
                U w = 1;
                for (long d = 0; d < ndims_ && w != 0; ++d) {
                    const long c = (corner >> d) & 1;
                    w *= (s >> d) & 1 ? slope[d][c] : value[d][c];
                }
                if (w != 0) sum += w * arrays_[s][offset];
                if (s == 0) break;
            }
        }
        return sum;
    }

private:
    void slopes_along(long d, const std::vector<U>& from, std::vector<U>& to) const {
        to.resize(count_);
        const long n = lengths_[d], stride = strides_[d];
        const long lines = count_ / n;
        auto run = [&](long first, long last) {
            std::vector<U> line(n), s(n);
            for (long l = first; l < last; ++l) {
                const long base = (l % stride) + (l / stride) * stride * n;
                for (long k = 0; k < n; ++k) line[k] = from[base + k * stride];
                spline_line_slopes(grids_[d], line.data(), n, s.data());
                for (long k = 0; k < n; ++k) to[base + k * stride] = s[k];
            }
        };
        run_split(lines, parallel_lines, run);
    }

    // Weights of the cell's two corners along dimension d: on the values and on the slopes
    // (scaled by the cell width). False when the method gives NaN here.
    bool weights(long d, T q, long& first, U* value, U* slope) const {
        const T* x = grids_[d];
        const long n = lengths_[d];
        if (std::isnan(q)) return false;
        const int where = q < x[0] ? left_side : q > x[n - 1] ? right_side : inside_grid;
        const std::uint32_t m = where == inside_grid ? method_ : extrap_;
        slope[0] = slope[1] = 0;
        auto one_point = [&](long j) {
            first = std::min(j, n - 2);
            value[0] = j == first ? 1 : 0;
            value[1] = 1 - value[0];
            return true;
        };
        const long k = where == left_side ? 0 : where == right_side ? n : lower_search(x, n, q);
        switch (m) {
            case spline: {
                first = where == left_side ? 0 : where == right_side ? n - 2 : std::max(k - 1, 0L);
                const T h = x[first + 1] - x[first];
                const T u = (q - x[first]) / h;
                value[0] = static_cast<U>(2 * u * u * u - 3 * u * u + 1);
                value[1] = static_cast<U>(3 * u * u - 2 * u * u * u);
                slope[0] = static_cast<U>((u * u * u - 2 * u * u + u) * h);
                slope[1] = static_cast<U>((u * u * u - u * u) * h);
                return true;
            }
            case linear: {
                const long j = where == left_side ? 1 : where == right_side ? n - 1 : k;
                if (where == inside_grid && (j == 0 || q == x[j])) return one_point(j);
                const T h = x[j] - x[j - 1];
                first = j - 1;
                value[0] = static_cast<U>((x[j] - q) / h);
                value[1] = static_cast<U>((q - x[j - 1]) / h);
                return true;
            }
            case nearest:
                if (where != inside_grid) return one_point(where == left_side ? 0 : n - 1);
                return one_point(k == 0 || !((x[k] - q) > (q - x[k - 1])) ? k : k - 1);
            case next:
                if (where == right_side) return false;
                return one_point(where == left_side ? 0 : k);
            case previous:
                if (where == left_side) return false;
                return one_point(where == right_side ? n - 1 : upper_search(x, n, q) - 1);
            default: return false;
        }
    }

    const T* const* grids_;
    const long* lengths_;
    long ndims_;
    std::uint32_t method_, extrap_;
    std::vector<long> strides_;
    long count_ = 0;
    std::vector<std::vector<U>> arrays_;  // indexed by the subset of dimensions differentiated
};

}  // namespace

template <class T, class U>
void eval_grid(const T* const* grids, const long* lengths, long ndims, const U* values, const T* const* queries,
               const long* query_lengths, U* out, std::uint32_t method, std::uint32_t extrap) {
    if (ndims == 0) {
        out[0] = values[0];
        return;
    }
    long count = product(lengths, ndims);
    std::vector<U> current(values, values + count);
    for (long d = 0; d < ndims; ++d) {
        const long n = lengths[d], m = query_lengths[d];
        const long lines = count / n;
        std::vector<U> following(static_cast<std::size_t>(lines * m));
        // Line l's result j goes to l + j * lines: the evaluated dimension moves to the end.
        auto run = [&](long first, long last) {
            std::vector<U> result(static_cast<std::size_t>(m));
            for (long l = first; l < last; ++l) {
                eval_line_impl(grids[d], current.data() + l * n, n, queries[d], result.data(), m, method, extrap,
                               lines <= parallel_lines);
                for (long j = 0; j < m; ++j) following[l + j * lines] = result[j];
            }
        };
        run_split(lines, parallel_lines, run);
        current = std::move(following);
        count = lines * m;
    }
    std::copy(current.begin(), current.end(), out);
}

template <class T, class U>
void eval_scattered(const T* const* grids, const long* lengths, long ndims, const U* values,
                    const T* const* queries, long npts, U* out, std::uint32_t method, std::uint32_t extrap) {
    if (ndims == 0) {
        std::fill(out, out + npts, values[0]);
        return;
    }
    if (ndims == 1) {
        eval_line_impl(grids[0], values, lengths[0], queries[0], out, npts, method, extrap, true);
        return;
    }
    if (spline_tensor<T, U>::serves(ndims, method, extrap)) {
        const spline_tensor<T, U> tensor(grids, lengths, ndims, values, method, extrap);
        run_split(npts, parallel_lines, [&](long first, long last) {
            for (long p = first; p < last; ++p) out[p] = tensor.at(queries, p);
        });
        return;
    }
    std::vector<T> widths(ndims);
    for (long d = 0; d < ndims; ++d) widths[d] = grids[d][1] - grids[d][0];
    // Every method but "spline" reads a few points per dimension: reduce only that window.
    const bool local = method != spline && extrap != spline;
    const bool wide = is_cubic(method) || is_cubic(extrap);
    long work = product(lengths, ndims);
    if (local) {
        work = 1;
        for (long d = 0; d < ndims; ++d) work *= std::min(lengths[d], wide ? 8L : 2L);
    }
    std::vector<long> strides(ndims, 1);
    for (long d = 1; d < ndims; ++d) strides[d] = strides[d - 1] * lengths[d - 1];
    if (local && !wide && ndims <= 8) {
        run_split(npts, parallel_lines, [&](long first, long last) {
            two_point_cells(grids, lengths, strides.data(), ndims, values, queries, first, last, method, extrap, out);
        });
        return;
    }
    auto run = [&](long first, long last) {
        std::vector<U> a(static_cast<std::size_t>(work)), b(static_cast<std::size_t>(work));
        std::vector<long> start(ndims), extent(ndims), index(ndims);
        std::vector<const T*> sub(ndims);
        // Local windows are located a batch ahead and their first samples fetched early, so the
        // scattered reads of the page overlap.
        constexpr long batch = 16;
        std::vector<long> ahead(static_cast<std::size_t>(local ? 2 * batch * ndims : 0));
        for (long p = first; p < last; ++p) {
            if (local && (p - first) % batch == 0) {
                for (long r = p; r < std::min(last, p + batch); ++r) {
                    long offset = 0;
                    for (long d = 0; d < ndims; ++d) {
                        const T q = queries[d][r];
                        long lo = 0, count = 0;
                        if (!std::isnan(q)) window_of(grids[d], lengths[d], q, wide, lo, count);
                        ahead[2 * ((r - p) * ndims + d)] = lo;
                        ahead[2 * ((r - p) * ndims + d) + 1] = count;
                        offset += lo * strides[d];
                    }
                    __builtin_prefetch(values + offset);
                }
            }
            if (!local) {
                std::copy(values, values + work, a.data());
                out[p] = reduce_point(grids, lengths, widths.data(), ndims, queries, p, a.data(), b.data(), method,
                                      extrap);
                continue;
            }
            bool unknown = false;
            for (long d = 0; d < ndims; ++d) {
                const T q = queries[d][p];
                if (std::isnan(q)) {
                    unknown = true;
                    break;
                }
                start[d] = ahead[2 * (((p - first) % batch) * ndims + d)];
                extent[d] = ahead[2 * (((p - first) % batch) * ndims + d) + 1];
                sub[d] = grids[d] + start[d];
            }
            if (unknown) {
                out[p] = std::numeric_limits<U>::quiet_NaN();
                continue;
            }
            gather_window(values, strides.data(), ndims, start.data(), extent.data(), index.data(), a.data());
            out[p] = reduce_point(sub.data(), extent.data(), widths.data(), ndims, queries, p, a.data(), b.data(),
                                  method, extrap);
        }
    };
    run_split(npts, parallel_lines, run);
}

namespace {

// Splits interleaved complex values into parts, runs the real form on each, joins the results.
template <class U, class Real>
void complex_by_parts(const U* values, long count, U* out, long results, const Real& real_form) {
    std::vector<U> re(static_cast<std::size_t>(count)), im(static_cast<std::size_t>(count));
    std::vector<U> out_re(static_cast<std::size_t>(results)), out_im(static_cast<std::size_t>(results));
    run_split(count, parallel_elements, [&](long first, long last) {
        for (long e = first; e < last; ++e) {
            re[e] = values[2 * e];
            im[e] = values[2 * e + 1];
        }
    });
    real_form(re.data(), out_re.data());
    real_form(im.data(), out_im.data());
    run_split(results, parallel_elements, [&](long first, long last) {
        for (long e = first; e < last; ++e) {
            out[2 * e] = out_re[e];
            out[2 * e + 1] = out_im[e];
        }
    });
}

}  // namespace

template <class T, class U>
void eval_grid_complex(const T* const* grids, const long* lengths, long ndims, const U* values,
                       const T* const* queries, const long* query_lengths, U* out, std::uint32_t method,
                       std::uint32_t extrap) {
    complex_by_parts(values, product(lengths, ndims), out, product(query_lengths, ndims),
                     [&](const U* part, U* result) {
                         eval_grid(grids, lengths, ndims, part, queries, query_lengths, result, method, extrap);
                     });
}

template <class T, class U>
void eval_scattered_complex(const T* const* grids, const long* lengths, long ndims, const U* values,
                            const T* const* queries, long npts, U* out, std::uint32_t method, std::uint32_t extrap) {
    complex_by_parts(values, product(lengths, ndims), out, npts, [&](const U* part, U* result) {
        eval_scattered(grids, lengths, ndims, part, queries, npts, result, method, extrap);
    });
}

#define ZV_GRID_INTERP_DRIVERS(T, U)                                                                         \
    template void eval_grid(const T* const*, const long*, long, const U*, const T* const*, const long*, U*, \
                            std::uint32_t, std::uint32_t);                                                  \
    template void eval_grid_complex(const T* const*, const long*, long, const U*, const T* const*,          \
                                    const long*, U*, std::uint32_t, std::uint32_t);                         \
    template void eval_scattered(const T* const*, const long*, long, const U*, const T* const*, long, U*,   \
                                 std::uint32_t, std::uint32_t);                                             \
    template void eval_scattered_complex(const T* const*, const long*, long, const U*, const T* const*,     \
                                         long, U*, std::uint32_t, std::uint32_t);

ZV_GRID_INTERP_DRIVERS(float, float)
ZV_GRID_INTERP_DRIVERS(float, double)
ZV_GRID_INTERP_DRIVERS(double, float)
ZV_GRID_INTERP_DRIVERS(double, double)

}  // namespace zelv::gridInter

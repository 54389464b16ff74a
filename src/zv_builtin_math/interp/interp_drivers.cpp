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

// Copies the window (starts `first`, extents `count`) of a column-major page into `dst`.
template <class U>
void gather_window(const U* page, const long* lengths, long ndims, const long* first, const long* count, U* dst) {
    std::vector<long> index(ndims, 0);
    std::vector<long> stride(ndims, 1);
    for (long d = 1; d < ndims; ++d) stride[d] = stride[d - 1] * lengths[d - 1];
    long base = 0;
    for (long d = 0; d < ndims; ++d) base += first[d] * stride[d];
    const long run = count[0];
    long out = 0;
    while (true) {
        long offset = base;
        for (long d = 1; d < ndims; ++d) offset += index[d] * stride[d];
        std::copy(page + offset, page + offset + run, dst + out);
        out += run;
        long d = 1;
        for (; d < ndims; ++d) {
            if (++index[d] < count[d]) break;
            index[d] = 0;
        }
        if (d >= ndims) break;
    }
}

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
    auto run = [&](long first, long last) {
        std::vector<U> a(static_cast<std::size_t>(work)), b(static_cast<std::size_t>(work));
        std::vector<long> start(ndims), extent(ndims);
        std::vector<const T*> sub(ndims);
        for (long p = first; p < last; ++p) {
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
                window_of(grids[d], lengths[d], q, wide, start[d], extent[d]);
                sub[d] = grids[d] + start[d];
            }
            if (unknown) {
                out[p] = std::numeric_limits<U>::quiet_NaN();
                continue;
            }
            gather_window(values, lengths, ndims, start.data(), extent.data(), a.data());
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

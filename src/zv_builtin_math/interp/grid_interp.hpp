#pragma once
// Interpolation on tensor grids: the per-line precomputation (caches), the one-dimensional
// kernels and the N-dimensional drivers behind griddedInterpolant. T is the grid and query
// coordinate type, U the value type; both are float or double.
#include <cstdint>
#include <memory>
#include <vector>

namespace zelv::gridInter {

enum method : std::uint32_t { next = 0, previous, pchip, linear, nearest, cubic, spline, makima, none };

constexpr bool is_cubic(std::uint32_t m) { return m == pchip || m == cubic || m == spline || m == makima; }
constexpr bool needs_nothing(std::uint32_t m) { return m == next || m == previous || m == linear || m == none; }

// One line's precomputation; grid and values are borrowed.
template <class T, class U> class interp_cache {
public:
    std::vector<std::vector<T>> midpoints;  // "nearest": the n-1 interval midpoints
    std::vector<std::vector<U>> coefs;      // cubic methods, n > 2: A, B, C, D per segment
    const T* grid = nullptr;
    const U* values = nullptr;
    std::int64_t npoints = 0;
};

template <class T, class U> using cache_ptr = std::shared_ptr<const interp_cache<T, U>>;

// n >= 2. Throws the "未知错误" text (a std::string) for a code above 8 or a singular spline system.
template <class T, class U>
std::shared_ptr<interp_cache<T, U>> make_interp_cache(std::uint32_t m, const T* grid, const U* values, long n);

std::vector<float> solve_tridiagonal(const std::vector<float>& upper, const std::vector<float>& diagonal,
                                     const std::vector<float>& lower, const std::vector<float>& rhs);
std::vector<double> solve_tridiagonal(const std::vector<double>& upper, const std::vector<double>& diagonal,
                                      const std::vector<double>& lower, const std::vector<double>& rhs);

// Raw evaluators: left (x < x_0), right (x > x_{n-1}) and inside queries, straight from the samples.
template <class T, class U> U eval_left(std::uint32_t m, const T* grid, const U* values, long n, T x);
template <class T, class U> U eval_right(std::uint32_t m, const T* grid, const U* values, long n, T x);
template <class T, class U> U eval_inside(std::uint32_t m, const T* grid, const U* values, long n, T x);
// The same through a cache built with the same method code.
template <class T, class U> U eval_left_cached(std::uint32_t m, cache_ptr<T, U> cache, T x);
template <class T, class U> U eval_right_cached(std::uint32_t m, cache_ptr<T, U> cache, T x);
template <class T, class U> U eval_inside_cached(std::uint32_t m, cache_ptr<T, U> cache, T x);

// One line at m queries; a NaN query gives NaN.
template <class T, class U>
void eval_line(const T* grid, const U* values, long n, const T* queries, U* out, long m, std::uint32_t method,
               std::uint32_t extrap);

// One page of values on the grid spanned by the query vectors (dimension 0 fastest).
template <class T, class U>
void eval_grid(const T* const* grids, const long* lengths, long ndims, const U* values, const T* const* queries,
               const long* query_lengths, U* out, std::uint32_t method, std::uint32_t extrap);
template <class T, class U>
void eval_grid_complex(const T* const* grids, const long* lengths, long ndims, const U* values,
                       const T* const* queries, const long* query_lengths, U* out, std::uint32_t method,
                       std::uint32_t extrap);
// One page of values at npts points; point p is (queries[0][p], ..., queries[N-1][p]).
template <class T, class U>
void eval_scattered(const T* const* grids, const long* lengths, long ndims, const U* values,
                    const T* const* queries, long npts, U* out, std::uint32_t method, std::uint32_t extrap);
template <class T, class U>
void eval_scattered_complex(const T* const* grids, const long* lengths, long ndims, const U* values,
                            const T* const* queries, long npts, U* out, std::uint32_t method, std::uint32_t extrap);

// More lines, points or complex elements than these run in parallel.
constexpr long parallel_lines = 63;
constexpr long parallel_elements = 1024;
// A single line with more queries than this splits its queries over the threads.
constexpr long parallel_queries = 1L << 15;

}  // namespace zelv::gridInter

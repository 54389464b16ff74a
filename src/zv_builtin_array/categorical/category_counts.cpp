#include "category_counts.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <omp.h>

namespace zelv::internal {

namespace {

struct share {
    long first, last;  // pairs [first, last)
};

share share_of(const category_count_work& w, int t, int threads) {
    const long pairs = w.outer * w.length, q = pairs / threads, r = pairs % threads;
    const long first = t < r ? t * (q + 1) : t * q + r;
    return {first, first + (t < r ? q + 1 : q)};
}

// Partial blocks start on cache lines of their own, so that threads never write one line.
constexpr long k_line_doubles = 8;
long partial_stride(const category_count_work& w) {
    return (w.result_stride + k_line_doubles - 1) / k_line_doubles * k_line_doubles;
}

bool whole(const category_count_work& w, const share& s, long i) {
    return s.first <= i * w.length && (i + 1) * w.length <= s.last;
}

// The partial block of outer index i in a share, or null when the share covers i whole.
double* block_of(const category_count_work& w, const share& s, long i, int t) {
    if (whole(w, s, i)) return nullptr;
    const long first_outer = s.first / w.length;
    return w.partial + (2L * t + (i == first_outer ? 0 : 1)) * partial_stride(w);
}

}  // namespace

long category_partial_size(const category_count_work& w, int threads) {
    return 2L * threads * partial_stride(w) + k_line_doubles;
}

void count_categories_thread(const category_count_work& w, int t, int threads) {
    if (w.outer <= 0 || w.length <= 0 || w.inner < 1) return;
    const share s = share_of(w, t, threads);
    if (s.first == s.last) return;
    const long n = w.inner, k_max = w.categories;
    // One outer index at a time, over the positions j of the share that fall in it.
    for (long i = s.first / w.length, p = s.first; p < s.last; ++i) {
        const long j_first = p - i * w.length, j_last = std::min(w.length, s.last - i * w.length);
        double* b = block_of(w, s, i, t);
        double* counts = b ? b : w.result + i * w.result_stride;
        const long* c = w.codes + i * w.input_stride + j_first * n;
        const long* end = w.codes + i * w.input_stride + j_last * n;
        if (n == 1) {
            for (; c < end; ++c)
                if (*c >= 1 && *c <= k_max) counts[*c - 1] += 1.0;
        } else {
            for (; c < end; c += n)
                for (long k = 0; k < n; ++k)
                    if (c[k] >= 1 && c[k] <= k_max) counts[(c[k] - 1) * n + k] += 1.0;
        }
        p = (i + 1) * w.length;
    }
}

void merge_category_partials(const category_count_work& w, int threads) {
    if (w.outer <= 0 || w.length <= 0 || w.inner < 1) return;
    for (int t = 0; t < threads; ++t) {
        const share s = share_of(w, t, threads);
        if (s.first == s.last) continue;
        const long firsts[2] = {s.first / w.length, (s.last - 1) / w.length};
        for (int e = 0; e < (firsts[0] == firsts[1] ? 1 : 2); ++e) {
            const double* b = block_of(w, s, firsts[e], t);
            if (!b) continue;
            double* r = w.result + firsts[e] * w.result_stride;
            for (long x = 0; x < w.result_stride; ++x) r[x] += b[x];
        }
    }
}

void count_categories(category_count_work w, int threads) {
    const long elements = w.outer * w.length * w.inner;
    if (threads <= 0) threads = elements <= 1000 ? 1 : omp_get_max_threads();
    // No more threads than pairs, and no more partial counts than there are codes: a shape with
    // few, long pairs and many categories counts with fewer threads rather than a scratch
    // many times the input's size.
    const long per_thread = std::max(1L, 2 * w.result_stride);
    const long most = std::max(1L, std::min(w.outer * w.length, elements / per_thread));
    threads = static_cast<int>(std::clamp<long>(threads, 1, most));
    std::vector<double> partial(threads > 1 ? static_cast<std::size_t>(category_partial_size(w, threads)) : 0, 0.0);
    // The first whole cache line of the scratch.
    const auto address = reinterpret_cast<std::uintptr_t>(partial.data());
    const auto line = static_cast<std::uintptr_t>(k_line_doubles * sizeof(double));
    w.partial = partial.empty() ? nullptr : partial.data() + ((line - address % line) % line) / sizeof(double);
    int used = threads;
#pragma omp parallel num_threads(threads)
    {
#pragma omp single
        used = omp_get_num_threads();
        count_categories_thread(w, omp_get_thread_num(), used);
    }
    merge_category_partials(w, used);
}

}  // namespace zelv::internal
